// The drawing document file: a round trip keeps every property of every
// kind of shape, the page, the guides and the ID counter; damaged documents
// are refused through DocumentReadError and leave the page as it was.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

#include "canvas/Canvas.h"
#include "canvas/formats/DocumentFile.h"

namespace {

// Nineteen shape types; FillPage adds one of each through AddShape.
const int32_t kAllTypes[] = {
    ShapeTypes::kRectangle, ShapeTypes::kRoundRectangle, ShapeTypes::kEllipse, ShapeTypes::kDiamond,
    ShapeTypes::kIsoscelesTriangle, ShapeTypes::kRightTriangle, ShapeTypes::kParallelogram,
    ShapeTypes::kTrapezoid, ShapeTypes::kHexagon, ShapeTypes::kOctagon, ShapeTypes::kPlus, ShapeTypes::kStar,
    ShapeTypes::kArc, ShapeTypes::kLine, ShapeTypes::kPentagon, ShapeTypes::kLeftArrow, ShapeTypes::kTextBox,
    ShapeTypes::kLink, ShapeTypes::kDimensionBar};

// A page with one shape of every kind, every property set to a value that
// is not its default.
void FillPage(Canvas& c)
{
    Page page = c.Page();
    page.SetWidth(12500);
    page.SetHeight(4321.5);
    page.SetPageColor(0x112233);
    page.SetShadowColor(0x445566);
    page.SetOutlineColor(0x778899);
    page.SetBackgroundColor(0xAABBCC);
    page.SetGridColor(0xDDEEFF);
    page.SetShowPage(false);
    page.SetShowShadow(false);
    page.SetShowOutline(false);
    page.SetGridSpacingX(25);
    page.SetGridSpacingY(35);
    page.SetOriginX(1);
    page.SetOriginY(2);
    page.HorizontalGuides().Add(432.15);
    page.VerticalGuides().Add(1250);
    page.VerticalGuides().Add(11250);

    Shapes shapes = page.Shapes();
    // A 7 by 5 picture with one magenta pixel off centre, so that a picture whose pixels move
    // fails the comparison, not only one of the wrong colour.
    QImage pic(7, 5, QImage::Format_RGB32);
    pic.fill(QColor(10, 200, 30));
    pic.setPixel(3, 2, qRgb(255, 0, 255));
    int n = 0;
    // n counts the shapes styled so far, so each shape gets its own name, rotation and sizes,
    // while the modulo terms cycle the flags out of step. For example, n = 4 gives a filled,
    // hidden, line-visible shape with no lens, dash style 4 and fill type 0.
    auto style = [&](Shape s) {
        ++n;
        s.SetName(QStringLiteral("shape %1").arg(n));
        s.SetRotation(n * 7.5);
        s.SetFilled(n % 2 == 0);
        s.SetLineVisible(n % 3 != 0);
        s.SetHidden(n % 4 == 0);
        s.SetLensOn(n % 5 == 0);
        s.Line().SetColor(0x010203 * n);
        s.Line().SetWidth(n * 1.25);
        s.Line().SetDashStyle(n % 5);
        s.Line().SetBeginArrow(n % 3);
        s.Line().SetEndArrow((n + 1) % 3);
        s.Fill().SetColor(0x030201 * n);
        s.Fill().SetBackColor(0x102030 + n);
        s.Fill().SetFillType(n % 4);
        s.Fill().SetFillAngle(n * 10.0);
        s.Fill().SetPattern(n % 14);
        s.Lens().SetLensType(9);
        s.Lens().SetLensAmount(n % 101);
        s.Protection().SetLocked(n % 2 == 1);
        s.Text().Font().SetName(QStringLiteral("DejaVu Sans"));
        s.Text().Font().SetSize(10.0 + n);
        s.Text().Font().SetBold(n % 2 == 0);
        s.Text().Font().SetItalic(n % 3 == 0);
    };
    // AddShape is called before style increments n. The first shape therefore spans (0, 20) to
    // (300.5, 150.25), and the second spans (10, 21) to (301.5, 149.25).
    for (int32_t t : kAllTypes)
        style(shapes.AddShape(t, 10.0 * n, 20.0 + n, 300.5 + n, 150.25 - n));
    // The text mixes non-Latin and Latin characters.
    style(shapes.AddText(QStringLiteral("霓虹 Neon"), 400, 500));
    Shape pictureShape = shapes.AddPicture(pic, 10, 10, 700, 500);
    style(pictureShape);
    // The picture fill too.
    shapes.AddShape(ShapeTypes::kEllipse, 0, 0, 100, 100).Fill().SetPicture(pic);
    const double xs[] = {0, 100, 50, 0};
    const double ys[] = {0, 0, 80, 0};
    // The points in xs and ys close back on their first point.
    style(shapes.AddPolyline(0, 0, 65536, 65536, xs, ys, true));
    style(shapes.AddFreeform(ShapeTypes::kPolygonCurve, xs, ys, false));
    // The round trip must keep X1 > X2 and Y1 > Y2 exactly as given.
    Shape mirrored = shapes.AddShape(ShapeTypes::kRightTriangle, 500, 600, 100, 50);  // X1 > X2, Y1 > Y2
    style(mirrored);
    // A group of two, and a converted text.
    ShapeRange(&c, {shapes.Item(1).ID(), shapes.Item(2).ID()}).Group().SetName(QStringLiteral("g"));
    shapes.AddText(QStringLiteral("Ab"), 0, 0).ConvertToCurves();
}

void ExpectSameShape(const ShapeData& a, const ShapeData& b)
{
    // Fields are compared one by one, so a failure names the field. An outline must be present in
    // both shapes or in neither before its contents are compared. Children are matched in order,
    // and the size ASSERT returns from this call before any index past the shorter list is read.
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.polygonKind, b.polygonKind);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.x1, b.x1);
    EXPECT_EQ(a.y1, b.y1);
    EXPECT_EQ(a.x2, b.x2);
    EXPECT_EQ(a.y2, b.y2);
    EXPECT_EQ(a.rotation, b.rotation);
    EXPECT_EQ(a.filled, b.filled);
    EXPECT_EQ(a.lineVisible, b.lineVisible);
    EXPECT_EQ(a.hidden, b.hidden);
    EXPECT_EQ(a.lensOn, b.lensOn);
    EXPECT_EQ(a.locked, b.locked);
    EXPECT_TRUE(a.line == b.line);
    EXPECT_TRUE(a.fill == b.fill) << a.id;
    EXPECT_TRUE(a.lens == b.lens);
    EXPECT_TRUE(a.text == b.text);
    EXPECT_EQ(static_cast<bool>(a.outline), static_cast<bool>(b.outline));
    if (a.outline && b.outline) {
        EXPECT_TRUE(*a.outline == *b.outline);
    }
    EXPECT_TRUE(a.picture == b.picture);
    EXPECT_EQ(a.base, b.base);
    ASSERT_EQ(a.children.size(), b.children.size());
    for (size_t i = 0; i < a.children.size(); ++i)
        ExpectSameShape(*a.children[i], *b.children[i]);
}

