// The canvas wrapper on a real canvas without a window: the environment and
// its guides, the edit mode with the copy tool, the checks and their
// messages, mouse positions, the focus rectangle, the objects and hooks, and
// the geometry of drawn elements (sides, anchors on turned and mirrored
// boxes, turns, sizes, outline points, sub-contours).
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "canvas/Canvas.h"
#include "core/AniCursor.h"
#include "core/AniDataInit.h"
#include "core/MainCanvasObjects.h"
#include "core/MainData.h"
#include "foundation/ScriptedPrompts.h"
#include "core/SharedHelpers.h"
#include "core/SharedViewState.h"
#include "core/zlDrawClass.h"
#include "core/zlFilesClass.h"
#include "core/zlGroupingClass.h"
#include "core/zlToolsClass.h"

namespace {

// Guides are 1-based, so items 1 to Count are collected in order.
std::vector<double> GuidePositions(const Guides& g)
{
    std::vector<double> v;
    for (int i = 1; i <= g.Count(); ++i)
        v.push_back(g.Item(i));
    return v;
}

// Slot 0 is left unused and the letters fill items 1 to n. Each point's X is the letter's offset
// from 'A' and its Y is fixed at 7, so equal letters give equal points. An empty string dimensions
// only slot 0.
DynArray<zlVerticesClass> Points(const char* letters)
{
    DynArray<zlVerticesClass> v;
    const int n = static_cast<int>(std::strlen(letters));
    v.ReDim(0, n);
    for (int i = 0; i < n; ++i)
        v(i + 1) = zlVerticesClass{letters[i] - 'A', 7};
    return v;
}

class zlDrawClassTest : public testing::Test {
protected:
    // Starts a fresh session, then CreateObjects binds the drawing objects and the static hooks to
    // this canvas.
    void SetUp() override
    {
        Session::Reset();
        Session::CollectRetired();
        Draw().CreateObjects(&canvas);
    }
    // The hooks are static and outlive the session. Tests set them to lambdas that capture locals
    // by reference, so they are cleared before those locals go away.
    void TearDown() override
    {
        zlGroupingClass::MainCanvasHook.Clear();
        zlFilesClass::SaveDocumentHook.Clear();
        zlFilesClass::LoadDocumentHook.Clear();
        zlFilesClass::DeleteAllShapesHook.Clear();
        zlFilesClass::DrawChangeFlag.Clear();
        zlDrawClass::FrmCapHook.Clear();
        zlDrawClass::HideMnuPop2Hook.Clear();
        zlDrawClass::FocusRectHook.Clear();
        zlToolsClass::MainModeHook.Clear();
        ResetFlowListHook.Clear();
        Session::Reset();
        Session::CollectRetired();
    }
    Shape Box(double x1, double y1, double x2, double y2, double rotation = 0.0)
    {
        // The ends are set again after AddShape so the shape holds them in the order given, which
        // the mirrored box needs for its negative width.
        const Shape s = canvas.Page().Shapes().AddShape(1, x1, y1, x2, y2);
        s.SetX1(x1);
        s.SetY1(y1);
        s.SetX2(x2);
        s.SetY2(y2);
        s.SetRotation(rotation);
        return s;
    }

