// The copy tool on a real canvas without a window: the four kinds of step
// on a small rectangle (positions, sizes, turns after one and three steps),
// the numbering of the copies, move only, the steps that are refused and
// what they say, the guides (never saved with a project), and each step as
// one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/formats/CanvasClipboard.h"
#include "canvas/formats/DocumentFile.h"
#include "core/MainCanvasObjects.h"
#include "core/MainData.h"
#include "core/zlDrawClass.h"
#include "core/zlFilesClass.h"
#include "core/zlGroupingClass.h"
#include "core/zlToolsClass.h"
#include "foundation/ScriptedPrompts.h"
#include "tools/CopyTool.h"

namespace {

using Outcome = CopyTool::Outcome;

class CopyToolTest : public testing::Test {
protected:
    void SetUp() override
    {
        Session::Reset();
        Session::CollectRetired();
        prompts->calls.clear();
        canvas.Page().Shapes().DeleteAll();
        canvas.SetEditMode(1);
        Draw().CreateObjects(&canvas);
        Draw().SetEnvironment();
        InstallCopyToolHooks();
        InstallDrawHooks();
        // The main window's modes as far as the tool sees them: 0 selects.
        zlToolsClass::MainModeHook.Set([this](int32_t m) {
            modes.push_back(m);
            if (m == 0)
                canvas.SetEditMode(1);
        });
        // The rectangle 100 x 30 units with its centre at (400, 100), filed
        // as lamp 7 of group 3; the guides' units (CoordMode 3) throughout.
        canvas.SetCoordMode(3);
        source = canvas.Page().Shapes().AddShape(ShapeTypes::kRectangle, 350, 85, 450, 115).ID();
        Grouping().ReMakNameTab(canvas.Page().Shapes());
        Grouping().Add(source, 3, 7);
        canvas.Page().Shapes().ItemByID(source).Select();
    }
    void TearDown() override
    {
        zlToolsClass::MainModeHook.Clear();
        zlToolsClass::ShowCopyPointHook.Clear();
        zlGroupingClass::MainCanvasHook.Clear();
        zlFilesClass::SaveDocumentHook.Clear();
        zlFilesClass::LoadDocumentHook.Clear();
        zlFilesClass::DeleteAllShapesHook.Clear();
        zlFilesClass::DrawChangeFlag.Clear();
        Session::Reset();
        Session::CollectRetired();
    }

    // Copy mode on with the centre placed at (x, y), as a press does.
    void PlaceCentre(int32_t x, int32_t y)
    {
        Tools().IsStartCopyTools(true);
        ASSERT_TRUE(Tools().IsCopyMode);
        CopyTool::ShowCopyPoint(x, y, false, 0);
    }
    Shape Selected(int i = 1) { return canvas.Page().Selection().ShapeRange().Item(i); }
    // Shapes of the drawing, the guides not counted.
    int DrawnCount() const
    {
        int n = 0;
        for (const ShapePtr& s : canvas.Document().Shapes())
            n += zlToolsClass::IsCopyGuide(s->name) ? 0 : 1;
        return n;
    }
    static void ExpectLine(const Shape& l, double x1, double y1, double x2, double y2)
    {
        ASSERT_TRUE(l.IsValid());
        EXPECT_NEAR(l.X1(), x1, 1e-9);
        EXPECT_NEAR(l.Y1(), y1, 1e-9);
        EXPECT_NEAR(l.X2(), x2, 1e-9);
        EXPECT_NEAR(l.Y2(), y2, 1e-9);
    }
    double CentreX(const Shape& s) const { return (s.X1() + s.X2()) / 2.0; }
    double CentreY(const Shape& s) const { return (s.Y1() + s.Y2()) / 2.0; }

