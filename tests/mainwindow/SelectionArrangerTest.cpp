// The arrange commands on a small canvas without a window: align,
// distribute, stacking order and mirror with the filing of the copies.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/model/ShapeTypes.h"
#include "core/AniDataInit.h"
#include "core/MainData.h"
#include "foundation/ScriptedPrompts.h"
#include "foundation/Session.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/SelectionArranger.h"

namespace {

// Bounding box from the corners' minima and maxima, so a mirrored shape, whose X1 exceeds X2,
// compares the same as an unmirrored one.
struct Box {
    double left, top, right, bottom;
};

class SelectionArrangerTest : public testing::Test {
protected:
    void SetUp() override
    {
        Session::Reset();
        Session::CollectRetired();
        // The numbers allowed in a group are capped at 500 here; the last-number mirror test files
        // its shapes at 500 to reach that limit.
        IntiMainData();
        MainData().MaxHaoCount = 500;
        // Grouping starts empty, so group and number assignments in each test follow only from
        // what that test files.
        Grouping().Init();
    }
    void TearDown() override
    {
        Session::Reset();
        Session::CollectRetired();
    }

    Shapes shapes() { return canvas.Page().Shapes(); }
    Shape Rect(double x1, double y1, double x2, double y2)
    {
        // The rectangle's corners are stored as given, so X1, Y1 is the first corner even when it
        // is not the top-left.
        return shapes().AddShape(ShapeTypes::kRectangle, x1, y1, x2, y2);
    }
    // A rectangle 20 wide and 10 high about the centre (cx, cy).
    Shape At(double cx, double cy) { return Rect(cx - 10, cy - 5, cx + 10, cy + 5); }
    // Exactly these shapes selected, in this order.
    void SelectInOrder(const std::vector<Shape>& v)
    {
        // Any earlier selection is cleared first, because selection order matters: Align takes the
        // first selected as reference, and Mirror returns its results in this order.
        canvas.Page().Selection().Clear();
        for (const Shape& s : v)
            s.AddToSelection();
    }
    static Box BoxOf(const Shape& s)
    {
        return {std::min(s.X1(), s.X2()), std::min(s.Y1(), s.Y2()), std::max(s.X1(), s.X2()),
                std::max(s.Y1(), s.Y2())};
    }
    // The pair (group, number) that Grouping has filed the element under.
    static std::pair<int32_t, int32_t> LampOf(int32_t id)
    {
        return {Grouping().GetZuForID(id), Grouping().GetHaoForID(id)};
    }

    Canvas canvas;
    ScriptedPromptsGuard prompts;
    // Declared after canvas, so the canvas it is built on already exists when the arranger is
    // constructed.
    SelectionArranger arranger{canvas};
};

// ---- align

TEST_F(SelectionArrangerTest, AlignMovesEveryShapeToTheFirstShapesSide)
{
    struct Case {
        int32_t side;
        bool vertical;   // the side moves shapes along y
        double want;     // the side's value every shape ends with
    };
    // The reference (first selected) lies between the others on both axes.
    const Case cases[] = {
        {1, false, 100}, {2, false, 200}, {5, false, 150},
        {3, true, 40},   {4, true, 90},   {6, true, 65},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.side);
        shapes().DeleteAll();
        const Shape ref = Rect(100, 40, 200, 90);
        const Shape a = Rect(0, 0, 50, 20);
        const Shape b = Rect(300, 200, 500, 260);
        SelectInOrder({ref, a, b});
        const Box before[] = {BoxOf(ref), BoxOf(a), BoxOf(b)};
        arranger.Align(k.side);
        const Shape all[] = {ref, a, b};
        for (int i = 0; i < 3; ++i) {
            // GetSnpSide reads the shape's value for that side code, the one Align set.
            EXPECT_EQ(Draw().GetSnpSide(all[i], k.side), k.want) << i;
            const Box now = BoxOf(all[i]);
            // The other axis stays, and so does the size.
            if (k.vertical) {
                EXPECT_EQ(now.left, before[i].left);
                EXPECT_EQ(now.bottom - now.top, before[i].bottom - before[i].top);
            } else {
                EXPECT_EQ(now.top, before[i].top);
                EXPECT_EQ(now.right - now.left, before[i].right - before[i].left);
            }
        }
    }
}

// With one shape selected there is nothing to align to; neither it nor the unselected second shape
// moves.
TEST_F(SelectionArrangerTest, AlignOfOneShapeDoesNothing)
{
    const Shape a = Rect(10, 10, 20, 20);
    Rect(50, 50, 60, 60);
    SelectInOrder({a});
    arranger.Align(2);
    EXPECT_EQ(a.X1(), 10);
    // Item is counted from 1, so Item(2) is the second rectangle added.
    EXPECT_EQ(shapes().Item(2).X1(), 50);
}