    Canvas canvas;
    // Holds each test's scripted answers and records every prompt shown.
    ScriptedPromptsGuard prompts;
};

TEST_F(zlDrawClassTest, EnvironmentOnA3000By2000Page)
{
    canvas.Page().SetWidth(3000);
    canvas.Page().SetHeight(2000);
    canvas.Page().HorizontalGuides().Add(500);
    canvas.SetCoordMode(8);
    canvas.SetCoordMode(0);
    QStringList captions;
    int flowResets = 0, menuHides = 0;
    zlDrawClass::FrmCapHook.Set([&](const QString& c) { captions << c; });
    zlDrawClass::HideMnuPop2Hook.Set([&] { ++menuHides; });
    ResetFlowListHook.Set([&] { ++flowResets; });
    OutZoom() = 80;
    AniZoom() = 70;
    Draw().isChange = true;

    Draw().SetEnvironment();
    Draw().SetEnvironment();  // a second run adds no guide twice

    // The old guide at 500 is kept. The new ones sit 200 in from the top and bottom of the
    // 2000-high page and 300 in from the sides of the 3000-wide page.
    EXPECT_EQ(GuidePositions(CanvasGuides1()), (std::vector<double>{500, 200, 1800}));
    EXPECT_EQ(GuidePositions(CanvasGuides2()), (std::vector<double>{300, 2700}));
    EXPECT_EQ(canvas.EditMode(), 1);
    EXPECT_EQ(canvas.ViewRefreshSetting(), 2);
    EXPECT_EQ(canvas.StartupSetting(), 10);
    EXPECT_EQ(canvas.CoordMode(), 0);
    EXPECT_EQ(canvas.Option("MeasurementUnits").toInt(), 1);
    EXPECT_TRUE(canvas.Option("AllowErrorReporting").toBool());
    EXPECT_FALSE(canvas.ShowGrid());

    const zlDrawClass& d = Draw();
    EXPECT_EQ(d.LineColor, 255);
    // 16777215 is 0xFFFFFF.
    EXPECT_EQ(d.Fcolor, 16777215);
    EXPECT_EQ(d.textFontSize, 84);
    EXPECT_EQ(d.LineWidth, 60);
    EXPECT_TRUE(d.hLine);
    EXPECT_TRUE(d.B_lineColor);
    EXPECT_FALSE(d.XieTi || d.CuTi || d.Filled || d.isChange);
    EXPECT_TRUE(d.textFont.isEmpty());
    EXPECT_EQ(canvas.NewShapeDefaults().line.color, 255);
    EXPECT_EQ(canvas.NewShapeDefaults().line.width, 60.0);
    EXPECT_TRUE(canvas.NewShapeDefaults().lineVisible);

    // Each run sets an empty caption, hides the menu and resets the flow list once, hence two of
    // each.
    EXPECT_EQ(captions, (QStringList{QString(), QString()}));
    EXPECT_EQ(menuHides, 2);
    EXPECT_EQ(flowResets, 2);
    // Both zoom values are reset and the change flag is cleared.
    EXPECT_EQ(OutZoom(), 0);
    EXPECT_EQ(AniZoom(), 0);
    EXPECT_FALSE(Files().isChange());
    EXPECT_EQ(MainData().MaxZuCount, 120);
    EXPECT_EQ(MainData().MaxHaoCount, 500);
    EXPECT_EQ(MainData().VersionTag.bytes, QByteArray("ZorlantlumVer3.00             "));
    EXPECT_EQ(SpeedTable(), (std::array<int32_t, 8>{50, 25, 17, 13, 10, 8, 5, 3}));
    EXPECT_EQ(MainData().SpeedIndex, 1);
    EXPECT_EQ(Grouping().Defzu, 1);
    // The ID table is dimensioned with only slot 0.
    EXPECT_EQ(MainData().IdTable.UBound(), 0);
}

TEST_F(zlDrawClassTest, ShapeTypeTable)
{
    Draw().SetShapeTypes();
    const zlDrawClass& d = Draw();
    // Names and codes are parallel arrays over index 0 to 20. The Link code 10000 is the shape
    // type that turns connectors on below.
    ASSERT_EQ(d.ShapeTypeNames.LBound(), 0);
    ASSERT_EQ(d.ShapeTypeNames.UBound(), 20);
    ASSERT_EQ(d.ShapeTypeCodes.UBound(), 20);
    EXPECT_EQ(d.ShapeTypeNames(0), "Arc");
    EXPECT_EQ(d.ShapeTypeCodes(2), 10250);
    EXPECT_EQ(d.ShapeTypeNames(9), "Link");
    EXPECT_EQ(d.ShapeTypeCodes(9), 10000);
    EXPECT_EQ(d.ShapeTypeNames(13), "Plain Text");
    EXPECT_EQ(d.ShapeTypeCodes(19), 202);
    EXPECT_EQ(d.ShapeTypeNames(20), "Trapezoid");
    EXPECT_EQ(d.ShapeTypeCodes(20), 8);
}

TEST_F(zlDrawClassTest, EditModeShapeTypeAndConnectors)
{
    // The arguments are edit mode, shape type and polygon kind; type 10000 turns ShowConnectors
    // on.
    Draw().SetEditMode(4, 10000, -1);
    EXPECT_EQ(canvas.EditMode(), 4);
    EXPECT_EQ(canvas.DrawShapeType(), 10000);
    EXPECT_TRUE(canvas.Option("ShowConnectors").toBool());

    // Any other type turns it off, and the third argument sets the polygon kind.
    Draw().SetEditMode(4, 20, 3);
    EXPECT_EQ(canvas.DrawShapeType(), 20);
    EXPECT_FALSE(canvas.Option("ShowConnectors").toBool());
    EXPECT_EQ(canvas.PolygonKind(), 3);

    canvas.SetOption("ShowConnectors", true);
    // -1 leaves the type and kind as they were, and a change of mode alone does not touch
    // ShowConnectors.
    Draw().SetEditMode(1, -1, -1);
    EXPECT_EQ(canvas.EditMode(), 1);
    EXPECT_EQ(canvas.DrawShapeType(), 20);
    EXPECT_TRUE(canvas.Option("ShowConnectors").toBool());
    EXPECT_EQ(canvas.PolygonKind(), 3);
}

TEST_F(zlDrawClassTest, EditModeMinusOneStillLeavesTheCopyTool)
{
    std::vector<int32_t> modes;
    zlToolsClass::MainModeHook.Set([&](int32_t m) { modes.push_back(m); });
    const Shape s = Box(0, 0, 10, 10);
    s.Select();
    // Starting the copy tool on a selection switches the canvas to edit mode 6.
    Tools().IsStartCopyTools(true);
    ASSERT_TRUE(Tools().IsCopyMode);
    EXPECT_EQ(canvas.EditMode(), 6);
    // The copy tool's guide lines, drawn as the copy panel draws them.
    EXPECT_GT(Draw().InsertLine(&canvas, 40, -100, 40, 100, "CopyLine2", 255, 2), 0);
    EXPECT_GT(Draw().InsertLine(&canvas, -100, 30, 100, 30, "CopyLine1", 255, 2), 0);
    const int32_t id3 = Draw().InsertLine(&canvas, 5, 5, 40, 30, "CopyLine3", 65280, 1, 3);
    ASSERT_GT(id3, 0);
    const Shape line3 = canvas.Page().Shapes().ItemByID(id3);
    EXPECT_EQ(line3.Name(), "CopyLine3");
    EXPECT_EQ(line3.Line().Color(), 65280);
    EXPECT_EQ(line3.Line().DashStyle(), 1);
    EXPECT_EQ(line3.Line().Width(), 3.0);
    // The box plus three guide lines.
    EXPECT_EQ(canvas.Page().Shapes().Count(), 4);

    canvas.SetEditMode(-1);  // a text being edited in place
    canvas.SetDrawShapeType(3);
    // The copy tool is left, while in-place editing at mode -1 keeps the canvas mode, the shape
    // type and the unset connectors option.
    Draw().SetEditMode(4, 10000, 2);
    EXPECT_FALSE(Tools().IsCopyMode);
    EXPECT_EQ(canvas.EditMode(), -1);
    EXPECT_EQ(canvas.DrawShapeType(), 3);
    EXPECT_FALSE(canvas.Option("ShowConnectors").isValid());
    // Leaving the copy tool deletes its three lines.
    EXPECT_EQ(canvas.Page().Shapes().Count(), 1);  // the three lines are gone
    // The centre is kept in the guides' units (CoordMode 3, twips): 40 and
    // 30 mm.
    EXPECT_EQ(Tools().ToolState.SavedCentreX, 23);
    EXPECT_EQ(Tools().ToolState.SavedCentreY, 17);
    EXPECT_EQ(canvas.CoordMode(), 0);
    // The main mode hook is called twice, first with 3 and then with 0.
    EXPECT_EQ(modes, (std::vector<int32_t>{3, 0}));
}

TEST_F(zlDrawClassTest, NumberGreaterThanZero)
{
    // Strings may carry spaces around a number but nothing after it, so a unit suffix fails; an
    // empty string and a null variant fail too.
    const struct {
        QVariant value;
        bool result;
    } cases[] = {
        {QString("0"), false}, {QString("-3"), false}, {QString("abc"), false}, {QString(""), false},
        {QString("0.5"), true}, {QString(" 12 "), true}, {QString("5厘米"), false},
        {7, true}, {0.0, false}, {-1, false}, {QVariant(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        prompts->calls.clear();
        EXPECT_EQ(Draw().NumberGreaterThanZero(c.value), c.result);
        // Every rejection shows exactly one critical message with the program title, and
        // acceptance shows none.
        if (c.result) {
            EXPECT_TRUE(prompts->calls.empty());
        } else {
            ASSERT_EQ(prompts->calls.size(), 1u);
            EXPECT_EQ(prompts->calls[0].text, "必须输入有效的数字!");
            EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Critical);
            EXPECT_EQ(prompts->calls[0].title, "LumiquadCAD 2004");
        }
    }
}

TEST_F(zlDrawClassTest, SelectionExistsAndColour)
{
    const Shape s = Box(0, 0, 10, 10);
    // With nothing selected, the check fails and warns once; after selecting, it passes with no
    // further message.
    EXPECT_FALSE(Draw().SelectionExists());
    ASSERT_EQ(prompts->Messages(), QStringList{"请选择元件!"});
    EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Warning);
    EXPECT_EQ(prompts->calls[0].title, "LumiquadCAD 2004");
    s.Select();
    EXPECT_TRUE(Draw().SelectionExists());
    EXPECT_EQ(prompts->calls.size(), 1u);

    prompts->colorAnswers.push_back(0x00FF00);
    // SetColor returns the picked colour. The second call has no answer left, counts as cancelled
    // and returns the colour it was given.
    EXPECT_EQ(Draw().SetColor(255), 0x00FF00);
    EXPECT_EQ(Draw().SetColor(255), 255);  // cancelled
}

TEST_F(zlDrawClassTest, MousePositionToPage)
{
    canvas.SetZoom(200);
    canvas.SetCoordMode(3);
    canvas.Windows().SetScrollX(100);
    canvas.SetCoordMode(0);
    double x = 1500, y = 300;
    // At zoom 200 the window x is halved and the scroll of 100 added: 1500 / 2 + 100 = 850. For y,
    // 300 / 2 = 150 plus the vertical scroll, read in mode 0 and divided by 1.76389.
    ASSERT_TRUE(Draw().UnitsWindowToPage(&canvas, x, y));
    EXPECT_NEAR(x, 850, 1e-6);
    EXPECT_NEAR(y, 150 + canvas.Windows().ScrollY() / 1.76389, 0.01);
    // The coordinate mode is restored, and a null canvas fails.
    EXPECT_EQ(canvas.CoordMode(), 0);
    EXPECT_FALSE(Draw().UnitsWindowToPage(nullptr, x, y));
}

TEST_F(zlDrawClassTest, FocusRectangleErasesWithinOneDrag)
{
    std::vector<std::pair<QRect, QRect>> calls;
    // The hook gets the rectangle to erase and then the one to draw.
    zlDrawClass::FocusRectHook.Set([&](const QRect& e, const QRect& d) { calls.push_back({e, d}); });
    int32_t l = 0, t = 0, r = 100, b = 50;
    // The four values are converted in place, and left 0 becomes 18.
    ASSERT_TRUE(Draw().DrawFocus(&canvas, l, t, r, b));
    const QRect first(QPoint(l, t), QPoint(r, b));
    EXPECT_EQ(l, 18);  // 0 page units at the view's edge
    int32_t l2 = 0, t2 = 0, r2 = 200, b2 = 80;
    ASSERT_TRUE(Draw().DrawFocus(&canvas, l2, t2, r2, b2));
    int32_t l3 = 10, t3 = 0, r3 = 20, b3 = 20;
    ASSERT_TRUE(Draw().DrawFocus(&canvas, l3, t3, r3, b3));
    ASSERT_EQ(calls.size(), 3u);
    // The first call erases an empty rectangle and the next erases the one drawn before it. The
    // third call, with a different left edge, starts again from an empty erase.
    EXPECT_EQ(calls[0].first, QRect(QPoint(0, 0), QPoint(0, 0)));
    EXPECT_EQ(calls[1].first, first);
    EXPECT_EQ(calls[2].first, QRect(QPoint(0, 0), QPoint(0, 0)));  // a new drag
    EXPECT_EQ(calls[2].second, QRect(QPoint(l3, t3), QPoint(r3, b3)));
}

TEST_F(zlDrawClassTest, ObjectsHooksAndRelease)
{
    EXPECT_EQ(CanvasControl(), &canvas);
    EXPECT_EQ(zlGroupingClass::MainCanvasHook(), &canvas);
    const Shape s = Box(1, 2, 30, 40);
    const int32_t id = s.ID();
    // ChkYjExist is true for the box's ID, but not for 0 or for the ID one past it.
    EXPECT_TRUE(Tools().ChkYjExist(id));
    EXPECT_FALSE(Tools().ChkYjExist(0));
    EXPECT_FALSE(Tools().ChkYjExist(id + 1));

    // The project file reaches this canvas.
    const std::optional<QByteArray> doc = zlFilesClass::SaveDocumentHook();
    ASSERT_TRUE(doc.has_value());
    zlFilesClass::DeleteAllShapesHook();
    EXPECT_EQ(CanvasShapes().Count(), 0);
    EXPECT_TRUE(zlFilesClass::LoadDocumentHook(*doc));
    EXPECT_TRUE(CanvasShapes().ItemByID(id).IsValid());
    EXPECT_FALSE(zlFilesClass::LoadDocumentHook(QByteArray("not a drawing")));
    // Files reports a change when Draw has one, and InitChange clears Draw's flag.
    Draw().isChange = true;
    EXPECT_TRUE(Files().isChange());
    Files().InitChange();
    EXPECT_FALSE(Draw().isChange);

    // A new session has no main canvas until its objects are made again.
    Session::Reset();
    EXPECT_EQ(zlGroupingClass::MainCanvasHook(), nullptr);
    EXPECT_FALSE(zlFilesClass::SaveDocumentHook().has_value());
    Draw().CreateObjects(&canvas);
    EXPECT_EQ(zlGroupingClass::MainCanvasHook(), &canvas);

    MainData().IdTable.ReDim(0, 5);
    CurrentZu() = 3;
    // Kept as a pointer because FreeObjects removes the zlDrawClass from the session, as checked
    // below.
    zlDrawClass* before = &Draw();
    // Releasing drops the canvas binding, the session's Draw and Tools objects, the ID table and
    // the current group, but not the drawing on the canvas itself.
    before->FreeObjects();
    EXPECT_EQ(CanvasControl(), nullptr);
    EXPECT_EQ(CanvasShapes().Count(), 0);
    EXPECT_EQ(Session::Current().Find<zlDrawClass>(), nullptr);
    EXPECT_EQ(Session::Current().Find<zlToolsClass>(), nullptr);
    EXPECT_FALSE(MainData().IdTable.IsDimensioned());
    EXPECT_EQ(CurrentZu(), 0);
    EXPECT_EQ(zlGroupingClass::MainCanvasHook(), nullptr);
    EXPECT_EQ(canvas.Page().Shapes().Count(), 1);  // the drawing itself stays
}

// ---- geometry

TEST_F(zlDrawClassTest, AnchorsOnATurnedBox)
{
    const Shape s = Box(10, 20, 110, 80, 30);
    // The nine anchors run over the columns X1, centre, X2, each with rows Y1, middle, Y2. Each is
    // turned by 30 about (60, 50) with x' = dx cos + dy sin and y' = dy cos - dx sin. Anchor 1 at
    // (10, 20) gives 60 - 43.3 - 15 = 1.7, so 2, and 50 + 25 - 26.0 = 49.0, so 49.
    const int32_t want[9][2] = {{2, 49},  {17, 75}, {32, 101}, {45, 24}, {60, 50},
                                {75, 76}, {88, -1}, {103, 25}, {118, 51}};
    for (int32_t t = 1; t <= 9; ++t) {
        SCOPED_TRACE(t);
        int32_t x = 0, y = 0;
        ASSERT_TRUE(Draw().GetStratPoint(s, x, y, t));
        EXPECT_EQ(x, want[t - 1][0]);
        EXPECT_EQ(y, want[t - 1][1]);
    }
    // Outside the table the caller's point is turned.
    const Shape q = Box(10, 20, 110, 80, 90);
    // Types 0 and 10 turn the given (70, 50) by 90 about (60, 50): the offset (10, 0) becomes (0,
    // -10), giving (60, 40).
    for (const int32_t t : {0, 10}) {
        int32_t x = 70, y = 50;
        ASSERT_TRUE(Draw().GetStratPoint(q, x, y, t));
        EXPECT_EQ(x, 60);
        EXPECT_EQ(y, 40);
    }
}

TEST_F(zlDrawClassTest, MirroredBox)
{
    const Shape s = Box(110, 80, 10, 20);
    // Width is X2 - X1 and goes negative when the ends are given right to left.
    EXPECT_EQ(s.Width(), -100.0);
    // Sides 1 to 6 are left, right, top, bottom, centre x and centre y, taken by value whatever
    // the order of the ends; side 7 gives 0.
    const int32_t sides[7] = {0, 10, 110, 20, 80, 60, 50};
    for (int32_t side = 1; side <= 6; ++side)
        EXPECT_EQ(Draw().GetSnpSide(s, side), sides[side]) << side;
    EXPECT_EQ(Draw().GetSnpSide(s, 7), 0);
    // Anchors follow the ends as given, so anchor 1 is (X1, Y1) = (110, 80) and anchor 9 is (X2,
    // Y2).
    const int32_t want[9][2] = {{110, 80}, {110, 50}, {110, 20}, {60, 80}, {60, 50},
                                {60, 20},  {10, 80},  {10, 50},  {10, 20}};
    for (int32_t t = 1; t <= 9; ++t) {
        int32_t x = 0, y = 0;
        ASSERT_TRUE(Draw().GetStratPoint(s, x, y, t));
        EXPECT_EQ(x, want[t - 1][0]) << t;
        EXPECT_EQ(y, want[t - 1][1]) << t;
    }
    // A new size about the centre keeps the mirroring.
    int32_t w = 40, h = 20;
    // About the centre (60, 50), width 40 puts X1 at 80 and X2 at 40, so X1 stays above X2; height
    // 20 gives 60 and 40.
    ASSERT_TRUE(Draw().ChangeShapeSizeForCenter(s, w, h));
    EXPECT_EQ(s.X1(), 80.0);
    EXPECT_EQ(s.X2(), 40.0);
    EXPECT_EQ(s.Y1(), 60.0);
    EXPECT_EQ(s.Y2(), 40.0);
    // Halves go to the canvas as they are; a negative width collapses.
    w = -5;
    h = 41;
    // Width -5 is written back as 0, so both x ends fall on 60; height 41 halves to 20.5 without
    // rounding.
    ASSERT_TRUE(Draw().ChangeShapeSizeForCenter(s, w, h));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(s.X1(), 60.0);
    EXPECT_EQ(s.X2(), 60.0);
    EXPECT_EQ(s.Y1(), 70.5);
    EXPECT_EQ(s.Y2(), 29.5);
}

TEST_F(zlDrawClassTest, SidesAndMoves)
{
    const Shape s = Box(10, 0, 15, 7);
    EXPECT_EQ(Draw().GetSnpSide(s, 5), 12);  // 12.5 to even
    EXPECT_EQ(Draw().GetSnpSide(s, 6), 4);   // 3.5 to even
    // Side 2 at 100 moves the box so its right edge, 15, lands on 100: X1 goes from 10 to 95 and y
    // is unchanged.
    ASSERT_TRUE(Draw().SetSnpSide(s, 2, 100));
    EXPECT_EQ(s.X1(), 95.0);
    EXPECT_EQ(s.Y1(), 0.0);
    // Side 3 moves the top to 50 and leaves x alone; side 9 is refused.
    ASSERT_TRUE(Draw().SetSnpSide(s, 3, 50));
    EXPECT_EQ(s.Y1(), 50.0);
    EXPECT_EQ(s.X1(), 95.0);
    EXPECT_FALSE(Draw().SetSnpSide(s, 9, 0));
    int32_t cx = 0, cy = 0;
    // The box now spans 95 to 100 by 50 to 57.
    EXPECT_EQ(Draw().GetSnpCenterForOneSelect(s, cx, cy), 1);
    EXPECT_EQ(cx, 98);  // 97.5 to even
    EXPECT_EQ(cy, 54);  // 53.5 to even
}

TEST_F(zlDrawClassTest, MissingShapeReportsFailure)
{
    const Shape missing = canvas.Page().Shapes().ItemByID(999);
    bool ok = true;
    // The optional flag reports a failure that the 0 alone could not.
    EXPECT_EQ(Draw().GetSnpSide(missing, 1, &ok), 0);
    EXPECT_FALSE(ok);
    int32_t x = 5, y = 6, w = 1, h = 1;
    EXPECT_EQ(Draw().GetSnpCenterForOneSelect(missing, x, y), 0);
    EXPECT_FALSE(Draw().GetStratPoint(missing, x, y, 1));
    EXPECT_FALSE(Draw().GetShapePointXY(missing, 1, x, y));
    EXPECT_FALSE(Draw().ChangeShapeSizeForCenter(missing, w, h));
    EXPECT_FALSE(Draw().SetSnpSide(missing, 1, 0));
    // Failing calls leave their outputs alone.
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    // A null canvas gives -1, and an empty selection gives a centre result of 0.
    EXPECT_EQ(Draw().InsertLine(nullptr, 0, 0, 1, 1, "x", 0), -1);
    EXPECT_EQ(Draw().GetSnpCenter(&canvas, canvas.Page().Selection().ShapeRange(), x, y), 0);
}

TEST_F(zlDrawClassTest, RangeCentreInTwips)
{
    const Shape a = Box(0, 0, 17.6389, 17.6389);
    const Shape b = Box(17.6389, 17.6389, 35.2778, 52.9167);
    a.Select();
    b.AddToSelection();
    int32_t x = 0, y = 0;
    // The two boxes together span 0 to 35.2778 by 0 to 52.9167, centre (17.6389, 26.4583). Divided
    // by 1.76389 that gives (10, 15), and the coordinate mode is restored afterwards.
    ASSERT_EQ(Draw().GetSnpCenter(&canvas, canvas.Page().Selection().ShapeRange(), x, y), 1);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 15);
    EXPECT_EQ(canvas.CoordMode(), 0);
}