    Canvas canvas;
    ScriptedPromptsGuard prompts;
    int32_t source = 0;
    std::vector<int32_t> modes;
};

TEST_F(CopyToolTest, FourKindsAfterOneAndThreeSteps)
{
    const double pi = std::acos(-1.0);
    const double c5 = std::cos(5 * pi / 180), s5 = std::sin(5 * pi / 180);
    const double c15 = std::cos(15 * pi / 180), s15 = std::sin(15 * pi / 180);
    const struct {
        int32_t kind;
        const char* space;
        bool reduce, dbl;
        int steps;
        double x, y, w, h, rotation;
    } cases[] = {
        // Toward the centre (100, 100), 300 units away: s = 10 is a third
        // of the way; the next steps take half, then all of what is left.
        {0, "10", false, false, 1, 300, 100, 100, 30, 0},
        {0, "10", false, false, 3, 100, 100, 100, 30, 0},
        {0, "10", true, false, 1, 300, 100, 67, 20, 0},
        {0, "10", true, false, 3, 100, 100, 0, 0, 0},  // 67 x 20, 34 x 10, 0 x 0
        {0, "20abc", false, false, 1, 200, 100, 100, 30, 0},
        // Turned about the centre; a positive angle turns up on screen.
        {1, "10", false, false, 1, 100 + 300 * c5, 100 - 300 * s5, 100, 30, 5},
        {1, "10", true, false, 1, 100 + 300 * c5, 100 - 300 * s5, 100, 30, 5},
        {1, "10", false, false, 3, 100 + 300 * c15, 100 - 300 * s15, 100, 30, 15},
        {2, "10", false, false, 1, 100 + 300 * c5, 100 + 300 * s5, 100, 30, 355},
        {2, "10", false, false, 3, 100 + 300 * c15, 100 + 300 * s15, 100, 30, 345},
        // Concentric: 20 x s off each size, or the width and the
        // proportions kept.
        {3, "1", false, false, 1, 400, 100, 80, 10, 0},
        {3, "1", false, true, 1, 400, 100, 80, 24, 0},
        {3, "0.4", false, false, 3, 400, 100, 76, 6, 0},
        {3, "0.5", false, true, 3, 400, 100, 70, 21, 0},
        {3, "1", true, false, 1, 400, 100, 80, 10, 0},  // step reduce is not for kind 3
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << k.kind << " s " << k.space << " reduce " << k.reduce
                                        << " dbl " << k.dbl << " steps " << k.steps);
        TearDown();
        SetUp();
        PlaceCentre(100, 100);
        CopySettings settings;
        settings.CopySpace = QString::fromLatin1(k.space);
        settings.StepReduce = k.reduce;
        settings.DBL = k.dbl;
        for (int i = 0; i < k.steps; ++i)
            ASSERT_EQ(CopyTool::StartAutoCopy(k.kind, settings), Outcome::Made);
        EXPECT_EQ(DrawnCount(), 1 + k.steps);
        const Shape last = Selected();
        EXPECT_NEAR(CentreX(last), k.x, 1e-6);
        EXPECT_NEAR(CentreY(last), k.y, 1e-6);
        EXPECT_NEAR(std::abs(last.Width()), k.w, 1e-6);
        EXPECT_NEAR(std::abs(last.Height()), k.h, 1e-6);
        EXPECT_NEAR(last.Rotation(), k.rotation, 1e-6);
        // The source is where it was; the guides' base line starts at the
        // last copy's anchor.
        const Shape first = canvas.Page().Shapes().ItemByID(source);
        EXPECT_NEAR(CentreX(first), 400, 1e-6);
        EXPECT_NEAR(first.Width(), 100, 1e-6);
        EXPECT_EQ(Tools().AnchorX, std::lround(CentreX(last)));
        EXPECT_TRUE(prompts->Messages().empty());
        EXPECT_EQ(canvas.CoordMode(), 3);
        EXPECT_TRUE(canvas.Redraw());
    }
}

