/*
 * Converts text between code page 936 bytes and QString through iconv. Decode goes from CP936 to
 * UTF-8 and then to QString; Encode goes from QString to UTF-32LE code points and then to CP936.
 * Both share convert, which opens and closes its own iconv descriptor on each call, grows the
 * output buffer as needed and writes a replacement for each bad input position.
 */
#include "foundation/Cp936.h"

#include <QList>
#include <cerrno>
#include <iconv.h>
#include <mutex>

namespace {

// One conversion with glibc iconv. On an invalid or unconvertible input
// sequence, `replacement` is emitted and `skipIn` input bytes are dropped.
QByteArray convert(const char* to, const char* from, const QByteArray& in,
                   const QByteArray& replacement, size_t skipIn)
{
    iconv_t cd = iconv_open(to, from);
    // A conversion that iconv cannot open gives an empty result.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out;
    // Room for four output bytes per input byte plus 16; 10 input bytes start with 56.
    out.resize(in.size() * 4 + 16);
    char* inp = const_cast<char*>(in.constData());
    size_t inLeft = static_cast<size_t>(in.size());
    char* outp = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    while (inLeft > 0) {
        const size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
        // Any result other than -1 means all the input was converted.
        if (rc != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            // Resizing can move the buffer, so the write position is rebuilt from its offset.
            const qsizetype used = outp - out.data();
            out.resize(out.size() * 2);
            outp = out.data() + used;
            outLeft = static_cast<size_t>(out.size() - used);
            continue;
        }
        // EILSEQ or EINVAL: replace and go on after the bad byte(s).
        if (outLeft < static_cast<size_t>(replacement.size()) + 1) {
            const qsizetype used = outp - out.data();
            out.resize(out.size() * 2 + replacement.size());
            outp = out.data() + used;
            outLeft = static_cast<size_t>(out.size() - used);
        }
        memcpy(outp, replacement.constData(), static_cast<size_t>(replacement.size()));
        outp += replacement.size();
        outLeft -= static_cast<size_t>(replacement.size());
        // Decode drops one byte, so a bad lead byte is replaced and the byte after it is tried
        // again; the clamp keeps a short tail in range.
        const size_t skip = std::min(skipIn, inLeft);
        inp += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    // Trims the buffer to the bytes actually written.
    out.resize(outp - out.data());
    return out;
}

} // namespace

QString Cp936::Decode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    const QByteArray utf8 = convert("UTF-8", "CP936", bytes, QByteArray("\xEF\xBF\xBD"), 1);
    return QString::fromUtf8(utf8);
}

QByteArray Cp936::Encode(const QString& text)
{
    if (text.isEmpty())
        return {};
    // UTF-32 input lets an unconvertible character be skipped as one unit.
    QByteArray utf32;
    const QList<uint> ucs4 = text.toUcs4();
    utf32.resize(ucs4.size() * 4);
    memcpy(utf32.data(), ucs4.constData(), static_cast<size_t>(utf32.size()));
    // Skipping 4 bytes drops exactly one code point.
    return convert("CP936", "UTF-32LE", utf32, QByteArray("?"), 4);
}
