// Picture files: every format the picture commands offer loads with its own
// size and lands on the canvas at the size the caller gives; a file that is
// not a picture, or ends early, is refused with a message and adds nothing.
#include <QBuffer>

#include "TestFiles.h"
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

#include "canvas/Canvas.h"
#include "canvas/model/CanvasUnits.h"
#include "canvas/formats/EmfWriter.h"
#include "HugePenEmf.h"
#include "canvas/formats/MetafileReader.h"
#include "canvas/model/Picture.h"
#include "canvas/formats/PictureLoader.h"
#include "foundation/ScriptedPrompts.h"

namespace {

QImage Sample(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 0));
    for (int x = 0; x < w / 2; ++x)
        for (int y = 0; y < h; ++y)
            img.setPixel(x, y, qRgb(0, 0, 255));
    return img;
}

QByteArray Encode(const QImage& img, const char* format)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(img.save(&buf, format));
    return bytes;
}



// A GIF of four colours, its codes left uncompressed: a clear code before
// every two pixels keeps the codes three bits wide.
QByteArray Gif(int w, int h)
{
    QByteArray b("GIF89a");
    Put16(b, static_cast<uint16_t>(w));
    Put16(b, static_cast<uint16_t>(h));
    b.append(char(0x81)).append(char(0)).append(char(0));
    const char palette[] = {char(255), 0, 0, 0, 0, char(255), 0, char(255), 0, 0, 0, 0};
    b.append(palette, sizeof palette);
    b.append(char(0x2C));
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, static_cast<uint16_t>(w));
    Put16(b, static_cast<uint16_t>(h));
    b.append(char(0));
    b.append(char(2));  // minimum code size
    std::vector<int> codes;
    for (int i = 0; i < w * h; ++i) {
        if (i % 2 == 0)
            codes.push_back(4);
        codes.push_back((i % w) < w / 2 ? 1 : 0);
    }
    codes.push_back(5);
    QByteArray data;
    uint32_t acc = 0;
    int bits = 0;
    for (int c : codes) {
        acc |= static_cast<uint32_t>(c) << bits;
        bits += 3;
        while (bits >= 8) {
            data.append(static_cast<char>(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        data.append(static_cast<char>(acc & 0xFF));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        b.append(static_cast<char>(block.size()));
        b.append(block);
    }
    b.append(char(0)).append(char(0x3B));
    return b;
}

// A placeable WMF: a filled rectangle over a window of 1440 x 720 at 1440
// units to the inch (one inch by half an inch).
QByteArray Wmf()
{
    QByteArray rec;
    auto record = [&](uint16_t fn, std::initializer_list<uint16_t> params) {
        Put32(rec, static_cast<uint32_t>(3 + params.size()));
        Put16(rec, fn);
        for (uint16_t p : params)
            Put16(rec, p);
    };
    record(0x020B, {0, 0});                    // SetWindowOrg
    record(0x020C, {720, 1440});               // SetWindowExt (y, x)
    record(0x02FC, {0, 0x00FF, 0x0000, 0});    // CreateBrushIndirect: solid red
    record(0x012D, {0});                       // SelectObject
    record(0x041B, {720, 1440, 0, 0});         // Rectangle (bottom, right, top, left)
    record(0x0000, {});                        // end of file
    QByteArray b;
    Put32(b, 0x9AC6CDD7);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, 1440);
    Put16(b, 720);
    Put16(b, 1440);
    Put32(b, 0);
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= static_cast<uint16_t>(static_cast<uint8_t>(b[2 * i]) | (static_cast<uint8_t>(b[2 * i + 1]) << 8));
    Put16(b, sum);
    Put16(b, 1);       // in memory
    Put16(b, 9);       // header words
    Put16(b, 0x0300);
    Put32(b, static_cast<uint32_t>((18 + rec.size()) / 2));
    Put16(b, 1);       // objects
    Put32(b, 7);       // largest record in words
    Put16(b, 0);
    b.append(rec);
    return b;
}

// An EMF whose frame is 30 mm by 15 mm, with one polygon.
QByteArray Emf()
{
    EmfWriter w(QRect(0, 0, 300, 150), QRect(0, 0, 3000, 1500), QSize(1000, 1000), QSize(100, 100),
                QStringLiteral("test"));
    const uint32_t brush = w.CreateSolidBrush(0x0000FF);
    w.SelectObject(brush);
    const QPoint pts[] = {{0, 0}, {300, 0}, {300, 150}, {0, 150}};
    w.Polygon(pts);
    return w.Finish();
}

struct FormatCase {
    const char* name;
    QByteArray bytes;
    Picture::Kind kind;
    int32_t width, height;  // hundredths of a millimetre
};

std::vector<FormatCase> Formats()
{
    return {
        {"BMP", Encode(Sample(30, 20), "BMP"), Picture::kBitmap, Picture::HimetricOfPixels(30),
         Picture::HimetricOfPixels(20)},
        {"JPEG", Encode(Sample(48, 16), "JPG"), Picture::kBitmap, Picture::HimetricOfPixels(48),
         Picture::HimetricOfPixels(16)},
        {"GIF", Gif(6, 4), Picture::kBitmap, Picture::HimetricOfPixels(6), Picture::HimetricOfPixels(4)},
        {"WMF", Wmf(), Picture::kMetafile, 2540, 1270},
        {"EMF", Emf(), Picture::kEnhancedMetafile, 3000, 1500},
    };
}

}  // namespace