// Sizes and places whose exact value is a half, worked out by hand, go to
// the even neighbour although the canvas reads its twips back with noise
// (100 x 25 reads as 99.999999999999986 x 25.000000000000004).
TEST_F(CopyToolTest, HalfWaySizesRoundToEven)
{
    const struct {
        const char* name;
        double y2;         // the element spans x 350..450, y 85..y2
        int32_t kind;
        const char* space;
        bool reduce, dbl;
        int32_t cx, cy;    // the centre placed (kinds 0 to 2)
        const char* roto;
        double w, h;       // the copy's size
        int32_t ax, ay;    // the anchor (its centre) the guides end at
    } cases[] = {
        // Concentric, proportions kept: 25 x 90 / 100 = 22.5, 35 x 90 / 100 = 31.5.
        {"shrink 25", 110, 3, "0.5", false, true, 0, 0, "5", 90, 22, 400, 98},
        {"shrink 35", 120, 3, "0.5", false, true, 0, 0, "5", 90, 32, 400, 102},
        // Concentric by 0.5 on each size: 99.5 and 24.5.
        {"shrink by a half", 110, 3, "0.025", false, false, 0, 0, "5", 100, 24, 400, 98},
        // A step of 100 toward a centre 200 away halves the size: 12.5,
        // 13.5; the centre 97.5 is placed at 98, 102.5 at 102.
        {"step 25", 110, 0, "10", true, false, 200, 98, "5", 50, 12, 300, 98},
        {"step 27", 112, 0, "10", true, false, 200, 98, "5", 50, 14, 300, 98},
        {"step 35", 120, 0, "10", true, false, 200, 102, "5", 50, 18, 300, 102},
        // Turned half a turn about (400, 0): the centre 97.5 comes to -97.5.
        {"turned", 110, 1, "10", false, false, 400, 0, "180", 100, 25, 400, -98},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TearDown();
        SetUp();
        const Shape e = canvas.Page().Shapes().ItemByID(source);
        e.SetY2(k.y2);
        if (k.kind != 3)
            PlaceCentre(k.cx, k.cy);
        CopySettings settings;
        settings.CopySpace = QString::fromLatin1(k.space);
        settings.CopyRoto = QString::fromLatin1(k.roto);
        settings.StepReduce = k.reduce;
        settings.DBL = k.dbl;
        ASSERT_EQ(CopyTool::StartAutoCopy(k.kind, settings), Outcome::Made);
        const Shape copy = Selected();
        EXPECT_NEAR(std::abs(copy.Width()), k.w, 1e-9);
        EXPECT_NEAR(std::abs(copy.Height()), k.h, 1e-9);
        if (k.kind != 3) {
            EXPECT_EQ(Tools().AnchorX, k.ax);
            EXPECT_EQ(Tools().AnchorY, k.ay);
        }
    }
}

TEST_F(CopyToolTest, AngleIsRoundedHalfToEven)
{
    PlaceCentre(100, 100);
    CopySettings settings;
    settings.CopyRoto = QStringLiteral("2.5");
    ASSERT_EQ(CopyTool::StartAutoCopy(1, settings), Outcome::Made);
    EXPECT_NEAR(Selected().Rotation(), 2, 1e-9);
    settings.CopyRoto = QStringLiteral("3.5");
    ASSERT_EQ(CopyTool::StartAutoCopy(2, settings), Outcome::Made);
    EXPECT_NEAR(Selected().Rotation(), 358, 1e-9);
}

TEST_F(CopyToolTest, CopiesTakeTheNextNumberOfTheirSourcesGroup)
{
    // A second element without a group and a third on the last number.
    const Shapes shapes = canvas.Page().Shapes();
    const int32_t loose = shapes.AddShape(ShapeTypes::kRectangle, 350, 285, 450, 315).ID();
    const int32_t full = shapes.AddShape(ShapeTypes::kRectangle, 350, 485, 450, 515).ID();
    Grouping().Add(full, 5, 500);
    canvas.Page().Selection().Clear();
    for (int32_t id : {source, loose, full})
        shapes.ItemByID(id).AddToSelection();
    CopySettings settings;
    settings.CopySpace = QStringLiteral("1");
    ASSERT_EQ(CopyTool::StartAutoCopy(3, settings), Outcome::Made);  // no centre needed

    const std::vector<int32_t> copies = canvas.Page().Selection().ShapeRange().IDs();
    ASSERT_EQ(copies.size(), 3u);
    zlGroupingClass& g = Grouping();
    EXPECT_EQ(g.GetZuForID(copies[0]), 3);
    EXPECT_EQ(g.GetHaoForID(copies[0]), 8);
    // The element without a group becomes lamp 1 of the first empty group.
    EXPECT_EQ(g.GetZuForID(loose), 1);
    EXPECT_EQ(g.GetHaoForID(loose), 1);
    EXPECT_EQ(g.Defzu, 1);
    EXPECT_EQ(g.GetZuForID(copies[1]), 1);
    EXPECT_EQ(g.GetHaoForID(copies[1]), 2);
    // No number 501: the copy is made without a group.
    EXPECT_TRUE(shapes.ItemByID(copies[2]).IsValid());
    EXPECT_EQ(g.GetZuForID(copies[2]), 0);
    EXPECT_EQ(Tools().ToolState.CopyIds, copies);
    // The last element copied is on the clipboard.
    const std::vector<ShapePtr> clip = CanvasClipboard::Instance().Get();
    ASSERT_EQ(clip.size(), 1u);
    EXPECT_EQ(clip[0]->id, full);
}

