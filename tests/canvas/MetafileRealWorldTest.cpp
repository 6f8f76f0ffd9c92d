// Pictures as real-world files make them: placeable WMFs with their own
// window (y-up, offset), a size counted with the placeable header, a WMF
// with no size at all (of figures, or of text alone), EMF text without a
// spacing array, small text and region records, EMF+ files without an EMF
// drawing, photos with an EXIF orientation, and the stand-ins for Windows
// fonts.
#include <QBuffer>

#include "TestFiles.h"
#include <QImageWriter>
#include <gtest/gtest.h>

#include "canvas/formats/EmfWriter.h"
#include "canvas/formats/MetafilePlayer.h"
#include "canvas/formats/MetafileReader.h"
#include "canvas/formats/PictureLoader.h"
#include "canvas/model/Picture.h"

#include "Fonts.h"
#include "MetafileSamples.h"

namespace {



uint16_t W(int v) { return static_cast<uint16_t>(static_cast<int16_t>(v)); }

// WMF records: size in words, function, parameters.
class WmfRecords {
public:
    void Add(uint16_t fn, std::initializer_list<int> params)
    {
        Put32(bytes, static_cast<uint32_t>(3 + params.size()));
        Put16(bytes, fn);
        for (int p : params)
            Put16(bytes, W(p));
    }
    // A solid red brush selected, a rectangle, the end record.
    void RedRectangle(int left, int top, int right, int bottom)
    {
        Add(0x02FC, {0, 0x00FF, 0x0000, 0});  // CreateBrushIndirect: solid red
        Add(0x012D, {0});                     // SelectObject
        Add(0x041B, {bottom, right, top, left});
        Add(0x0000, {});
    }
    QByteArray bytes;
};

// The standard header for these records; extraWords added to its size.
QByteArray WmfHeader(const QByteArray& records, uint32_t extraWords = 0)
{
    QByteArray b;
    Put16(b, 1);
    Put16(b, 9);
    Put16(b, 0x0300);
    Put32(b, static_cast<uint32_t>((18 + records.size()) / 2) + extraWords);
    Put16(b, 1);
    Put32(b, 7);
    Put16(b, 0);
    return b + records;
}

QByteArray Placeable(QRect box, uint16_t inch, const QByteArray& wmf)
{
    QByteArray b;
    Put32(b, 0x9AC6CDD7);
    Put16(b, 0);
    Put16(b, W(box.left()));
    Put16(b, W(box.top()));
    Put16(b, W(box.left() + box.width()));
    Put16(b, W(box.top() + box.height()));
    Put16(b, inch);
    Put32(b, 0);
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= static_cast<uint16_t>(static_cast<uint8_t>(b[2 * i]) | (static_cast<uint8_t>(b[2 * i + 1]) << 8));
    Put16(b, sum);
    return b + wmf;
}

bool Red(const QImage& img, int x, int y)
{
    const QRgb p = img.pixel(x, y);
    return qAlpha(p) == 255 && qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

bool Clear(const QImage& img, int x, int y)
{
    return qAlpha(img.pixel(x, y)) == 0;
}

using MetafileSamples::EmfRecord;
using MetafileSamples::EmfWith;

QByteArray Rect32(int l, int t, int r, int b)
{
    QByteArray x;
    for (int v : {l, t, r, b})
        Put32(x, static_cast<uint32_t>(v));
    return x;
}

QByteArray Utf16(const QString& s)
{
    QByteArray b;
    for (QChar c : s)
        Put16(b, c.unicode());
    while (b.size() % 4)
        b.append('\0');
    return b;
}

// EMR_EXTTEXTOUTW of this text at this point, with no spacing array
// (offDx 0).
QByteArray ExtTextOutW(int x, int y, const QString& text)
{
    QByteArray ext = Rect32(0, 0, -1, -1);
    Put32(ext, 1);  // graphics mode
    Put32(ext, 0);
    Put32(ext, 0);
    Put32(ext, static_cast<uint32_t>(x));
    Put32(ext, static_cast<uint32_t>(y));
    Put32(ext, static_cast<uint32_t>(text.size()));
    Put32(ext, 76);  // offString
    Put32(ext, 0);   // options
    ext += Rect32(0, 0, -1, -1);
    Put32(ext, 0);   // offDx
    ext += Utf16(text);
    return EmfRecord(84, ext);
}

// Dark pixels inside the box: text drawn there.
int Inked(const QImage& img, QRect box)
{
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += qAlpha(img.pixel(x, y)) > 128 ? 1 : 0;
    return n;
}

}  // namespace

TEST(RealWorldMetafiles, PlaceableWmfWithItsOwnYUpWindowIsTheRightWayUp)
{
    // Box 1440 x 720 at 1440 to the inch; the file's window starts at
    // (100, 920) and runs up (negative height): its top half is y 920..560.
    WmfRecords rec;
    rec.Add(0x020B, {920, 100});   // SetWindowOrg (y, x)
    rec.Add(0x020C, {-720, 1440});  // SetWindowExt (y, x)
    rec.RedRectangle(100, 920, 1540, 560);
    const QByteArray file = Placeable(QRect(0, 0, 1440, 720), 1440, WmfHeader(rec.bytes));
    MetafileReader::Info info;
    ASSERT_TRUE(MetafileReader::Probe(file, info));
    EXPECT_EQ(info.widthHimetric, 2540);
    EXPECT_EQ(info.heightHimetric, 1270);
    const QImage img = MetafileReader::Render(file, QSize(144, 72));
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(Red(img, 72, 10));
    EXPECT_TRUE(Red(img, 5, 30));
    EXPECT_TRUE(Clear(img, 72, 50));
    EXPECT_TRUE(Clear(img, 140, 66));
}

TEST(RealWorldMetafiles, PlaceableWmfTurnedOverByItsViewportIsTheRightWayUp)
{
    // Anisotropic mapping with the y axis turned by the viewport: logical
    // y 0..360 is the lower half of the box.
    WmfRecords rec;
    rec.Add(0x0103, {8});            // SetMapMode: anisotropic
    rec.Add(0x020B, {0, 0});         // SetWindowOrg (y, x)
    rec.Add(0x020C, {720, 1440});    // SetWindowExt (y, x)
    rec.Add(0x020D, {720, 0});       // SetViewportOrg (y, x)
    rec.Add(0x020E, {-720, 1440});   // SetViewportExt (y, x)
    rec.RedRectangle(0, 0, 720, 360);
    const QByteArray file = Placeable(QRect(0, 0, 1440, 720), 1440, WmfHeader(rec.bytes));
    const QImage img = MetafileReader::Render(file, QSize(144, 72));
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(Red(img, 30, 60));
    EXPECT_TRUE(Clear(img, 30, 10));
    EXPECT_TRUE(Clear(img, 110, 60));

    // A viewport origin moves the drawing within the box.
    WmfRecords moved;
    moved.Add(0x020D, {0, 720});  // SetViewportOrg: half the box to the right
    moved.RedRectangle(0, 0, 720, 720);
    const QImage right = MetafileReader::Render(Placeable(QRect(0, 0, 1440, 720), 1440, WmfHeader(moved.bytes)),
                                                QSize(144, 72));
    ASSERT_FALSE(right.isNull());
    EXPECT_TRUE(Clear(right, 30, 36));
    EXPECT_TRUE(Red(right, 110, 36));
}

TEST(RealWorldMetafiles, SymbolFontTextShowsItsSigns)
{
    struct Case {
        QString in;
        QString out;
    };
    for (const Case& c : {
             Case{QString(QChar(0xAE)), QString(QChar(0x2192))},        // arrow right
             Case{QString(QChar(0xF0AE)), QString(QChar(0x2192))},      // the same in the private area
             Case{QStringLiteral("abp"), QString::fromUtf16(u"\u03B1\u03B2\u03C0")},
             Case{QStringLiteral("1+2"), QStringLiteral("1+2")},
             Case{QString(QChar(0x80)), QString(QChar(0x80))},          // no character: kept
         }) {
        EXPECT_EQ(MetafilePlayer::SymbolText(c.in), c.out) << c.in.toStdString();
    }
}

TEST(RealWorldMetafiles, WmfSizeCountingThePlaceableHeaderIsAccepted)
{
    WmfRecords rec;
    rec.Add(0x020C, {720, 1440});
    rec.RedRectangle(0, 0, 1440, 720);
    const QByteArray file = Placeable(QRect(0, 0, 1440, 720), 1440, WmfHeader(rec.bytes, 11));
    MetafileReader::Info info;
    QString why;
    EXPECT_TRUE(MetafileReader::Probe(file, info, &why)) << why.toStdString();
    // One word more than the file holds is still a truncated file.
    const QByteArray tooLong = Placeable(QRect(0, 0, 1440, 720), 1440, WmfHeader(rec.bytes, 12));
    EXPECT_FALSE(MetafileReader::Probe(tooLong, info, &why));
}

TEST(RealWorldMetafiles, WmfWithoutAnySizeTakesTheBoxOfItsDrawing)
{
    WmfRecords rec;
    rec.RedRectangle(200, 100, 1640, 820);
    const QByteArray file = WmfHeader(rec.bytes);
    Picture pic;
    PictureLoader::Error e = PictureLoader::Error::None;
    ASSERT_TRUE(PictureLoader::LoadBytes(file, pic, &e)) << PictureLoader::Message(e).toStdString();
    MetafileReader::Info info;
    ASSERT_TRUE(MetafileReader::Probe(file, info));
    EXPECT_EQ(info.widthHimetric, 2540);
    EXPECT_EQ(info.heightHimetric, 1270);
    const QImage img = MetafileReader::Render(file, QSize(144, 72));
    EXPECT_TRUE(Red(img, 3, 3));
    EXPECT_TRUE(Red(img, 140, 68));
}

// A WMF with neither a placeable header nor a window takes the box of its
// drawing; a drawing of text alone (a text-out and an extended text-out
// record) is not refused for want of a size, and its text lies inside the
// picture, nothing cut off at the edges.
TEST(RealWorldMetafiles, WmfOfTextAloneTakesTheBoxOfItsText)
{
    if (const std::string missing = MissingFont(QStringLiteral("DejaVu Sans")); !missing.empty())
        GTEST_SKIP() << missing;
    Picture pic;
    PictureLoader::Error e = PictureLoader::Error::None;
    ASSERT_TRUE(PictureLoader::LoadBytes(MetafileSamples::WmfTextOnly(), pic, &e))
        << PictureLoader::Message(e).toStdString();
    const QImage& img = pic.Image();
    const int w = img.width(), h = img.height();
    ASSERT_GT(w, 40);
    ASSERT_GT(h, 20);
    // Both lines are drawn, each in its half, from the left.
    EXPECT_GT(Inked(img, QRect(0, 0, w / 2, h / 2)), 20);
    EXPECT_GT(Inked(img, QRect(0, h / 2, w / 2, h / 2)), 20);
    // The picture's edges are clear: no letter runs over them.
    EXPECT_EQ(Inked(img, QRect(0, 0, w, 1)), 0);
    EXPECT_EQ(Inked(img, QRect(0, h - 1, w, 1)), 0);
    EXPECT_EQ(Inked(img, QRect(0, 0, 1, h)), 0);
    EXPECT_EQ(Inked(img, QRect(w - 1, 0, 1, h)), 0);
}

TEST(RealWorldMetafiles, EmfTextWithoutSpacingAndSmallTextAreDrawn)
{
    if (const std::string missing = MissingFont(QStringLiteral("DejaVu Sans")); !missing.empty())
        GTEST_SKIP() << missing;
    // EMR_SMALLTEXTOUT at (20, 100), 8-bit characters, no rectangle.
    QByteArray small;
    Put32(small, 20);
    Put32(small, 100);
    Put32(small, 4);
    Put32(small, 0x100 | 0x200);
    Put32(small, 1);
    Put32(small, 0);
    Put32(small, 0);
    small += QByteArray("HHHH");
    const QByteArray file = EmfWith({ExtTextOutW(20, 20, QStringLiteral("HHHH")), EmfRecord(108, small)});
    Picture pic;
    PictureLoader::Error e = PictureLoader::Error::None;
    ASSERT_TRUE(PictureLoader::LoadBytes(file, pic, &e)) << PictureLoader::Message(e).toStdString();
    const QImage img = MetafileReader::Render(file, QSize(300, 150));
    ASSERT_FALSE(img.isNull());
    EXPECT_GT(Inked(img, QRect(20, 20, 60, 14)), 20);
    EXPECT_GT(Inked(img, QRect(20, 100, 60, 14)), 20);
    EXPECT_EQ(Inked(img, QRect(150, 40, 100, 40)), 0);
}

TEST(RealWorldMetafiles, RegionRecordsFill)
{
    // A solid blue brush as object 1; FILLRGN with it over two rectangles,
    // PAINTRGN with the selected (stock black) brush over a third.
    QByteArray brush;
    Put32(brush, 1);
    Put32(brush, 0);            // BS_SOLID
    Put32(brush, 0x00FF0000);   // blue
    Put32(brush, 0);
    auto region = [](std::initializer_list<QByteArray> rects) {
        QByteArray r;
        Put32(r, 32);
        Put32(r, 1);
        Put32(r, static_cast<uint32_t>(rects.size()));
        Put32(r, static_cast<uint32_t>(rects.size() * 16));
        r += Rect32(0, 0, 300, 150);
        for (const QByteArray& x : rects)
            r += x;
        return r;
    };
    const QByteArray twoRects = region({Rect32(0, 0, 50, 50), Rect32(100, 0, 150, 50)});
    QByteArray fill = Rect32(0, 0, 150, 50);
    Put32(fill, static_cast<uint32_t>(twoRects.size()));
    Put32(fill, 1);
    fill += twoRects;
    const QByteArray oneRect = region({Rect32(200, 100, 250, 140)});
    QByteArray paint = Rect32(200, 100, 250, 140);
    Put32(paint, static_cast<uint32_t>(oneRect.size()));
    paint += oneRect;
    QByteArray stockBlack;
    Put32(stockBlack, 0x80000004);
    const QByteArray file =
        EmfWith({EmfRecord(39, brush), EmfRecord(71, fill), EmfRecord(37, stockBlack), EmfRecord(74, paint)});
    MetafileReader::Info info;
    ASSERT_TRUE(MetafileReader::Probe(file, info));
    const QImage img = MetafileReader::Render(file, QSize(300, 150));
    EXPECT_EQ(img.pixel(25, 25), qRgba(0, 0, 255, 255));
    EXPECT_EQ(img.pixel(125, 25), qRgba(0, 0, 255, 255));
    EXPECT_TRUE(Clear(img, 75, 25));
    EXPECT_EQ(img.pixel(225, 120), qRgba(0, 0, 0, 255));
}

// An EMF+ file draws in records this program does not read: without the
// dual flag, or with it but no EMF record that draws, it is refused as no
// picture; a dual file that draws in EMF records, text alone included,
// loads.
TEST(RealWorldMetafiles, EmfPlusFileWithoutAnEmfDrawingIsRefusedAsNoPicture)
{
    using MetafileSamples::EmfPlusHeader;
    QByteArray brush;
    Put32(brush, 1);
    Put32(brush, 0);           // BS_SOLID
    Put32(brush, 0x000000FF);  // red
    Put32(brush, 0);
    QByteArray select;
    Put32(select, 1);
    const QByteArray rectangle = EmfRecord(43, Rect32(0, 0, 300, 150));
    struct Case {
        const char* name;
        QByteArray file;
        bool loads;
    };
    const Case cases[] = {
        {"EMF+ only", EmfWith({EmfPlusHeader(0), EmfRecord(39, brush), EmfRecord(37, select), rectangle}), false},
        {"dual, objects but no drawing", EmfWith({EmfPlusHeader(1), EmfRecord(39, brush), EmfRecord(37, select)}),
         false},
        {"dual with a rectangle", EmfWith({EmfPlusHeader(1), EmfRecord(39, brush), EmfRecord(37, select), rectangle}),
         true},
        {"dual with text alone", EmfWith({EmfPlusHeader(1), ExtTextOutW(20, 20, QStringLiteral("HHHH"))}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture pic;
        PictureLoader::Error e = PictureLoader::Error::None;
        EXPECT_EQ(PictureLoader::LoadBytes(c.file, pic, &e), c.loads);
        EXPECT_EQ(PictureLoader::Message(e), c.loads ? QString() : QStringLiteral("不是可以识别的图片文件!"));
        EXPECT_EQ(pic.IsNull(), !c.loads);
    }
}

TEST(RealWorldPhotos, JpegWithOrientation6ComesInTurned)
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(img.save(&buf, "JPG"));
    // An EXIF block after the start marker: orientation 6 (turned right).
    QByteArray exif("Exif\0\0", 6);
    exif += QByteArray("II*\0", 4);
    Put32(exif, 8);
    Put16(exif, 1);
    Put16(exif, 0x0112);
    Put16(exif, 3);
    Put32(exif, 1);
    Put16(exif, 6);
    Put16(exif, 0);
    Put32(exif, 0);
    QByteArray app1("\xFF\xE1", 2);
    app1.append(static_cast<char>((exif.size() + 2) >> 8));
    app1.append(static_cast<char>((exif.size() + 2) & 0xFF));
    jpeg.insert(2, app1 + exif);
    Picture pic;
    ASSERT_TRUE(PictureLoader::LoadBytes(jpeg, pic));
    EXPECT_EQ(pic.Image().size(), QSize(20, 40));
    EXPECT_EQ(pic.Width(), Picture::HimetricOfPixels(20));
}

TEST(RealWorldMetafiles, WindowsFontsHaveStandIns)
{
    struct Case {
        QString face;
        QStringList families;
    };
    const QString dejavu = QStringLiteral("DejaVu Sans");
    for (const Case& c : {
             Case{QStringLiteral("Arial"), {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), dejavu}},
             Case{QStringLiteral("times new roman"),
                  {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif"), dejavu}},
             Case{QStringLiteral("Symbol"), {QStringLiteral("Symbol"), dejavu}},
             Case{QStringLiteral("宋体"), {QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"), dejavu}},
             Case{QStringLiteral("黑体"), {QStringLiteral("黑体"), QStringLiteral("WenQuanYi Micro Hei"), dejavu}},
             Case{QString(), {dejavu}},
         }) {
        EXPECT_EQ(MetafilePlayer::FontFamilies(c.face), c.families) << c.face.toStdString();
    }
}