TEST(PictureLoader, EachFormatLoadsWithItsOwnSizeAndLandsAtTheGivenSize)
{
    QTemporaryDir dir;
    for (const FormatCase& k : Formats()) {
        SCOPED_TRACE(k.name);
        const QString path = dir.filePath(QStringLiteral("picture.") + QString::fromLatin1(k.name).toLower());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(k.bytes);
        f.close();

        Picture pic;
        PictureLoader::Error e = PictureLoader::Error::Damaged;
        ASSERT_TRUE(PictureLoader::LoadFile(path, pic, &e));
        EXPECT_EQ(e, PictureLoader::Error::None);
        EXPECT_EQ(pic.Type(), k.kind);
        EXPECT_EQ(pic.Width(), k.width);
        EXPECT_EQ(pic.Height(), k.height);
        ASSERT_FALSE(pic.Image().isNull());
        // Its left half is blue, its right half red, whatever the format.
        const QImage img = pic.Image();
        const QColor left = img.pixelColor(img.width() / 4, img.height() / 2);
        const QColor right = img.pixelColor(img.width() * 3 / 4, img.height() / 2);
        if (k.kind == Picture::kBitmap) {
            EXPECT_GT(left.blue(), 200);
            EXPECT_LT(left.red(), 60);
            EXPECT_GT(right.red(), 200);
        } else {
            EXPECT_GT(right.red(), 200);
        }

        // Placed as the insert-picture command places it: in twips, at half
        // the picture's size in hundredths of a millimetre.
        Canvas c;
        int32_t created = 0;
        QObject::connect(&c, &Canvas::ShapeCreated, [&](int32_t id) { created = id; });
        c.SetCoordMode(3);
        const Shape s = c.Page().Shapes().AddPicture(pic, 0, 0, pic.Width() / 2, pic.Height() / 2);
        ASSERT_TRUE(s.IsValid());
        EXPECT_EQ(created, s.ID());
        EXPECT_NEAR(s.Width(), pic.Width() / 2, 1e-6);
        EXPECT_NEAR(s.Height(), pic.Height() / 2, 1e-6);
        c.SetCoordMode(0);
        EXPECT_NEAR(s.Width(), (pic.Width() / 2) * CanvasUnits::MmPerUnit(3), 1e-6);
    }
}

