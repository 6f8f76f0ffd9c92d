// The page written as an enhanced metafile and as a bitmap, and printed:
// the metafile reads back through libuemf and plays back as the page looks,
// the bitmap has the page's pixels at the zoom, a write that fails is
// reported and leaves the old file whole.
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <uemf.h>
#include <uemf_safe.h>

#include "canvas/formats/BmpWriter.h"
#include "canvas/Canvas.h"
#include "canvas/model/CanvasUnits.h"
#include "canvas/formats/EmfExporter.h"
#include "canvas/formats/MetafileReader.h"
#include "canvas/paint/PagePicture.h"
#include "canvas/dialogs/PagePrinter.h"
#include "foundation/Numeric.h"
#include "Fonts.h"

namespace {

uint32_t U32(const QByteArray& b, qsizetype at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

// A 200 x 100 mm page: a red filled rectangle on the left, a blue ellipse
// on the right, a line, a curve and a text.
void Fill(Canvas& c)
{
    c.Page().SetWidth(200);
    c.Page().SetHeight(100);
    c.Page().SetPageColor(0xFFFFFF);
    Shapes s = c.Page().Shapes();
    Shape r = s.AddShape(ShapeTypes::kRectangle, 10, 10, 90, 90);
    r.SetFilled(true);
    r.Fill().SetColor(0x0000FF);
    Shape e = s.AddShape(ShapeTypes::kEllipse, 110, 10, 190, 90);
    e.SetFilled(true);
    e.Fill().SetColor(0xFF0000);
    s.AddLine(0, 95, 200, 95).Line().SetWidth(1.0);
    s.AddShape(ShapeTypes::kArc, 20, 20, 60, 60);
    s.AddText(QStringLiteral("Neon 霓虹"), 120, 40);
}

// Every record of the file as libuemf walks it: type -> count.
std::map<uint32_t, int> Records(const QByteArray& emf, bool* whole)
{
    std::map<uint32_t, int> out;
    *whole = false;
    qsizetype off = 0;
    while (off + 8 <= emf.size()) {
        const uint32_t type = U32(emf, off);
        const uint32_t size = U32(emf, off + 4);
        if (size < 8 || size % 4 != 0 || off + size > emf.size())
            return out;
        if (!U_emf_record_safe(emf.constData() + off))
            return out;
        ++out[type];
        off += size;
        if (type == U_EMR_EOF) {
            *whole = off == emf.size();
            return out;
        }
    }
    return out;
}

}  // namespace

TEST(PageExport, MetafileReadsBackThroughTheLibraryAndPlaysAsThePage)
{
    LQ_SKIP_WITHOUT_FONT(QStringLiteral("DejaVu Sans"));  // the text goes out as glyph outlines
    Canvas c;
    Fill(c);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a"));  // no extension added
    ASSERT_TRUE(c.SaveDocument(path, 2));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray emf = f.readAll();

    bool whole = false;
    const std::map<uint32_t, int> recs = Records(emf, &whole);
    ASSERT_TRUE(whole);
    int total = 0;
    for (const auto& [type, n] : recs)
        total += n;
    EXPECT_EQ(static_cast<uint32_t>(total), U32(emf, 52)) << "the header's record count";
    EXPECT_EQ(static_cast<uint32_t>(emf.size()), U32(emf, 48)) << "the header's file size";
    EXPECT_EQ(recs.count(U_EMR_HEADER), 1u);
    // Figures: outlines as polygons or Bézier paths, the text as outlines.
    const auto n = [&](uint32_t t) { return recs.count(t) ? recs.at(t) : 0; };
    EXPECT_GE(n(U_EMR_POLYGON) + n(U_EMR_POLYPOLYGON) + n(U_EMR_FILLPATH) + n(U_EMR_STROKEANDFILLPATH), 2);
    EXPECT_GE(n(U_EMR_POLYBEZIERTO), 2) << "ellipse, arc and glyphs keep their curves";
    EXPECT_GE(n(U_EMR_BEGINPATH), 3);
    EXPECT_EQ(n(U_EMR_BEGINPATH), n(U_EMR_ENDPATH));

    MetafileReader::Info info;
    ASSERT_TRUE(MetafileReader::Probe(emf, info));
    EXPECT_EQ(info.kind, MetafileReader::Kind::Emf);
    EXPECT_EQ(info.records, static_cast<uint32_t>(total));
    // At 1:100 the frame in hundredths of a millimetre is the page in mm.
    EXPECT_EQ(info.widthHimetric, 200);
    EXPECT_EQ(info.heightHimetric, 100);

    const QImage played = MetafileReader::Render(emf, QSize(400, 200));
    ASSERT_EQ(played.size(), QSize(400, 200));
    const QColor red = played.pixelColor(100, 100);
    const QColor blue = played.pixelColor(300, 100);
    const QColor page = played.pixelColor(195, 10);
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.blue(), 60);
    EXPECT_GT(blue.blue(), 200);
    EXPECT_LT(blue.red(), 60);
    EXPECT_GT(page.red(), 200);
    EXPECT_GT(page.blue(), 200);
}

