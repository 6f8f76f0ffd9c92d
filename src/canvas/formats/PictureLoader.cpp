/*
 * Loads a picture from a file or from bytes: the first bytes pick the format, a BMP, JPEG, GIF or
 * PNG is checked for being whole and then decoded by Qt's image reader, and a metafile goes to
 * MetafileReader to be probed and played at a computed pixel size. Every successful path fills a
 * Picture with the image, its size in hundredths of a millimetre and its kind. Failures come back
 * as an Error, which Message turns into a warning text and LoadOrReport shows in a message box.
 */
#include "canvas/formats/PictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "canvas/formats/MetafileReader.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"

namespace {

using Error = PictureLoader::Error;

// Little-endian readers of unsigned bytes; callers check the size before reading, because they do
// no bounds check themselves.
uint8_t B(const QByteArray& d, qsizetype i) { return static_cast<uint8_t>(d[i]); }
uint32_t U16(const QByteArray& d, qsizetype i) { return B(d, i) | (B(d, i + 1) << 8); }
uint32_t U32(const QByteArray& d, qsizetype i)
{
    // The top byte is widened before the shift by 24, so that a byte of 0x80 or more does not
    // shift into the sign bit of an int.
    return B(d, i) | (B(d, i + 1) << 8) | (B(d, i + 2) << 16) | (static_cast<uint32_t>(B(d, i + 3)) << 24);
}
uint32_t U32Be(const QByteArray& d, qsizetype i)
{
    return (static_cast<uint32_t>(B(d, i)) << 24) | (B(d, i + 1) << 16) | (B(d, i + 2) << 8) | B(d, i + 3);
}

enum class Format { Unknown, Bmp, Jpeg, Gif, Png, Metafile };

// Bytes that match none of these signatures still reach QImageReader as Unknown, so other formats
// Qt can read are still loaded.
Format Sniff(const QByteArray& d)
{
    if (d.size() >= 2 && d[0] == 'B' && d[1] == 'M')
        return Format::Bmp;
    if (d.size() >= 3 && B(d, 0) == 0xFF && B(d, 1) == 0xD8 && B(d, 2) == 0xFF)
        return Format::Jpeg;
    if (d.startsWith("GIF87a") || d.startsWith("GIF89a"))
        return Format::Gif;
    if (d.startsWith("\x89PNG\r\n\x1a\n"))
        return Format::Png;
    if (MetafileReader::Detect(d) != MetafileReader::Kind::None)
        return Format::Metafile;
    return Format::Unknown;
}

// The pixels a bitmap's header announces lie inside the file.
Error CheckBmp(const QByteArray& d)
{
    // 26 bytes hold the 14-byte file header and the core header's fields, up to its bit count at
    // offset 24.
    if (d.size() < 26)
        return Error::Truncated;
    const uint32_t offBits = U32(d, 10);
    const uint32_t headerSize = U32(d, 14);
    // The header size is read at offset 14 and counts its own bytes; a header that runs past the
    // end counts as truncated.
    if (headerSize < 12 || 14 + qint64(headerSize) > d.size())
        return Error::Truncated;
    int64_t w = 0, h = 0;
    uint32_t bpp = 0, compression = 0, sizeImage = 0;
    // The 12-byte core header stores width and height as 16 bits; the larger headers store them as
    // signed 32 bits, and a negative height is allowed.
    if (headerSize == 12) {
        w = U16(d, 18);
        h = U16(d, 20);
        bpp = U16(d, 24);
    } else {
        if (headerSize < 40 || d.size() < 54)
            return Error::Truncated;
        w = static_cast<int32_t>(U32(d, 18));
        h = static_cast<int32_t>(U32(d, 22));
        bpp = U16(d, 28);
        compression = U32(d, 30);
        sizeImage = U32(d, 34);
    }
    if (w <= 0 || h == 0 || bpp == 0 || bpp > 32)
        return Error::Damaged;
    if (offBits > static_cast<uint64_t>(d.size()))
        return Error::Truncated;
    const uint64_t available = static_cast<uint64_t>(d.size()) - offBits;
    uint64_t needed = 0;
    if (compression == 0 || compression == 3 || compression == 6)
        needed = ((static_cast<uint64_t>(w) * bpp + 31) / 32) * 4 * static_cast<uint64_t>(std::abs(h));
    else
        needed = sizeImage;  // run-length and embedded files: as announced
    return needed <= available ? Error::None : Error::Truncated;
}

// The main image's scan data ends with the end-of-image marker.
Error CheckJpeg(const QByteArray& d)
{
    // Sniff has already matched the start-of-image marker and the next marker byte.
    qsizetype i = 2;
    while (true) {
        if (i + 4 > d.size())
            return Error::Truncated;
        if (B(d, i) != 0xFF)
            return Error::Damaged;
        const uint8_t marker = B(d, i + 1);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // 0xD9 (end of image) found before any start-of-scan segment means there is no image data.
        if (marker == 0xD9)
            return Error::Truncated;  // ends before any scan
        // These markers stand alone, with no length field.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        // The big-endian length counts its own two bytes but not the marker. A thumbnail inside an
        // application segment is skipped together with that segment, so its end marker is never
        // matched.
        const qsizetype len = static_cast<qsizetype>((B(d, i + 2) << 8) | B(d, i + 3));
        if (len < 2 || i + 2 + len > d.size())
            return Error::Truncated;
        if (marker == 0xDA) {
            i += 2 + len;
            break;
        }
        i += 2 + len;
    }
    // Scan data: a marker byte 0xFF is followed by 0 (a stuffed byte), a
    // restart marker or another segment; the image ends at 0xFFD9.
    for (; i + 1 < d.size(); ++i) {
        if (B(d, i) == 0xFF && B(d, i + 1) == 0xD9)
            return Error::None;
    }
    return Error::Truncated;
}

// Every block of the file lies inside it, up to the trailer.
Error CheckGif(const QByteArray& d)
{
    if (d.size() < 13)
        return Error::Truncated;
    // 6 signature bytes plus the 7-byte screen descriptor. A colour table of flags&7 = 7 takes
    // 3*256 = 768 bytes.
    qsizetype i = 13;
    const uint8_t flags = B(d, 10);
    if (flags & 0x80)
        i += 3 * (qsizetype(1) << ((flags & 7) + 1));
    // Reads length-prefixed sub-blocks up to the zero-length terminator; a jump past the end is
    // caught on the next pass.
    auto subBlocks = [&]() -> bool {
        while (true) {
            if (i >= d.size())
                return false;
            const uint8_t n = B(d, i++);
            if (n == 0)
                return true;
            i += n;
        }
    };
    bool image = false;
    while (true) {
        if (i >= d.size())
            return image ? Error::None : Error::Truncated;  // a file may end without its trailer
        const uint8_t kind = B(d, i++);
        // A trailer that comes before any image counts as damaged, not truncated.
        if (kind == 0x3B)
            return image ? Error::None : Error::Damaged;
        if (kind == 0x21) {
            if (i >= d.size())
                return Error::Truncated;
            // The extension label byte comes before its sub-blocks.
            ++i;  // label
            if (!subBlocks())
                return Error::Truncated;
        } else if (kind == 0x2C) {
            // 9 descriptor bytes follow the separator, with the local colour-table flags in the
            // last one.
            if (i + 9 > d.size())
                return Error::Truncated;
            const uint8_t local = B(d, i + 8);
            i += 9;
            if (local & 0x80)
                i += 3 * (qsizetype(1) << ((local & 7) + 1));
            // The LZW minimum code size byte comes before the image's sub-blocks.
            ++i;  // code size
            if (i > d.size() || !subBlocks())
                return Error::Truncated;
            image = true;
        } else {
            return Error::Damaged;
        }
    }
}

// Chunks up to IEND lie inside the file.
Error CheckPng(const QByteArray& d)
{
    qsizetype i = 8;
    while (true) {
        // A chunk takes 12 + len bytes: length, type, data and a 4-byte CRC.
        if (i + 12 > d.size())
            return Error::Truncated;
        const uint32_t len = U32Be(d, i);
        // The cap keeps len within PNG's 31-bit limit and keeps the sum from overflowing.
        if (len > 0x7FFFFFFFu || i + 12 + qsizetype(len) > d.size())
            return Error::Truncated;
        if (d.mid(i + 4, 4) == "IEND")
            return Error::None;
        i += 12 + qsizetype(len);
    }
}

bool LoadMetafile(const QByteArray& bytes, Picture& out, Error* error)
{
    MetafileReader::Info info;
    QString why;
    if (!MetafileReader::Probe(bytes, info, &why)) {
        if (error) {
            // Probe's reason strings pick the error; any other reason counts as damaged.
            if (why == QStringLiteral("truncated"))
                *error = Error::Truncated;
            else if (why == QStringLiteral("emf+ only"))
                *error = Error::NotPicture;  // its drawing is in records this program does not read
            else
                *error = Error::Damaged;
        }
        return false;
    }
    // Twice the pixels at 96 dots per inch, within the side limit.
    double w = info.widthHimetric * 96.0 / 2540.0 * 2.0;
    double h = info.heightHimetric * 96.0 / 2540.0 * 2.0;
    const double longer = std::max(w, h);
    // Both sides shrink by the same factor, so the aspect ratio is kept.
    if (longer > PictureLoader::kMaxMetafileSide) {
        w *= PictureLoader::kMaxMetafileSide / longer;
        h *= PictureLoader::kMaxMetafileSide / longer;
    }
    // A side that cannot be rounded, or that rounds to zero or below, becomes 1 pixel.
    const QSize size(std::max(1, TryRoundHalfEven(w).value_or(1)), std::max(1, TryRoundHalfEven(h).value_or(1)));
    QImage img = MetafileReader::Render(bytes, size);
    // Render's null image covers both a failed probe and a drawing over the player's work budget;
    // both are reported as damaged.
    if (img.isNull()) {
        if (error)
            *error = Error::Damaged;
        return false;
    }
    const Picture::Kind kind =
        info.kind == MetafileReader::Kind::Emf ? Picture::kEnhancedMetafile : Picture::kMetafile;
    // The picture keeps the metafile's own size, not the size of the rendered pixels.
    out = Picture(std::move(img), info.widthHimetric, info.heightHimetric, kind);
    if (error)
        *error = Error::None;
    return true;
}

}  // namespace