// The bytes of FillPage's document, which every damaged variant starts from.
QByteArray SavedPage()
{
    Canvas c;
    FillPage(c);
    QByteArray bytes;
    c.SaveDocumentBytes(bytes);
    return bytes;
}

}  // namespace

TEST(DocumentFile, RoundTripKeepsEveryProperty)
{
    Canvas c;
    FillPage(c);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.drw"));
    ASSERT_TRUE(c.SaveDocument(path, 1));

    Canvas d;
    d.Page().Shapes().AddLine(0, 0, 1, 1);  // replaced by the load
    ASSERT_TRUE(d.LoadDocument(path));
    const DrawingDocument& a = c.Document();
    const DrawingDocument& b = d.Document();
    // The page, both guide lists, the ID counter and every shape, in order, must survive the round
    // trip.
    EXPECT_TRUE(a.Page() == b.Page());
    EXPECT_EQ(a.Guides(true), b.Guides(true));
    EXPECT_EQ(a.Guides(false), b.Guides(false));
    EXPECT_EQ(a.NextId(), b.NextId());
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 0; i < a.Count(); ++i)
        ExpectSameShape(a.At(i), b.At(i));
    // Neither the selection nor the undo history is carried by the file.
    EXPECT_EQ(b.Selection().size(), 0u);
    EXPECT_FALSE(d.CanUndo()) << "a loaded document starts a fresh history";

    // Saving again gives the same bytes.
    QByteArray once, twice;
    // Saving the loaded copy must give the original's bytes, so the load dropped nothing that
    // saving writes.
    c.SaveDocumentBytes(once);
    d.SaveDocumentBytes(twice);
    EXPECT_EQ(once, twice);
}

