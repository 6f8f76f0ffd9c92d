// The flow editor's model on a project with a drawing: the hidden canvas,
// the settings in block 0, FlowList's operations, the rebuild of FlowList
// and the lamps on the still picture.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "../animation/ClearAniDesignHooks.h"
#include "../core/ProjectFixture.h"
#include "FlowEditorValues.h"
#include "Fonts.h"
#include "ManualClock.h"
#include "anidesign/FlowPreview.h"
#include "anidesign/FlowEditorModel.h"
#include "anidesign/FlowModule.h"
#include "anidesign/FlowHooks.h"
#include "animation/zlAniDesignClass.h"
#include "canvas/Canvas.h"
#include "canvas/model/ShapeTypes.h"
#include "core/AniCursor.h"
#include "core/AniDataInit.h"
#include "core/MainCanvasObjects.h"
#include "core/MainData.h"
#include "core/zlGroupingClass.h"
#include "foundation/ScriptedPrompts.h"
#include "player/FlowLamps.h"
#include "player/FrameRules.h"
#include "player/PictureSurface.h"
#include "core/SharedHelpers.h"

namespace {

class FlowProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        Session::Reset();
        Session::CollectRetired();
        MakeFreshProject();
        Grouping().Init();
        InstallAniDesignHooks();
        InstallFlowHooks();
        StartFlowEditorValues();
        canvas = std::make_unique<Canvas>();
        canvas->SetCoordMode(8);  // shapes below are placed in pixels at 100 %
        MainCanvas().control = canvas.get();
    }
    void TearDown() override
    {
        FlowLamps::DrawFlowFrameHook.Clear();
        zlAniDesignClass::RemoveFlowRecordsHook.Clear();
        ResetFlowListHook.Clear();
        ClearAniDesignHooks();
        Session::Reset();
        Session::CollectRetired();
    }

    int32_t File(const Shape& s, int32_t zu)
    {
        EXPECT_TRUE(Grouping().Add(s.ID(), zu, ++hao_));
        Grouping().SetZuType(zu, PlayZuType::FlowStrip);
        return s.ID();
    }
    int32_t Line(double x1, double y1, double x2, double y2, int32_t zu)
    {
        const Shape s = canvas->Page().Shapes().AddLine(x1, y1, x2, y2);
        s.Line().SetColor(0xFFFFFF);
        s.Line().SetWidth(3);
        return File(s, zu);
    }
    int32_t Rect(double x1, double y1, double x2, double y2, int32_t zu)
    {
        return File(canvas->Page().Shapes().AddShape(ShapeTypes::kRectangle, x1, y1, x2, y2), zu);
    }
    // A flow segment for the group with the settings given (block 0 marked).
    int32_t FlowSegment(int32_t zu, int32_t spacing, int32_t speed = 2)
    {
        AniDesign().AniModeInit(true);
        const int32_t id = AniDesign().AddAin(zu, true);
        EXPECT_NE(id, 0);
        AniEditPara& p = MainData().Groups(zu).AniRecords(id).Para[0];
        p.AniType = 5;
        p.GradientType = -1;
        p.GradientLevels = 3;
        p.LoopWidth = 3;
        p.LoopCount = 0x0000FF;
        p.LoopSpacing = spacing;
        p.StackCount = 3;
        p.OnPeriod = speed;
        return id;
    }
    static int Lamps(const FlowRecord& r, int path) { return r.Paths(path).Points.Count(); }

    std::unique_ptr<Canvas> canvas;
    FlowEditorModel model;
    ScriptedPromptsGuard prompts;
    int32_t hao_ = 0;
};

// A play picture without a window, black when cleared.
class ImageSurface : public PictureSurface {
public:
    explicit ImageSurface(QSize s) : size_(s) {}
    void Cls() override
    {
        if (image.size() != size_)
            image = QImage(size_, QImage::Format_RGB32);
        image.fill(Qt::black);
    }
    bool SetFrame(const FrameBuffer&) override { return false; }
    QImage& Image() override { return image; }
    void Refresh() override {}
    void Update() override { ++shown; }
    QSize SurfaceSize() const override { return size_; }
    QObject* SurfaceLifetime() override { return &lifetime; }
    QImage image;
    int shown = 0;

private:
    QSize size_;
    QObject lifetime;
};