TEST_F(CopyToolTest, MoveOnlyChangesTheSelectionItself)
{
    CopySettings settings;
    settings.IsOnlyMove = true;
    settings.CopySpace = QStringLiteral("1");
    ASSERT_EQ(CopyTool::StartAutoCopy(3, settings), Outcome::Made);
    EXPECT_EQ(DrawnCount(), 1);
    Shape s = canvas.Page().Shapes().ItemByID(source);
    EXPECT_NEAR(s.Width(), 80, 1e-9);
    EXPECT_NEAR(s.Height(), 10, 1e-9);
    EXPECT_EQ(Grouping().GetZuForID(source), 3);
    EXPECT_EQ(Grouping().GetHaoForID(source), 7);

    // Too small for another step: the user's element stays, nothing goes.
    ASSERT_EQ(CopyTool::StartAutoCopy(3, settings), Outcome::Made);
    s = canvas.Page().Shapes().ItemByID(source);
    ASSERT_TRUE(s.IsValid());
    EXPECT_NEAR(s.Width(), 80, 1e-9);
    EXPECT_NEAR(s.Height(), 10, 1e-9);
    EXPECT_EQ(MainData().IdTable(source).InUse, -1);

    // Toward the centre and turned: the element itself moves.
    PlaceCentre(100, 100);
    ASSERT_EQ(CopyTool::StartAutoCopy(0, settings), Outcome::Made);  // 10 units
    EXPECT_NEAR(CentreX(canvas.Page().Shapes().ItemByID(source)), 390, 1e-6);
    settings.CopyRoto = QStringLiteral("90");
    ASSERT_EQ(CopyTool::StartAutoCopy(1, settings), Outcome::Made);
    EXPECT_NEAR(CentreY(canvas.Page().Shapes().ItemByID(source)), 100 - 290, 1e-6);
    EXPECT_EQ(DrawnCount(), 1);
}

TEST_F(CopyToolTest, DroppedConcentricCopyLeavesNoEntry)
{
    CopySettings settings;
    settings.CopySpace = QStringLiteral("2");  // 40 off a height of 30
    ASSERT_EQ(CopyTool::StartAutoCopy(3, settings), Outcome::Made);
    EXPECT_EQ(DrawnCount(), 1);
    ASSERT_EQ(Tools().ToolState.CopyIds.size(), 1u);
    const int32_t dropped = Tools().ToolState.CopyIds[0];
    EXPECT_NE(dropped, source);
    EXPECT_FALSE(canvas.Page().Shapes().ItemByID(dropped).IsValid());
    EXPECT_EQ(MainData().IdTable(dropped).InUse, 0);
    const IdList& lamp8 = MainData().ZuHaoIds(3, 8);
    for (int32_t i = 1; i <= lamp8.Ids.UBound(); ++i)
        EXPECT_NE(lamp8.Ids(i), dropped);
    EXPECT_TRUE(prompts->Messages().empty());
}