// ---- distribute

TEST_F(SelectionArrangerTest, DistributePlacesTheInnerCentresAtEqualSteps)
{
    struct Case {
        const char* what;
        std::vector<double> centres;  // in selection order
        std::vector<double> want;     // centres afterwards
    };
    // The first and last selected keep their centres; the others go to first + i·(last − first)/(n
    // − 1), rounded half to even. For four shapes from 0 to 90 the step is 30, giving 30 and 60.
    // With three shapes from 0 to 5 the step is 2.5, which rounds to 2.
    const Case cases[] = {
        {"four", {0, 10, 50, 90}, {0, 30, 60, 90}},
        {"one lying outside is pulled in", {0, 200, -40, 90}, {0, 30, 60, 90}},
        {"first and last reversed", {90, 10, 50, 0}, {90, 60, 30, 0}},
        {"a half step rounds down to even", {0, 0, 5}, {0, 2, 5}},
        {"a half step rounds up to even", {0, 0, 7}, {0, 4, 7}},
        {"steps of 10/3 do not add up", {0, 0, 0, 10}, {0, 3, 7, 10}},
        {"three shapes, the middle one already right", {0, 45, 90}, {0, 45, 90}},
        // 6291457 / 3 = 2097152.33 is held as the float 2097152.25, so the
        // third shape moves by 4194304.5, to the even 4194304 (not 4194305).
        {"the step is a single-precision value", {0, 0, 0, 6291457}, {0, 2097152, 4194304, 6291457}},
    };
    for (const bool vertical : {false, true})
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.what) + (vertical ? " (y)" : " (x)"));
            shapes().DeleteAll();
            std::vector<Shape> v;
            for (size_t i = 0; i < k.centres.size(); ++i)
                v.push_back(vertical ? At(7 * static_cast<double>(i), k.centres[i])
                                     : At(k.centres[i], 7 * static_cast<double>(i)));
            SelectInOrder(v);
            arranger.Distribute(vertical);
            for (size_t i = 0; i < v.size(); ++i) {
                int32_t x = 0, y = 0;
                // The centre comes back as whole numbers, and the call returns 1 for one shape
                // read.
                ASSERT_EQ(Draw().GetSnpCenterForOneSelect(v[i], x, y), 1);
                EXPECT_EQ(vertical ? y : x, k.want[i]) << "shape " << i + 1;
                EXPECT_EQ(vertical ? x : y, 7 * static_cast<double>(i)) << "the other axis stays";
            }
        }
}

TEST_F(SelectionArrangerTest, DistributeOfFewerThanThreeShapesDoesNothing)
{
    // Shapes of different sizes, off both axes' steps; one left unselected.
    const std::vector<Shape> all = {Rect(3, 40, 61, 55), Rect(-90, 7, -20, 100), Rect(500, 500, 530, 509)};
    std::vector<Box> before;
    for (const Shape& s : all)
        before.push_back(BoxOf(s));
    for (const size_t selected : {size_t{0}, size_t{1}, size_t{2}})
        for (const bool vertical : {false, true}) {
            SCOPED_TRACE(testing::Message() << selected << " selected" << (vertical ? " (y)" : " (x)"));
            // The first 0, 1 or 2 shapes are selected; the selection count is checked afterwards
            // to confirm it is unchanged.
            SelectInOrder(std::vector<Shape>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(selected)));
            arranger.Distribute(vertical);
            ASSERT_EQ(shapes().Count(), 3);
            for (size_t i = 0; i < all.size(); ++i) {
                const Box b = BoxOf(all[i]);
                EXPECT_EQ(b.left, before[i].left) << "shape " << i + 1;
                EXPECT_EQ(b.top, before[i].top) << "shape " << i + 1;
                EXPECT_EQ(b.right, before[i].right) << "shape " << i + 1;
                EXPECT_EQ(b.bottom, before[i].bottom) << "shape " << i + 1;
            }
            EXPECT_EQ(canvas.Page().Selection().ShapeRange().Count(), static_cast<int>(selected));
        }
}

// ---- stacking order

TEST_F(SelectionArrangerTest, OrderMovesTheSelectionInTheStack)
{
    struct Case {
        int32_t code;
        int wantPosition;  // of the selected shape, from the bottom
    };
    // The middle of five shapes starts at position 3 from the bottom. Code 0 sends it to the
    // bottom, 1 one step down, 2 one step up, and 3 to the top.
    for (const Case& k : {Case{0, 1}, Case{1, 2}, Case{2, 4}, Case{3, 5}}) {
        SCOPED_TRACE(k.code);
        shapes().DeleteAll();
        std::vector<int32_t> ids;
        for (int i = 0; i < 5; ++i)
            ids.push_back(At(10 * i, 0).ID());
        SelectInOrder({shapes().ItemByID(ids[2])});
        arranger.Order(k.code);
        EXPECT_EQ(shapes().Item(k.wantPosition).ID(), ids[2]);
    }
}