TEST(PictureLoader, DamagedTruncatedOrForeignFilesAreRefusedWithAMessage)
{
    const std::vector<std::pair<const char*, QByteArray>> bad = {
        {"text", QByteArray("this is not a picture\n")},
        {"empty", QByteArray()},
        {"BMP cut", Encode(Sample(30, 20), "BMP").left(200)},
        {"JPEG cut", Encode(Sample(48, 16), "JPG").chopped(40)},
        {"GIF cut", Gif(6, 4).left(30)},
        {"WMF cut", Wmf().chopped(6)},
        {"EMF cut", Emf().chopped(20)},
    };
    QTemporaryDir dir;
    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        Picture pic;
        PictureLoader::Error e = PictureLoader::Error::None;
        EXPECT_FALSE(PictureLoader::LoadBytes(bytes, pic, &e));
        EXPECT_NE(e, PictureLoader::Error::None);
        EXPECT_TRUE(pic.IsNull());

        const QString path = dir.filePath(QStringLiteral("bad"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        ScriptedPromptsGuard prompts;
        EXPECT_FALSE(PictureLoader::LoadOrReport(path, pic));
        ASSERT_EQ(prompts->Messages().size(), 1);
        EXPECT_TRUE(prompts->Messages().front().contains(PictureLoader::Message(e)));
        // Nothing to place: the canvas refuses a null picture.
        Canvas c;
        EXPECT_FALSE(c.Page().Shapes().AddPicture(pic, 0, 0, 10, 10).IsValid());
        EXPECT_EQ(c.Page().Shapes().Count(), 0);
    }
    Picture pic;
    PictureLoader::Error e = PictureLoader::Error::None;
    EXPECT_FALSE(PictureLoader::LoadFile(dir.filePath(QStringLiteral("missing.bmp")), pic, &e));
    EXPECT_EQ(e, PictureLoader::Error::CannotRead);
}

// Small EMFs whose drawing is over the player's work budget: refused as
// damaged, not played for as long as their repeats last.
TEST(PictureLoader, AMetafileThatDrawsPastItsWorkBudgetIsRefused)
{
    Picture pic;
    PictureLoader::Error e = PictureLoader::Error::None;
    const QByteArray small = HugePenEmf(3);
    ASSERT_TRUE(PictureLoader::LoadBytes(small, pic, &e));
    EXPECT_EQ(pic.Image().width(), PictureLoader::kMaxMetafileSide);
    // The picture is covered by the pen: its middle is red.
    EXPECT_EQ(pic.Image().pixelColor(pic.Image().rect().center()), QColor(255, 0, 0));

    // Files of a few kilobytes whose drawing would take many seconds: the
    // same huge figures again and again, or outlines that cross every row
    // of the picture hundreds of times (a wide pen stroking a zigzag, the
    // zigzag filled), charged for the work of scanning them.
    EmfWriter filled = PenPicture();
    filled.SelectObject(EmfWriter::kNullPen);
    filled.SelectObject(filled.CreateSolidBrush(0x0000FF));
    for (int i = 0; i < 10; ++i)
        filled.Polygon(Zigzag(288));
    const std::pair<const char*, QByteArray> heavy[] = {
        {"huge pen", HugePenEmf(300)},
        {"wide pen over a zigzag", WidePenZigzagEmf(288, 10)},
        {"filled zigzag", filled.Finish()},
    };
    for (const auto& [name, bytes] : heavy) {
        SCOPED_TRACE(name);
        EXPECT_LT(bytes.size(), 32 * 1024);
        pic = Picture();
        EXPECT_FALSE(PictureLoader::LoadBytes(bytes, pic, &e));
        EXPECT_EQ(e, PictureLoader::Error::Damaged);
        EXPECT_TRUE(pic.IsNull());
    }
}

TEST(PictureLoader, APictureFillsTheSelection)
{
    Picture pic;
    ASSERT_TRUE(PictureLoader::LoadBytes(Encode(Sample(8, 8), "BMP"), pic));
    Canvas c;
    Shapes shapes = c.Page().Shapes();
    Shape a = shapes.AddShape(ShapeTypes::kRectangle, 0, 0, 10, 10);
    Shape b = shapes.AddShape(ShapeTypes::kEllipse, 20, 0, 30, 10);
    ShapeRange both(&c, {a.ID(), b.ID()});
    both.Fill().SetPicture(pic);
    both.SetFilled(true);
    for (const Shape& s : {a, b}) {
        EXPECT_EQ(s.Fill().FillType(), ShapeTypes::kFillPicture);
        EXPECT_EQ(s.Fill().Picture(), pic.Image());
    }
}