TEST(DocumentFile, DamagedDocumentsAreRefusedAndThePageStays)
{
    const QByteArray good = SavedPage();
    // The file is over 200 bytes, so every patch offset below falls inside it.
    ASSERT_GT(good.size(), 200);
    {
        Canvas control;
        // The unpatched bytes load, so each refusal below comes from its own patch.
        ASSERT_TRUE(control.LoadDocumentBytes(good));
    }
    auto patched = [&](qsizetype at, QByteArray with) {
        // Overwrites the bytes from offset at onward with the same number of bytes, so the length
        // is unchanged.
        QByteArray b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    // The four bytes of v in the machine's own byte order.
    auto i32 = [](int32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    // Offsets in the layout: magic 0..15, version 16, reserved 20, page from
    // 24 (width 24, height 32, ...), the page's view (six Booleans); the
    // first shape's ID follows the counter.
    const qsizetype pageEnd = 24 + 16 + 20 + 6 + 32 + 12;
    // One horizontal guide (a count, then 8 bytes) and two vertical guides (a count, then 16
    // bytes), as FillPage adds them; these offsets hold only for that page.
    const qsizetype guidesEnd = pageEnd + 4 + 8 + 4 + 16;
    const qsizetype counter = guidesEnd;
    const qsizetype shapeCount = counter + 4;
    const qsizetype firstId = shapeCount + 4;
    // Documents with an ID twice, at the top and inside a group.
    auto twice = [](bool nested) {
        // Built with Encode, so the file is well formed apart from the repeated ID 5. nextId 8 is
        // above every ID used, so the duplicate is the only fault.
        DocumentState st;
        auto a = std::make_shared<ShapeData>();
        a->id = 5;
        auto b = std::make_shared<ShapeData>(*a);
        if (nested) {
            auto g = std::make_shared<ShapeData>();
            g->type = ShapeTypes::kGroup;
            g->id = 7;
            g->children = {b};
            b = g;
        }
        st.shapes = {a, b};
        st.nextId = 8;
        return DocumentFile::Encode(st);
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        int code;
    };
    // Empty and foreign bytes give code 1, version 3 or 0 gives 2, and every fault inside the
    // content gives 3.
    const Case cases[] = {
        {"empty", QByteArray(), 1},
        {"not ours", QByteArray("just some text that is long enough to pass a length check"), 1},
        {"a later version", patched(16, i32(3)), 2},
        {"version 0", patched(16, i32(0)), 2},
        {"truncated in the header", good.left(30), 3},
        {"truncated in the shapes", good.left(good.size() / 2), 3},
        {"one byte short", good.left(good.size() - 1), 3},
        {"a byte too many", good + QByteArray(1, '\0'), 3},
        {"page width zero", patched(24, QByteArray(8, '\0')), 3},
        {"shape count beyond the file", patched(shapeCount, i32(100000000)), 3},
        {"negative shape count", patched(shapeCount, i32(-1)), 3},
        {"guide count beyond the file", patched(pageEnd, i32(0x7FFFFFFF)), 3},
        {"ID absurdly large", patched(firstId, i32(0x7FFFFFF0)), 3},
        {"ID zero", patched(firstId, i32(0)), 3},
        {"ID twice", twice(false), 3},
        {"ID twice, once in a group", twice(true), 3},
        {"counter below an ID", patched(counter, i32(1)), 3},
        {"unknown shape type", patched(firstId + 4, i32(12345)), 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case loads into a canvas holding its own ellipse and a page width of 777. The bytes
        // saved before and after the refused load must match.
        Canvas c;
        Shapes shapes = c.Page().Shapes();
        shapes.AddShape(ShapeTypes::kEllipse, 1, 2, 3, 4);
        c.Page().SetWidth(777);
        QByteArray before;
        c.SaveDocumentBytes(before);
        int code = 0;
        // The handler records the code and sets cancel.
        QObject::connect(&c, &Canvas::DocumentReadError, [&](int a, int, bool* cancel) {
            code = a;
            *cancel = true;
        });
        EXPECT_FALSE(c.LoadDocumentBytes(k.bytes));
        EXPECT_EQ(code, k.code);
        QByteArray after;
        c.SaveDocumentBytes(after);
        EXPECT_EQ(after, before);
    }
}

TEST(DocumentFile, MissingFileAndRefusedFormatsReport)
{
    Canvas c;
    int readCode = 0, writeCode = 0;
    QObject::connect(&c, &Canvas::DocumentReadError, [&](int a, int, bool*) { readCode = a; });
    QObject::connect(&c, &Canvas::DocumentWriteError, [&](int a, int, bool*) { writeCode = a; });
    QTemporaryDir dir;
    // A file that does not exist gives read code 4.
    EXPECT_FALSE(c.LoadDocument(dir.filePath(QStringLiteral("none.drw"))));
    EXPECT_EQ(readCode, 4);
    // Format 4 is refused with write code 2, and no file is made. A folder that does not exist
    // gives code 1.
    EXPECT_FALSE(c.SaveDocument(dir.filePath(QStringLiteral("x.out")), 4));
    EXPECT_EQ(writeCode, 2);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.out"))));
    EXPECT_FALSE(c.SaveDocument(dir.filePath(QStringLiteral("no/such/folder/x.drw")), 1));
    EXPECT_EQ(writeCode, 1);
}

TEST(DocumentFile, PageViewIsKeptAndVersionOneStillReads)
{
    Canvas c;
    c.Page().Shapes().AddShape(ShapeTypes::kEllipse, 10, 20, 300, 400);
    c.Page().SetGridSpacingX(50);
    c.SetShowGrid(true);
    c.SetSnapToGrid(true);
    c.SetRulerA(false);
    c.SetRulerB(false);
    c.SetScrollBarA(false);
    QByteArray v2;
    // These bytes carry the grid, snap, ruler and scroll-bar settings.
    c.SaveDocumentBytes(v2);

    Canvas d;
    ASSERT_TRUE(d.LoadDocumentBytes(v2));
    EXPECT_TRUE(d.ShowGrid());
    EXPECT_TRUE(d.SnapToGrid());
    EXPECT_FALSE(d.RulerA());
    EXPECT_FALSE(d.RulerB());
    EXPECT_FALSE(d.ScrollBarA());
    // ScrollBarB was left on and reads back on.
    EXPECT_TRUE(d.ScrollBarB());
    EXPECT_EQ(d.Page().GridSpacingX(), 50.0);
    // An undo step leaves the view alone.
    d.Page().Shapes().AddShape(ShapeTypes::kRectangle, 0, 0, 10, 10);
    // Posted events run, so the added rectangle forms an undo step. Undoing it leaves the grid
    // off, as it was set after that step.
    QCoreApplication::sendPostedEvents();
    d.SetShowGrid(false);
    ASSERT_TRUE(d.Undo());
    EXPECT_FALSE(d.ShowGrid());

    // Version 1: the same layout without the page's view, which follows the
    // page (24-byte header, 74 bytes of page).
    constexpr qsizetype kViewAt = 24 + 74;
    // The six Booleans of two bytes each are removed, and the version field at offset 16 is set to
    // 1.
    constexpr qsizetype kViewBytes = 6 * 2;
    QByteArray v1 = v2;
    v1.remove(kViewAt, kViewBytes);
    const int32_t one = 1;
    v1.replace(16, 4, QByteArray(reinterpret_cast<const char*>(&one), 4));
    Canvas old;
    old.SetShowGrid(true);  // stays as it was: the file does not say
    ASSERT_TRUE(old.LoadDocumentBytes(v1));
    EXPECT_EQ(old.Page().Shapes().Count(), 1);
    EXPECT_EQ(old.Page().GridSpacingX(), 50.0);
    EXPECT_TRUE(old.ShowGrid());
    // The rulers were off in the saved view, which version 1 lacks, so RulerA stays on.
    EXPECT_TRUE(old.RulerA());
    // Saved again it is a version-2 document.
    QByteArray again;
    old.SaveDocumentBytes(again);
    int32_t version = 0;
    memcpy(&version, again.constData() + 16, 4);
    // Saving again writes kVersion and the view bytes, so the size equals that of the version-2
    // original.
    EXPECT_EQ(version, DocumentFile::kVersion);
    EXPECT_EQ(again.size(), v2.size());
}