// ---- mirror

TEST_F(SelectionArrangerTest, MirrorToEachSideFilesTheCopyUnderTheNextNumber)
{
    struct Case {
        int32_t side, spacing;
        bool moveOnly;
        Box want;  // of the result (the copy, or the moved element)
    };
    // The source spans x 100..300 and y 50..150.
    const Case cases[] = {
        {1, 0, false, {-100, 50, 100, 150}},   {1, 100, false, {-200, 50, 0, 150}},
        {2, 0, false, {300, 50, 500, 150}},    {2, 100, false, {400, 50, 600, 150}},
        {3, 0, false, {100, -50, 300, 50}},    {3, 100, false, {100, -150, 300, -50}},
        {4, 0, false, {100, 150, 300, 250}},   {4, 100, false, {100, 250, 300, 350}},
        {1, 100, true, {-200, 50, 0, 150}},    {4, 0, true, {100, 150, 300, 250}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "side " << k.side << " spacing " << k.spacing << " move " << k.moveOnly);
        shapes().DeleteAll();
        Grouping().Init();
        const Shape src = Rect(100, 50, 300, 150);
        // The source is turned 30 degrees, so the result reads 360 − 30 = 330.
        src.SetRotation(30);
        // The source is filed as group 3, number 7, so its copy takes the next number, 8.
        ASSERT_TRUE(Grouping().Add(src.ID(), 3, 7));
        SelectInOrder({src});

        const SelectionArranger::MirrorResult r = arranger.Mirror(k.side, k.spacing, k.moveOnly);

        ASSERT_EQ(r.ids.size(), 1u);
        EXPECT_TRUE(r.groupsWithoutNumber.empty());
        const Shape out = shapes().ItemByID(r.ids[0]);
        ASSERT_TRUE(out.IsValid());
        // After mirroring, the selection holds exactly the resulting shapes.
        EXPECT_EQ(canvas.Page().Selection().ShapeRange().IDs(), r.ids);
        const Box b = BoxOf(out);
        EXPECT_EQ(b.left, k.want.left);
        EXPECT_EQ(b.top, k.want.top);
        EXPECT_EQ(b.right, k.want.right);
        EXPECT_EQ(b.bottom, k.want.bottom);
        // Reflected: the corners trade places along the mirrored axis.
        if (k.side <= 2)
            EXPECT_GT(out.X1(), out.X2());
        else
            EXPECT_GT(out.Y1(), out.Y2());
        EXPECT_EQ(out.Rotation(), 330.0);
        if (k.moveOnly) {
            EXPECT_EQ(out.ID(), src.ID());
            EXPECT_EQ(shapes().Count(), 1);
            // With moveOnly the source itself is reflected and moved, and no copy is made.
            EXPECT_EQ(LampOf(src.ID()), std::make_pair(3, 7)) << "a moved element keeps its lamp";
        } else {
            EXPECT_NE(out.ID(), src.ID());
            EXPECT_EQ(shapes().Count(), 2);
            EXPECT_EQ(LampOf(out.ID()), std::make_pair(3, 8));
            EXPECT_EQ(LampOf(src.ID()), std::make_pair(3, 7));
            const Box s = BoxOf(src);
            EXPECT_EQ(s.left, 100);
            EXPECT_EQ(s.right, 300);
            EXPECT_EQ(src.Rotation(), 30.0);
            EXPECT_EQ(Grouping().GetCountForName(3, 8), 1);
        }
        // The first empty group is the default group afterwards.
        EXPECT_EQ(Grouping().Defzu, 1);
        EXPECT_EQ(Grouping().DefHao, 1);
    }
}