// The flow editor's live preview on a line of group 1, over a small picture.
class FlowPreviewTest : public FlowProject {
protected:
    void SetUp() override
    {
        FlowProject::SetUp();
        MainData().SpeedIndex = 1;
        SetPlaySpeed(MainData().SpeedIndex);  // 40 ms a frame
        Line(10, 20, 110, 20, 1);
        CurrentZu() = 1;
        model.Zoom = 100;
        model.FlowInit();
        model.Speed = 1;
        model.Ways = 3;
        model.LampWidth = 1;
        model.Spacing = 20;
        model.LoadParaFlow();
        model.ReloadFlow();
        model.FlowDialogClosed = false;
        preview.Surface = [this]() -> PictureSurface* { return &surface; };
    }
    // The lamps of path 1 lit in the picture.
    std::vector<int> LitLamps()
    {
        std::vector<int> lit;
        const DynArray<FlowPoint>& pts = model.DialogFlow.Paths(1).Points;
        for (int i = 0; i < pts.Count(); ++i)
            if ((surface.image.pixel(static_cast<int>(pts(i).X), static_cast<int>(pts(i).Y)) & 0xFFFFFF) != 0)
                lit.push_back(i);
        return lit;
    }
    // Steps the clock until the next frame is drawn.
    void NextFrame()
    {
        const int before = surface.shown;
        while (surface.shown == before && clock.Step()) {
        }
    }

    ManualClock clock;
    ImageSurface surface{QSize(160, 60)};
    FlowPreview preview{clock, model};
};

}  // namespace

TEST_F(FlowPreviewTest, BlocksTakeTurnsFramePacedByTheClock)
{
    ASSERT_EQ(model.DialogFlow.Paths(1).Points.Count(), 12);
    preview.Start();
    EXPECT_EQ(surface.shown, 0) << "the first frame comes from the event loop";
    NextFrame();
    EXPECT_EQ(preview.Frame(), 1);
    EXPECT_EQ(LitLamps(), (std::vector<int>{0, 3, 6, 9}));
    const double first = clock.now;
    NextFrame();
    // The next frame once 40 ms and the 0.3 ms slack have passed.
    EXPECT_GE(clock.now - first, 40.3 - 1e-6);
    EXPECT_LT(clock.now - first, 41.0);
    EXPECT_EQ(LitLamps(), (std::vector<int>{1, 4, 7, 10}));
    NextFrame();
    EXPECT_EQ(LitLamps(), (std::vector<int>{2, 5, 8, 11}));
    NextFrame();
    EXPECT_EQ(LitLamps(), (std::vector<int>{0, 3, 6, 9}));

    // Without lines only the lamps show on black.
    const QRgb lamp = qRgb(255, 255, 0);
    EXPECT_EQ(surface.image.pixel(60, 40), qRgb(0, 0, 0));
    EXPECT_EQ(surface.image.pixel(static_cast<int>(model.DialogFlow.Paths(1).Points(0).X), 20), lamp);
    EXPECT_EQ(surface.image.pixel(15, 20), qRgb(0, 0, 0)) << "the line between the lamps is not painted";

    // A change of the values shows in the next frame (lamps 1, 4, 7, 10),
    // without re-placing.
    const FlowPoint p4 = model.DialogFlow.Paths(1).Points(4);
    const QPoint left(static_cast<int>(p4.X) - 3, 20);
    EXPECT_EQ(surface.image.pixel(left), qRgb(0, 0, 0));
    model.Diameter = 9;
    model.Color = 0x0000FF;
    model.LoadParaFlow();
    NextFrame();
    EXPECT_EQ(model.DialogFlow.Paths(1).Points(4), p4);
    EXPECT_EQ(surface.image.pixel(left), qRgb(255, 0, 0)) << "a wider lamp in red";

    // "显示线条": the line's pixels lie under the lamps and between them.
    model.ShowLines = -1;
    model.LoadParaFlow();
    NextFrame();
    EXPECT_NE(surface.image.pixel(15, 20) & 0xFFFFFF, 0u);
    EXPECT_EQ(surface.image.pixel(60, 40), qRgb(0, 0, 0));
}