TEST(zlDrawClassGeometry, LimitMouseForShift)
{
    const struct {
        int32_t x, y, wx, wy;
    } cases[] = {
        {30, 10, 30, 0},   {10, 30, 0, 30},   {20, 10, 10, 10}, {-20, 10, -10, 10},
        {20, -10, 10, -10}, {5, 0, 5, 0},     {0, 5, 0, 5},     {21, 10, 21, 0},
        {10, 20, 20, 20},  // a ratio of exactly 2 goes to the diagonal
    };
    // A ratio above 2 snaps to the axis, so (21, 10) becomes (21, 0). Otherwise the point goes to
    // the diagonal, which keeps the size of dy and gives dx that size with its own sign. So (20,
    // 10) becomes (10, 10) and (10, 20) becomes (20, 20).
    for (const auto& c : cases) {
        int32_t x = c.x + 100, y = c.y + 200;
        zlDrawClass::LimitMouseForShift(100, 200, x, y);
        EXPECT_EQ(x - 100, c.wx) << c.x << "," << c.y;
        EXPECT_EQ(y - 200, c.wy) << c.x << "," << c.y;
    }
}

TEST(zlDrawClassGeometry, PivotingPoint)
{
    int32_t x = 10, y = 0;
    // Turning about the pivot uses x' = dx cos + dy sin and y' = dy cos - dx sin, so (10, 0) by 90
    // goes to (0, -10).
    EXPECT_TRUE(zlDrawClass::GetPivotingPoint(x, y, 0, 0, 90));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, -10);
    x = 10;
    y = 0;
    EXPECT_TRUE(zlDrawClass::GetPivotingPoint(x, y, 0, 0, 0));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 0);
    x = 3;
    y = 4;
    // A point on the pivot is refused and left as it is.
    EXPECT_FALSE(zlDrawClass::GetPivotingPoint(x, y, 3, 4, 45));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    x = 1;
    y = 0;
    EXPECT_TRUE(zlDrawClass::GetPivotingPoint(x, y, 0, 0, 30));  // 0.866, -0.5
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);  // -0.5 to even
}