TEST_F(CopyToolTest, RefusedStepsSayWhy)
{
    const struct {
        int32_t kind;
        const char* space;
        bool dbl;
        bool centre;       // a centre placed first
        int32_t cx;        // its x (the anchor is at 400, 100)
        Outcome outcome;
        QString message;   // empty: silent
    } cases[] = {
        {0, "10", false, true, 400, Outcome::Refused, CopyTool::AnchorOnCentreText()},
        {0, "0", false, true, 400, Outcome::Refused, CopyTool::AnchorOnCentreText()},
        {0, "40", false, true, 100, Outcome::PastCentre, QString()},  // 400 past 300
        {0, "1e300", false, true, 100, Outcome::PastCentre, QString()},
        {0, "-1e300", false, true, 100, Outcome::Refused, CopyTool::OutOfRangeText()},
        {1, "10", false, false, 0, Outcome::NoCentre, CopyTool::NoCentreText()},
        {3, "0", true, false, 0, Outcome::Refused, CopyTool::StepNotPositiveText()},
        {3, "-2", true, false, 0, Outcome::Refused, CopyTool::StepNotPositiveText()},
        {3, "1e308", false, false, 0, Outcome::Refused, CopyTool::OutOfRangeText()},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << k.kind << " s " << k.space << " dbl " << k.dbl);
        TearDown();
        SetUp();
        if (k.centre)
            PlaceCentre(k.cx, 100);
        CopySettings settings;
        settings.CopySpace = QString::fromLatin1(k.space);
        settings.DBL = k.dbl;
        EXPECT_EQ(CopyTool::StartAutoCopy(k.kind, settings), k.outcome);
        EXPECT_EQ(DrawnCount(), 1);
        if (k.message.isEmpty()) {
            EXPECT_TRUE(prompts->Messages().empty());
        } else {
            EXPECT_EQ(prompts->Messages(), QStringList{k.message});
        }
        EXPECT_EQ(canvas.CoordMode(), 3);
        EXPECT_TRUE(canvas.Redraw());
    }

    // A zero width with proportional shrinking.
    TearDown();
    SetUp();
    const int32_t line = canvas.Page().Shapes().AddLine(500, 0, 500, 300).ID();
    canvas.Page().Shapes().ItemByID(line).Select();
    CopySettings settings;
    settings.DBL = true;
    EXPECT_EQ(CopyTool::StartAutoCopy(3, settings), Outcome::Refused);
    EXPECT_EQ(prompts->Messages(), QStringList{CopyTool::ZeroWidthText()});

    // Nothing selected: copy mode goes off; kind 3 says nothing.
    TearDown();
    SetUp();
    PlaceCentre(100, 100);
    canvas.Page().Selection().Clear();
    EXPECT_EQ(CopyTool::StartAutoCopy(3, settings), Outcome::NoSelection);
    EXPECT_FALSE(Tools().IsCopyMode);
    EXPECT_TRUE(prompts->Messages().empty());
    EXPECT_EQ(CopyTool::StartAutoCopy(0, settings), Outcome::NoSelection);
    EXPECT_EQ(prompts->Messages(), QStringList{CopyTool::NoSelectionText()});
}

TEST_F(CopyToolTest, OutsideCopyModeAStepAsksForACentreAndSwitchesItOn)
{
    EXPECT_EQ(CopyTool::StartAutoCopy(0, CopySettings{}), Outcome::NoCentre);
    EXPECT_EQ(prompts->Messages(), QStringList{CopyTool::NoCentreText()});
    EXPECT_TRUE(Tools().IsCopyMode);
    EXPECT_EQ(canvas.EditMode(), 6);
    // Copy mode is on but no centre was placed yet.
    EXPECT_EQ(CopyTool::StartAutoCopy(2, CopySettings{}), Outcome::NoCentre);
    EXPECT_EQ(DrawnCount(), 1);
}