TEST_F(FlowPreviewTest, CounterWrapsAfter8000AndClosingEndsIt)
{
    preview.Start();
    NextFrame();
    ASSERT_EQ(preview.Frame(), 1);
    // Skip the drawing for the long run.
    preview.Surface = nullptr;
    int32_t last = 1;
    while (clock.Step()) {
        if (preview.Frame() < last)
            break;
        last = preview.Frame();
    }
    EXPECT_EQ(last, FlowPreview::kLastFrame);
    EXPECT_EQ(preview.Frame(), 1);
    preview.Surface = [this]() -> PictureSurface* { return &surface; };

    // OK or Cancel: the next step draws nothing and the stepper ends.
    model.FlowDialogClosed = true;
    const int shown = surface.shown;
    while (clock.Step()) {
    }
    EXPECT_EQ(surface.shown, shown);
    EXPECT_FALSE(preview.IsOn());
    // Stop ends at once, with nothing pending.
    model.FlowDialogClosed = false;
    preview.Start();
    EXPECT_TRUE(clock.Pending());
    preview.Stop();
    EXPECT_FALSE(clock.Pending());
}

TEST(FlowList, StoreFindRemove)
{
    Session::Reset();
    Session::CollectRetired();
    EXPECT_EQ(EncodeFlowTable(FlowList()), EncodeFlowTable(FlowTable::Blank()));
    FlowRecord r;
    r.Speed = 4;
    r.Paths.ReDim(0, 1);
    r.Paths(1).Points.ReDim(0, 0);
    EXPECT_TRUE(StoreFlowRecord(r, 3));
    EXPECT_TRUE(StoreFlowRecord(r, 5));
    EXPECT_TRUE(StoreFlowRecord(r, 9));
    r.Speed = 7;
    r.Paths(1).Points(0) = {1.0f, 2.0f};
    EXPECT_TRUE(StoreFlowRecord(r, 5));  // in place
    EXPECT_EQ(FlowList().Items.UBound(), 3);
    EXPECT_EQ(FindFlowRecord(5), 2);
    EXPECT_EQ(FlowList().Items(2).Speed, 7);
    EXPECT_EQ(FlowList().Items(2).Paths(1).Points(0), (FlowPoint{1.0f, 2.0f}));
    r.Paths(1).Points(0) = {9.0f, 9.0f};  // the list holds its own copy
    EXPECT_EQ(FlowList().Items(2).Paths(1).Points(0), (FlowPoint{1.0f, 2.0f}));
    // Group 0 would land on the blank element; groups outside 1..120 are refused.
    EXPECT_FALSE(StoreFlowRecord(r, 0));
    EXPECT_FALSE(StoreFlowRecord(r, 121));
    EXPECT_EQ(FlowList().Items(0), FlowRecord{});
    EXPECT_EQ(FindFlowRecord(0), 0);

    RemoveFlowRecords(5);
    ASSERT_EQ(FlowList().Items.UBound(), 2);
    EXPECT_EQ(FlowList().Items(1).Zu, 3);
    EXPECT_EQ(FlowList().Items(2).Zu, 9);
    EXPECT_EQ(FindFlowRecord(5), 0);
    RemoveFlowRecords(3);
    RemoveFlowRecords(9);
    EXPECT_EQ(FlowList(), FlowTable::Blank());
}