TEST_F(zlDrawClassTest, OutlinePointsOfATurnedPolyline)
{
    // Vertex coordinates run from 0 to 65536 across the box, which here is 10 to 110 by 20 to 80.
    const std::vector<int32_t> xs{0, 32768, 65536, 21845};
    const std::vector<int32_t> ys{0, 65536, 0, 10000};
    const Shape s = canvas.Page().Shapes().AddPolyline(10, 20, 110, 80, xs, ys, false);
    ASSERT_TRUE(s.IsValid());
    ASSERT_EQ(s.Vertices().Count(), 4);
    s.SetRotation(30);
    // The first three vertices fall on (10, 20), (60, 80) and (110, 20), so they match anchors 1,
    // 6 and 7 of the turned box. Vertex 4 maps to (43.3, 29.2) and turns to (35.2, 40.3), giving
    // (35, 40).
    const int32_t want[4][2] = {{2, 49}, {75, 76}, {88, -1}, {35, 40}};
    DynArray<zlVerticesClass> cached;
    ASSERT_TRUE(ShapeBox::ReadVertices(s, cached));
    const std::optional<ShapeBox> box = ShapeBox::Of(s);
    ASSERT_TRUE(box.has_value());
    for (int32_t i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        int32_t x = 0, y = 0;
        ASSERT_TRUE(Draw().GetShapePointXY(s, i, x, y));
        EXPECT_EQ(x, want[i - 1][0]);
        EXPECT_EQ(y, want[i - 1][1]);
        int32_t cx = 0, cy = 0;
        // The static overload, given the box and the cached vertices, must give the same points as
        // the shape-based call.
        ASSERT_TRUE(zlDrawClass::GetShapePointXY(*box, cached(i).X, cached(i).Y, cx, cy));
        EXPECT_EQ(cx, x);
        EXPECT_EQ(cy, y);
    }
    int32_t x = 7, y = 8;
    // Indices outside 1 to 4 fail and leave the outputs untouched.
    EXPECT_FALSE(Draw().GetShapePointXY(s, 0, x, y));
    EXPECT_FALSE(Draw().GetShapePointXY(s, 5, x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}

TEST(zlDrawClassGeometry, SubContours)
{
    // A piece closes when a later point equals its first point. The next piece starts after the
    // closing point and any repeats of it, so in ABCAAADEFD the second piece runs from item 7 to
    // 10.
    const struct {
        const char* points;
        int32_t count;
        int32_t item;
        int32_t result, st, ed;
    } cases[] = {
        {"ABCADEFD", 2, 1, 1, 1, 4},
        {"ABCADEFD", 2, 2, 1, 5, 8},
        {"ABCADEFD", 2, 3, 1, 5, 8},     // past the last piece: the last closed one
        {"ABC", 1, 1, 0, 1, 1},          // no piece closes
        {"AABCA", 1, 1, 1, 1, 2},        // the first two points already close a piece
        {"ABCAAADEFD", 2, 2, 1, 7, 10},  // repeats of a closing point are skipped
        {"ABCADE", 1, 2, 0, 5, 4},       // the last piece never closes
        {"A", 0, 1, 0, -1, -1},
        {"", 0, 1, 0, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.points) + " item " + std::to_string(c.item));
        const DynArray<zlVerticesClass> v = Points(c.points);
        EXPECT_EQ(zlDrawClass::GetSnpInsideCount(v), c.count);
        int32_t st = -1, ed = -1;
        // An item past the last piece returns the last closed one. With no closed piece the result
        // is 0 and st and ed are set as listed, while fewer than two points leave them untouched.
        EXPECT_EQ(zlDrawClass::GetSnpInsideVertices(v, c.item, st, ed), c.result);
        EXPECT_EQ(st, c.st);
        EXPECT_EQ(ed, c.ed);
    }
    // An undimensioned array counts no pieces.
    EXPECT_EQ(zlDrawClass::GetSnpInsideCount(DynArray<zlVerticesClass>()), 0);
}

}  // namespace