bool PictureLoader::LoadBytes(const QByteArray& bytes, Picture& out, Error* error)
{
    Error e = Error::None;
    const Format f = Sniff(bytes);
    switch (f) {
    case Format::Bmp: e = CheckBmp(bytes); break;
    case Format::Jpeg: e = CheckJpeg(bytes); break;
    case Format::Gif: e = CheckGif(bytes); break;
    case Format::Png: e = CheckPng(bytes); break;
    // Metafiles never reach QImageReader; LoadMetafile sets the error itself.
    case Format::Metafile: return LoadMetafile(bytes, out, error);
    case Format::Unknown: break;
    }
    if (e != Error::None) {
        if (error)
            *error = e;
        return false;
    }
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf);
    reader.setDecideFormatFromContent(true);
    // A photo comes in the way the camera was held (EXIF orientation).
    reader.setAutoTransform(true);
    QImage img;
    if (!reader.read(&img) || img.isNull()) {
        if (error)
            *error = f == Format::Unknown ? Error::NotPicture : Error::Damaged;
        return false;
    }
    // The physical size comes from the pixel count, through HimetricOfPixels.
    const int32_t w = Picture::HimetricOfPixels(img.width());
    const int32_t h = Picture::HimetricOfPixels(img.height());
    out = Picture(std::move(img), w, h, Picture::kBitmap);
    if (error)
        *error = Error::None;
    return true;
}

bool PictureLoader::LoadFile(const QString& path, Picture& out, Error* error)
{
    QFile file(path);
    // A file over kMaxFileBytes is refused before it is read, and reported the same way as one
    // that cannot be opened.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) {
        if (error)
            *error = Error::CannotRead;
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll can stop part way, so the device error is checked instead of trusting the returned
    // bytes.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = Error::CannotRead;
        return false;
    }
    return LoadBytes(bytes, out, error);
}

QString PictureLoader::Message(Error e)
{
    switch (e) {
    case Error::None: return {};
    case Error::CannotRead: return QStringLiteral("无法读取图片文件!");
    case Error::NotPicture: return QStringLiteral("不是可以识别的图片文件!");
    case Error::Truncated: return QStringLiteral("图片文件不完整!");
    case Error::Damaged: return QStringLiteral("图片文件已损坏!");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

bool PictureLoader::LoadOrReport(const QString& path, Picture& out)
{
    Error e = Error::None;
    if (LoadFile(path, out, &e))
        return true;
    // The file name goes on the first line and the reason on the second.
    MsgBox(QFileInfo(path).fileName() + QStringLiteral("\n") + Message(e), Prompts::Ok, Prompts::Icon::Warning);
    return false;
}