TEST_F(FlowProject, SettingsInBlockZeroAreClampedToTheEditorsRanges)
{
    Rect(10, 10, 50, 50, 1);
    const int32_t id = FlowSegment(1, 20);
    AniEditPara& p = MainData().Groups(1).AniRecords(id).Para[0];
    CurrentZu() = 1;
    CurrentAniId() = id;
    struct Case {
        const char* what;
        AniEditPara in;
        int32_t type, speed, width, spacing, ways, diameter;
    } cases[] = {
        {"in range", {6, -1, 7, 0, 4, 0x123456, 150, 25, 9}, 2, 9, 4, 150, 25, 7},
        {"zeros", {4, -1, 0, 0, 0, 0, 0, 0, 0}, 1, 1, 1, 1, 1, 1},
        {"from a damaged file", {INT32_MIN, -1, 99, 0, 999, 0, -5, 31, 11}, 1, 10, 20, 1, 30, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p = c.in;
        model.LoadParaFromMain();
        EXPECT_EQ(model.FlowType, c.type);
        EXPECT_EQ(model.Speed, c.speed);
        EXPECT_EQ(model.LampWidth, c.width);
        EXPECT_EQ(model.Spacing, c.spacing);
        EXPECT_EQ(model.Ways, c.ways);
        EXPECT_EQ(model.Diameter, c.diameter);
    }
    // A block without the mark leaves the values.
    p.GradientType = 0;
    p.OnPeriod = 5;
    model.LoadParaFromMain();
    EXPECT_EQ(model.Speed, 10);  // from the last case

    // AppliceData writes the table and stores the record.
    model.FlowType = 2;
    model.Speed = 4;
    model.Color = 0x00AA00;
    model.LampWidth = 2;
    model.Spacing = 33;
    model.Ways = 5;
    model.Diameter = 6;
    model.ShowLines = -1;
    p.LoopStart = 77;
    p.OffPeriod = 88;
    model.AppliceData();
    EXPECT_TRUE(model.FlowDialogClosed);
    const AniEditPara expected{6, -1, 6, 77, 2, 0x00AA00, 33, 5, 4, 88, p.ParaZhen, -1, p.ParaFlag2};
    EXPECT_EQ(p, expected);
    ASSERT_EQ(FindFlowRecord(1), 1);
    EXPECT_EQ(FlowList().Items(1).Spacing, 33);
    EXPECT_TRUE(model.GetFlowZuIsEanble(1));
    EXPECT_FALSE(model.GetFlowZuIsEanble(2));
    EXPECT_FALSE(model.GetFlowZuIsEanble(0));
}

// A line, a rectangle and a text in one flow group: one path per contour in
// drawing order; the user's cursor comes back; deleting the flow segment
// drops the record.
TEST_F(FlowProject, ReMakeFlowRebuildsTheList)
{
    LQ_SKIP_WITHOUT_FONT(QStringLiteral("DejaVu Sans"));  // the text's letter becomes outlines
    Line(10, 20, 110, 20, 2);
    Rect(200, 100, 240, 140, 2);
    const Shape text = canvas->Page().Shapes().AddText(QStringLiteral("O"), 300, 100);
    text.Text().Font().SetName(QStringLiteral("DejaVu Sans"));
    File(text, 2);
    Rect(10, 300, 50, 340, 4);  // a flow group without settings
    FlowSegment(2, 20);
    StoreFlowRecord(FlowRecord{}, 7);  // a stale record goes

    CurrentZu() = 9;
    CurrentAniPos() = 4;
    CurrentAniId() = 5;
    FlowEditor().ReMakeFlow();
    EXPECT_EQ(CurrentZu(), 9);
    EXPECT_EQ(CurrentAniPos(), 4);
    EXPECT_EQ(CurrentAniId(), 5);

    ASSERT_EQ(FlowList().Items.UBound(), 1);
    const FlowRecord& r = FlowList().Items(1);
    EXPECT_EQ(r.Zu, 2);
    EXPECT_EQ(r.Spacing, 20);
    ASSERT_GE(r.Paths.UBound(), 4) << "the text's letter O has two contours";
    EXPECT_EQ(Lamps(r, 1), 12);
    EXPECT_NEAR(r.Paths(1).Points(11).X, 10 + 94.705, 0.01);
    EXPECT_NEAR(r.Paths(1).Points(11).Y, 20, 0.01);
    EXPECT_EQ(Lamps(r, 2), 19) << "the rectangle is lit all round";
    EXPECT_NEAR(r.Paths(2).Points(0).X, 200, 0.01);
    EXPECT_NEAR(r.Paths(2).Points(0).Y, 100, 0.01);
    for (int p = 3; p <= r.Paths.UBound(); ++p) {
        // The text's contours lie in its box, none jumps across.
        for (int i = 0; i < r.Paths(p).Points.Count(); ++i)
            EXPECT_GE(r.Paths(p).Points(i).X, 299.0f);
    }
    // The main drawing is untouched.
    EXPECT_EQ(canvas->Page().Shapes().Count(), 4);
    EXPECT_NE(canvas->Document().Find(text.ID())->type, ShapeTypes::kFreeform);

    // Deleting the flow segment drops the group's record.
    AniDesign().DelAni(2, 1);
    EXPECT_EQ(FindFlowRecord(2), 0);
}

TEST_F(FlowProject, LaterFlowSegmentWinsAndDamagedSettingsStillEnd)
{
    Line(10, 20, 110, 20, 3);
    FlowSegment(3, 20);
    const int32_t later = FlowSegment(3, -5, 0);  // LoopSpacing -5, OnPeriod 0
    MainData().Groups(3).AniRecords(later).Para[0].StackCount = 0;
    MainData().Groups(3).AniRecords(later).Para[0].LoopWidth = 0;
    AniDesign().AniModeInit(false);
    FlowEditor().ReMakeFlow();
    ASSERT_EQ(FindFlowRecord(3), 1);
    const FlowRecord& r = FlowList().Items(1);
    EXPECT_EQ(r.Spacing, 1);
    EXPECT_EQ(r.Speed, 1);
    EXPECT_EQ(r.Ways, 1);
    EXPECT_EQ(r.LampWidth, 1);
    EXPECT_EQ(Lamps(r, 1), 233);  // a lamp every 1 / 2.323 pixel on 100 pixels

    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::black);
    DrawFlowFrame(image, 3, 1, 100);
    EXPECT_NE(image.pixel(60, 20), qRgb(0, 0, 0));
}