TEST(PageExport, BitmapHasThePagesPixelsAtTheZoom)
{
    // At 100 % the page is a few pixels; the colours are read at larger zooms.
    for (double zoom : {100.0, 1000.0, 2500.0}) {
        SCOPED_TRACE(zoom);
        Canvas c;
        Fill(c);
        c.SetZoom(zoom);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.bmp"));
        ASSERT_TRUE(c.SaveDocument(path, 3));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bmp = f.readAll();
        ASSERT_GE(bmp.size(), 54);
        EXPECT_EQ(bmp.left(2), QByteArray("BM"));
        EXPECT_EQ(U32(bmp, 2), static_cast<uint32_t>(bmp.size()));
        EXPECT_EQ(static_cast<uint8_t>(bmp[28]), 24) << "24 bits per pixel";

        const double k = CanvasUnits::PixelsPerMm(zoom);
        const QSize expected(RoundHalfEven(200 * k), RoundHalfEven(100 * k));
        EXPECT_EQ(static_cast<int>(U32(bmp, 18)), expected.width());
        EXPECT_EQ(static_cast<int>(U32(bmp, 22)), expected.height());
        const uint32_t stride = (static_cast<uint32_t>(expected.width()) * 3 + 3) & ~3u;
        EXPECT_EQ(static_cast<uint32_t>(bmp.size()), 54 + stride * static_cast<uint32_t>(expected.height()));

        QImage img;
        ASSERT_TRUE(img.loadFromData(bmp, "BMP"));
        EXPECT_EQ(img.size(), expected);
        if (zoom < 1000.0)
            continue;
        const QColor red = img.pixelColor(expected.width() / 4, expected.height() / 2);
        EXPECT_EQ(red, QColor(255, 0, 0));
        const QColor blue = img.pixelColor(expected.width() * 3 / 4, expected.height() / 2);
        EXPECT_EQ(blue, QColor(0, 0, 255));
    }
}

TEST(PageExport, BitmapWriterPadsRowsAndStoresThemBottomUp)
{
    QImage img(3, 2, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(1, 2, 3));
    img.setPixel(1, 0, qRgb(4, 5, 6));
    img.setPixel(2, 0, qRgb(7, 8, 9));
    img.setPixel(0, 1, qRgb(10, 11, 12));
    img.setPixel(1, 1, qRgb(13, 14, 15));
    img.setPixel(2, 1, qRgb(16, 17, 18));
    const QByteArray b = BmpWriter::Encode(img);
    ASSERT_EQ(b.size(), 54 + 2 * 12);
    // The bottom row first, blue-green-red, padded to 12 bytes.
    EXPECT_EQ(b.mid(54, 12), QByteArray("\x0c\x0b\x0a\x0f\x0e\x0d\x12\x11\x10\0\0\0", 12));
    EXPECT_EQ(b.mid(66, 9), QByteArray("\x03\x02\x01\x06\x05\x04\x09\x08\x07", 9));
    EXPECT_TRUE(BmpWriter::Encode(QImage()).isEmpty());
}

TEST(PageExport, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    Canvas c;
    Fill(c);
    std::vector<std::pair<int, int>> errors;
    QObject::connect(&c, &Canvas::DocumentWriteError,
                     [&](int code, int detail, bool*) { errors.emplace_back(code, detail); });
    QTemporaryDir dir;
    for (int format : {1, 2, 3}) {
        SCOPED_TRACE(format);
        errors.clear();
        EXPECT_FALSE(c.SaveDocument(dir.filePath(QStringLiteral("no/such/folder/x")), format));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], std::make_pair(1, format));
    }
    errors.clear();
    EXPECT_FALSE(c.SaveDocument(dir.filePath(QStringLiteral("x")), 4));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, 2);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));

    // A folder where the file should go: the write fails, the folder stays.
    const QString taken = dir.filePath(QStringLiteral("taken"));
    ASSERT_TRUE(QDir().mkdir(taken));
    errors.clear();
    EXPECT_FALSE(c.SaveDocument(taken, 2));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(QFileInfo(taken).isDir());
}

TEST(PagePrint, ThePageIsScaledToThePaperKeepingItsProportions)
{
    // A wide page on a tall printable area: the width fills it, centred.
    const QRectF r = PagePrinter::Placement(QSizeF(200, 100), QRectF(0, 0, 1000, 2000));
    EXPECT_DOUBLE_EQ(r.width(), 1000.0);
    EXPECT_DOUBLE_EQ(r.height(), 500.0);
    EXPECT_DOUBLE_EQ(r.top(), 750.0);
    EXPECT_TRUE(PagePrinter::Placement(QSizeF(0, 100), QRectF(0, 0, 10, 10)).isEmpty());

    Canvas c;
    Fill(c);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    PagePrinter::MatchOrientation(c.Document(), printer);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    ASSERT_TRUE(PagePrinter::Print(c.Document(), printer));
    QFile pdf(dir.filePath(QStringLiteral("page.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}