TEST_F(CopyToolTest, GuidesFollowThePointAndComeBackAtTheLastPoint)
{
    Tools().StartP = 1;  // the top left corner
    PlaceCentre(100, 100);
    const Shapes shapes = canvas.Page().Shapes();
    const Shape l1 = shapes.Item(QStringLiteral("CopyLine1"));
    const Shape l2 = shapes.Item(QStringLiteral("CopyLine2"));
    const Shape l3 = shapes.Item(QStringLiteral("CopyLine3"));
    ExpectLine(l1, 20, 100, 180, 100);
    ExpectLine(l2, 100, 20, 100, 180);
    ExpectLine(l3, 350, 85, 100, 100);
    EXPECT_EQ(l1.Line().Color(), 65280);
    EXPECT_EQ(l3.Line().Color(), 16777215);
    EXPECT_EQ(l3.Line().DashStyle(), 2);
    EXPECT_EQ(l3.Line().Width(), 0.0);
    // Never filed.
    EXPECT_EQ(Grouping().GetZuForID(l1.ID()), 0);

    // A drag with Shift held keeps the point level with the anchor.
    CopyTool::ShowCopyPoint(150, 95, false, 1);
    EXPECT_NEAR(shapes.Item(QStringLiteral("CopyLine1")).Y1(), 85.0, 1e-9);
    EXPECT_EQ(shapes.Count(), 4);

    // Off: the guides go, the centre is remembered; on: they come back.
    Tools().IsStartCopyTools(false);
    EXPECT_EQ(shapes.Count(), 1);
    EXPECT_EQ(Tools().ToolState.SavedCentreX, 150);
    EXPECT_EQ(Tools().ToolState.SavedCentreY, 85);
    EXPECT_EQ(canvas.EditMode(), 1);
    Tools().IsStartCopyTools(true);
    EXPECT_EQ(shapes.Count(), 4);
    EXPECT_NEAR(shapes.Item(QStringLiteral("CopyLine2")).X1(), 150.0, 1e-9);
    EXPECT_EQ(modes, (std::vector<int32_t>{3, 0, 3}));

    // The canvas left point picking another way: the next guide move ends
    // copy mode.
    canvas.SetEditMode(1);
    CopyTool::ShowCopyPoint(10, 10, false, 0);
    EXPECT_FALSE(Tools().IsCopyMode);
    EXPECT_EQ(shapes.Count(), 1);
}

TEST_F(CopyToolTest, GuidesAreNeverCopiedNumberedOrSaved)
{
    PlaceCentre(100, 100);
    // Everything selected, the guides too: only the element is copied.
    canvas.Page().Shapes().SelectAll();
    ASSERT_EQ(CopyTool::StartAutoCopy(0, CopySettings{}), Outcome::Made);
    ASSERT_EQ(canvas.Page().Shapes().Count(), 5);
    for (int i = 1; i <= 5; ++i) {
        const Shape s = canvas.Page().Shapes().Item(i);
        if (zlToolsClass::IsCopyGuide(s.Name())) {
            EXPECT_EQ(Grouping().GetZuForID(s.ID()), 0);
        }
    }
    ASSERT_EQ(canvas.Page().Selection().Count(), 1);
    const std::optional<QByteArray> saved = zlFilesClass::SaveDocumentHook();
    ASSERT_TRUE(saved);
    DocumentState st;
    ASSERT_TRUE(DocumentFile::Decode(*saved, st));
    ASSERT_EQ(st.shapes.size(), 2u);
    for (const ShapePtr& s : st.shapes)
        EXPECT_FALSE(zlToolsClass::IsCopyGuide(s->name));
    // The drawing on the canvas keeps them while copy mode is on.
    EXPECT_EQ(canvas.Page().Shapes().Count(), 5);
}

TEST_F(CopyToolTest, EachStepIsOneUndoStep)
{
    PlaceCentre(100, 100);
    CopySettings settings;
    settings.StepReduce = true;
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(CopyTool::StartAutoCopy(0, settings), Outcome::Made);
    ASSERT_EQ(DrawnCount(), 3);
    ASSERT_TRUE(canvas.Undo());
    EXPECT_EQ(DrawnCount(), 2);
    ASSERT_TRUE(canvas.Undo());
    EXPECT_EQ(DrawnCount(), 1);
    // The guides are as the first step found them.
    EXPECT_NEAR(canvas.Page().Shapes().Item(QStringLiteral("CopyLine3")).X1(), 400.0, 1e-9);
}

} // namespace