// A group with no elements or a group number the group model refuses gets
// no paths (never lamps along the whole drawing).
TEST_F(FlowProject, NoElementsNoPaths)
{
    Line(10, 20, 110, 20, 1);
    CurrentZu() = 0;
    model.FlowInit();
    EXPECT_EQ(model.PolarFlow().Page().Shapes().Count(), 0);
    model.ReloadFlow();
    EXPECT_EQ(model.DialogFlow.Paths.UBound(), 0);

    CurrentZu() = 1;
    model.FlowInit();
    EXPECT_EQ(model.PolarFlow().Page().Shapes().Count(), 1);
    EXPECT_FALSE(model.PolarFlow().Page().ShowPage());
    model.ReloadFlow();
    EXPECT_EQ(model.DialogFlow.Paths.UBound(), 1);
}

// The still picture draws the lamps through the player's hook: they lie on
// the pixels the line paints.
TEST_F(FlowProject, StillPictureLampsLieOnTheLine)
{
    Line(10, 20, 110, 45, 1);
    FlowSegment(1, 20);
    FlowEditor().ReMakeFlow();
    ASSERT_EQ(FindFlowRecord(1), 1);
    const FlowRecord& r = FlowList().Items(1);
    ASSERT_EQ(r.Paths.UBound(), 1);

    QImage drawn(160, 80, QImage::Format_RGB32);
    canvas->SetZoom(100);
    canvas->PaintToDC(drawn);
    QImage lamps(160, 80, QImage::Format_RGB32);
    lamps.fill(Qt::black);
    ASSERT_TRUE(FlowLamps::Draw(lamps, FlowLamps::Groups(), 1, 100));
    int lit = 0;
    for (int i = 0; i < r.Paths(1).Points.Count(); ++i) {
        const FlowPoint p = r.Paths(1).Points(i);
        const int x = static_cast<int>(p.X), y = static_cast<int>(p.Y);
        EXPECT_NE(drawn.pixel(x, y) & 0xFFFFFF, 0u) << "lamp " << i << " at " << p.X << "," << p.Y;
        if ((lamps.pixel(x, y) & 0xFFFFFF) != 0)
            ++lit;
    }
    EXPECT_GT(lit, 0);
    // Lamps in the group's colour, red in the low byte.
    EXPECT_EQ(lamps.pixel(10, 20), qRgb(255, 0, 0));
}