TEST_F(SelectionArrangerTest, MirrorOfSeveralKeepsTheirOrderAndTheLineOfTheOutermostSide)
{
    const Shape a = Rect(100, 0, 200, 10);
    const Shape b = Rect(50, 20, 80, 30);  // the leftmost: the mirror line is x 50
    ASSERT_TRUE(Grouping().Add(a.ID(), 2, 1));
    ASSERT_TRUE(Grouping().Add(b.ID(), 2, 4));
    SelectInOrder({a, b});
    // The line is the leftmost left side, x 50. Shape a (100..200) reflects to 50 − 150 = −100 ..
    // 50 − 50 = 0, and b (50..80) to 20..50. Each copy takes its source's next number.
    const SelectionArranger::MirrorResult r = arranger.Mirror(1, 0, false);
    ASSERT_EQ(r.ids.size(), 2u);
    const Box ca = BoxOf(shapes().ItemByID(r.ids[0]));
    const Box cb = BoxOf(shapes().ItemByID(r.ids[1]));
    EXPECT_EQ(ca.left, -100);
    EXPECT_EQ(ca.right, 0);
    EXPECT_EQ(cb.left, 20);
    EXPECT_EQ(cb.right, 50);
    EXPECT_EQ(LampOf(r.ids[0]), std::make_pair(2, 2));
    EXPECT_EQ(LampOf(r.ids[1]), std::make_pair(2, 5));
    // An unturned shape's copy reads a full turn.
    EXPECT_EQ(shapes().ItemByID(r.ids[0]).Rotation(), 360.0);
    // Group 1 was empty all along and becomes the default group.
    EXPECT_EQ(Grouping().Defzu, 1);
}

TEST_F(SelectionArrangerTest, MirrorGivesElementsWithoutAGroupAGroupOfTheirOwn)
{
    // Group 1 holds an element, so the first empty groups are 2 and 3.
    const Shape filed = Rect(0, 0, 10, 10);
    ASSERT_TRUE(Grouping().Add(filed.ID(), 1, 1));
    const Shape a = Rect(100, 0, 110, 10);
    const Shape b = Rect(200, 0, 210, 10);
    SelectInOrder({a, b});
    // Shapes a and b had no group, so each is filed under the first empty group, 2 and then 3, as
    // number 1. Their copies get number 2, and the default group moves on to 4.
    const SelectionArranger::MirrorResult r = arranger.Mirror(2, 0, false);
    ASSERT_EQ(r.ids.size(), 2u);
    EXPECT_EQ(LampOf(a.ID()), std::make_pair(2, 1));
    EXPECT_EQ(LampOf(b.ID()), std::make_pair(3, 1));
    EXPECT_EQ(LampOf(r.ids[0]), std::make_pair(2, 2));
    EXPECT_EQ(LampOf(r.ids[1]), std::make_pair(3, 2));
    EXPECT_EQ(Grouping().Defzu, 4);
    EXPECT_TRUE(prompts->Messages().isEmpty());
}

TEST_F(SelectionArrangerTest, MirrorOfTheLastNumberTellsTheUser)
{
    const Shape a = Rect(0, 0, 10, 10);
    const Shape b = Rect(20, 0, 30, 10);
    const Shape c = Rect(40, 0, 50, 10);
    // Number 500 is the cap set in SetUp, so none of these has a next number to give its copy.
    ASSERT_TRUE(Grouping().Add(a.ID(), 4, 500));
    ASSERT_TRUE(Grouping().Add(b.ID(), 4, 500));
    ASSERT_TRUE(Grouping().Add(c.ID(), 9, 500));
    SelectInOrder({a, b, c});
    const SelectionArranger::MirrorResult r = arranger.Mirror(4, 0, false);
    ASSERT_EQ(r.ids.size(), 3u);
    // Each group is listed once, in selection order, though group 4 had two sources; a single
    // warning names them all.
    EXPECT_EQ(r.groupsWithoutNumber, (std::vector<int32_t>{4, 9}));
    ASSERT_EQ(prompts->calls.size(), 1u);
    EXPECT_EQ(prompts->calls[0].text, QStringLiteral("4组、9组没有可分配的编号!"));
    EXPECT_EQ(prompts->calls[0].title, kTitle2004());
    EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Warning);
    // The copies are on the page all the same.
    EXPECT_EQ(shapes().Count(), 6);
}

TEST_F(SelectionArrangerTest, MirrorOfNothingDoesNothing)
{
    Rect(0, 0, 10, 10);
    Grouping().Defzu = 7;
    // With nothing selected, no copy is made and the default group keeps its preset value 7.
    const SelectionArranger::MirrorResult r = arranger.Mirror(1, 0, false);
    EXPECT_TRUE(r.ids.empty());
    EXPECT_EQ(shapes().Count(), 1);
    EXPECT_EQ(Grouping().Defzu, 7);
}

TEST_F(SelectionArrangerTest, MirrorIsOneUndoStep)
{
    const Shape a = Rect(0, 0, 10, 10);
    const Shape b = Rect(20, 0, 30, 10);
    // Pending events are handled before selecting and after mirroring. A single Undo then takes
    // the count from 4 back to 2, removing both copies.
    QCoreApplication::processEvents();
    SelectInOrder({a, b});
    arranger.Mirror(2, 5, false);
    QCoreApplication::processEvents();
    ASSERT_EQ(shapes().Count(), 4);
    ASSERT_TRUE(canvas.Undo());
    EXPECT_EQ(shapes().Count(), 2);
}

}  // namespace
