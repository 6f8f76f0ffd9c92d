// The flow strips: one frame of 10,000 lamps (about 3,300 lit) drawn onto a
// 1920 x 1080 picture, which must fit well inside the player's 20 ms frame
// at 50 fps; the rebuild of FlowList (ReMakeFlow) for 20 flow-strip groups on
// a drawing of 5,000 elements; and one frame of the flow editor's live
// preview with "显示线条" for 2,000 lamps on 50 paths at 1920 x 1080 (the
// steady frame, and the first of a showing, which paints the paths).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <memory>

#include "BenchMain.h"
#include "ManualClock.h"
#include "anidesign/FlowPreview.h"
#include "core/AniCursor.h"
#include "player/PictureSurface.h"
#include "anidesign/FlowEditorModel.h"
#include "anidesign/FlowModule.h"
#include "animation/zlAniDesignClass.h"
#include "canvas/Canvas.h"
#include "canvas/model/ShapeTypes.h"
#include "core/AniDataInit.h"
#include "core/MainCanvasObjects.h"
#include "core/MainData.h"
#include "core/zlGroupingClass.h"
#include "player/FrameRules.h"

namespace {

// 10 paths of 1,000 lamps across the picture; Ways 3, LampWidth 3.
FlowRecord TenThousandLamps()
{
    FlowRecord r;
    r.Zu = 1;
    r.FlowType = 1;
    r.Speed = 2;
    r.Ways = 3;
    r.LampWidth = 3;
    r.Diameter = 3;
    r.Color = 0x00FFFF;
    r.Paths.ReDim(0, 10);
    for (int p = 1; p <= 10; ++p) {
        DynArray<FlowPoint>& pts = r.Paths(p).Points;
        pts.ReDim(0, 999);
        for (int i = 0; i < 1000; ++i)
            pts(i) = {10.0f + 1.9f * static_cast<float>(i), 50.0f + 100.0f * static_cast<float>(p - 1)};
    }
    return r;
}

void BM_DrawFlowFrame(benchmark::State& state)
{
    const FlowRecord rec = TenThousandLamps();
    QImage picture(1920, 1080, QImage::Format_RGB32);
    picture.fill(0);
    int32_t frame = 1;
    for (auto _ : state) {
        DrawFlowPreviewFrame(picture, rec, frame++, 100);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["lamps"] = 10000;
}
BENCHMARK(BM_DrawFlowFrame)->Unit(benchmark::kMillisecond);

// 5,000 rectangles; groups 1..20 are flow strips of 5 elements each, the
// rest lie in group 21.
void BM_ReMakeFlow(benchmark::State& state)
{
    IntiMainData();
    MainData().MaxHaoCount = 500;
    Grouping().Init();
    auto canvas = std::make_unique<Canvas>();
    canvas->SetCoordMode(8);
    MainCanvas().control = canvas.get();
    Shapes shapes = canvas->Page().Shapes();
    for (int32_t i = 0; i < 5000; ++i) {
        const double x = (i % 100) * 12.0;
        const double y = (i / 100) * 12.0;
        const Shape s = shapes.AddShape(ShapeTypes::kRectangle, x, y, x + 10, y + 10);
        const int32_t zu = i < 100 ? 1 + i / 5 : 21;
        Grouping().Add(s.ID(), zu, 1 + i % 500);
    }
    QCoreApplication::processEvents();
    for (int32_t zu = 1; zu <= 20; ++zu)
        Grouping().SetZuType(zu, PlayZuType::FlowStrip);
    AniDesign().AniModeInit(true);
    for (int32_t zu = 1; zu <= 20; ++zu) {
        const int32_t id = AniDesign().AddAin(zu, true);
        AniEditPara& p = MainData().Groups(zu).AniRecords(id).Para[0];
        p = AniEditPara{5, -1, 3, 0, 3, 0xFFFF, 20, 3, 2, 0, 0, 0, 0};
    }
    for (auto _ : state) {
        FlowEditor().ReMakeFlow();
        benchmark::DoNotOptimize(FlowList().Items.Data());
    }
    state.counters["records"] = FlowList().Items.UBound();
    MainCanvas().control = nullptr;
}
BENCHMARK(BM_ReMakeFlow)->Unit(benchmark::kMillisecond);

// A picture box without a window.
class ImageSurface : public PictureSurface {
public:
    explicit ImageSurface(QSize s) : image_(s, QImage::Format_RGB32) {}
    void Cls() override { image_.fill(Qt::black); }
    bool SetFrame(const FrameBuffer&) override { return false; }
    QImage& Image() override { return image_; }
    void Refresh() override {}
    void Update() override {}
    QSize SurfaceSize() const override { return image_.size(); }
    QObject* SurfaceLifetime() override { return &lifetime_; }

private:
    QImage image_;
    QObject lifetime_;
};

// Group 1 is a flow strip of 50 lines 340 pixels long in 5 columns and 10
// rows across a 1920 x 1080 picture; spacing 20 gives 40 lamps a line.
struct PreviewScene {
    std::unique_ptr<Canvas> canvas;
    int32_t lamps = 0;

    PreviewScene()
    {
        IntiMainData();
        MainData().MaxHaoCount = 500;
        Grouping().Init();
        canvas = std::make_unique<Canvas>();
        canvas->SetCoordMode(8);
        MainCanvas().control = canvas.get();
        Shapes shapes = canvas->Page().Shapes();
        for (int32_t i = 0; i < 50; ++i) {
            const double x = 20 + 380.0 * (i % 5);
            const double y = 50 + 100.0 * (i / 5);
            const Shape s = shapes.AddLine(x, y, x + 340, y);
            s.Line().SetColor(0xFFFFFF);
            s.Line().SetWidth(2);
            Grouping().Add(s.ID(), 1, i + 1);
        }
        QCoreApplication::processEvents();
        Grouping().SetZuType(1, PlayZuType::FlowStrip);
        CurrentZu() = 1;
        FlowEditorModel& m = FlowEditor();
        m.Zoom = 100;
        m.Spacing = 20;
        m.Speed = 1;
        m.Ways = 3;
        m.LampWidth = 3;
        m.Diameter = 5;
        m.ShowLines = -1;
        m.FlowInit();
        m.LoadParaFlow();
        m.ReloadFlow();
        m.FlowDialogClosed = false;
        for (int32_t p = 1; p <= m.DialogFlow.Paths.UBound(); ++p)
            lamps += m.DialogFlow.Paths(p).Points.Count();
    }
    ~PreviewScene() { MainCanvas().control = nullptr; }
};

void BM_FlowPreviewFrame(benchmark::State& state)
{
    PreviewScene scene;
    ManualClock clock;
    FlowPreview preview(clock, FlowEditor());
    ImageSurface picture(QSize(1920, 1080));
    preview.Start();
    preview.DrawFrame(picture, 1);  // the paths painted once for the showing
    int32_t frame = 2;
    for (auto _ : state) {
        preview.DrawFrame(picture, frame++);
        benchmark::DoNotOptimize(picture.Image().constBits());
    }
    preview.Stop();
    state.counters["lamps"] = scene.lamps;
}
BENCHMARK(BM_FlowPreviewFrame)->Unit(benchmark::kMillisecond);

void BM_FlowPreviewFirstFrame(benchmark::State& state)
{
    PreviewScene scene;
    ManualClock clock;
    FlowPreview preview(clock, FlowEditor());
    ImageSurface picture(QSize(1920, 1080));
    for (auto _ : state) {
        preview.Start();
        preview.DrawFrame(picture, 1);
        benchmark::DoNotOptimize(picture.Image().constBits());
    }
    preview.Stop();
    state.counters["lamps"] = scene.lamps;
}
BENCHMARK(BM_FlowPreviewFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

LQ_OFFSCREEN_BENCHMARK_MAIN();
