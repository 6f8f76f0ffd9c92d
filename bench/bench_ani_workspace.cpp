// The animation workspace: repainting the segment grid and the group rows
// of a project of 120 groups with 200 segments each, rebuilding the rows
// and cells after a change of the store, and the activation's capture of a
// drawing of 2,000 elements (pixels, frame colours, still picture).
#include "BenchMain.h"
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <random>

#include "anidesign/ZuRowsModel.h"
#include "anidesign/ZuRowsPainter.h"
#include "animation/zlAniDesignClass.h"
#include "canvas/Canvas.h"
#include "canvas/model/ShapeTypes.h"
#include "core/AniDataInit.h"
#include "core/AniNameTables.h"
#include "core/MainData.h"
#include "core/zlGroupingClass.h"
#include "player/FrameBuffer.h"
#include "player/PictureSurface.h"
#include "player/PlayData.h"
#include "player/zlLoadPlayDataClass.h"

namespace {

// Together these make 120 x 200 = 24,000 segment records in the shared main data that the grid and
// row painters walk.
constexpr int kGroups = 120;
constexpr int kSegments = 200;
// The grid benchmark uses this size both for its image and as the area handed to PaintClipGrid.
const QSize kGrid(1600, 560);   // a maximised window's grid
const QSize kRows(145, 560);

// Every benchmark calls this first: the session is reset and the main data, grouping and name
// tables are filled again, so no state carries over from an earlier benchmark.
void MakeTimeline()
{
    Session::Reset();
    Session::CollectRetired();
    IntiMainData();
    MainData().MaxHaoCount = 500;
    Grouping().Init();
    NameTables().Fill();
    int32_t id = 0;
    for (int zu = 1; zu <= kGroups; ++zu) {
        // Group zu gets one element with an id counting up from 1, and its type alternates with
        // the group's parity.
        Grouping().Add(++id, zu, 1);
        Grouping().SetZuType(zu, zu % 2);
        ZuRecord& g = MainData().Groups(zu);
        g.AniRecords.ReDim(0, kSegments);
        // Segments are addressed 1 to kSegments, each marked in use, at position s, and 10 to 16
        // frames long, for example s = 1 gives 11 and s = 7 gives 10.
        for (int s = 1; s <= kSegments; ++s) {
            AniRecord& a = g.AniRecords(s);
            a.InUse = -1;
            a.AniPos = s;
            a.ZhenCount = 10 + s % 7;
            // Every parameter set of a segment gets an animation type from 1 to 23 that varies by
            // segment and group, for example s = 1, zu = 1 gives 3.
            for (AniEditPara& p : a.Para)
                p.AniType = 1 + (s + zu) % 23;
        }
    }
    // AniModeInit(true) runs only after all groups and segments are filled.
    AniDesign().AniModeInit(true);
}

void BM_GridRepaint(benchmark::State& state)
{
    MakeTimeline();
    ZuRowsModel rows;
    rows.BuildZuRows();
    rows.BuildClipCells();
    QImage img(kGrid, QImage::Format_RGB32);
    // The scrolled case starts at left 9,392 and top 1,972, the other at -8, -8.
    const double left = state.range(0) ? 94.0 * 100 - 8 : -8;
    const double top = state.range(0) ? 33.0 * 60 - 8 : -8;
    // This cache lives outside the loop, so with range(1) set the pictures kept by earlier passes
    // serve later ones, while nullptr makes every pass paint every cell.
    ClipCellPictures cells;  // as the grid widget keeps them
    for (auto _ : state) {
        // A painter per iteration makes each iteration one whole paint that ends when the painter
        // is destroyed.
        QPainter p(&img);
        ZuRowsPainter::PaintClipGrid(p, rows, left, top, kGrid, QFont(), state.range(1) ? &cells : nullptr);
    }
    state.SetLabel(std::string(state.range(0) ? "scrolled to the middle" : "top-left")
                   + (state.range(1) ? ", cell pictures kept" : ", every cell painted"));
}
// ArgsProduct gives four runs: each scroll origin with and without kept cell pictures.
BENCHMARK(BM_GridRepaint)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RowsRepaint(benchmark::State& state)
{
    MakeTimeline();
    ZuRowsModel rows;
    rows.BuildZuRows();
    rows.BuildClipCells();
    QImage img(kRows, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&img);
        ZuRowsPainter::PaintZuList(p, rows, -8, kRows, QFont());
    }
}
BENCHMARK(BM_RowsRepaint)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// LoadZuAndAniData's rebuild, after every change of the store.
void BM_BuildRowsAndCells(benchmark::State& state)
{
    MakeTimeline();
    for (auto _ : state) {
        // A new model per iteration times both builds from empty, and DoNotOptimize keeps the
        // result in use.
        ZuRowsModel rows;
        rows.BuildZuRows();
        rows.BuildClipCells();
        benchmark::DoNotOptimize(rows.RowCount());
    }
}
BENCHMARK(BM_BuildRowsAndCells)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A picture box without a window.
class ImageSurface : public PictureSurface {
public:
    // The image takes its size from the constructor until SetFrame replaces it.
    explicit ImageSurface(QSize s) : image_(s, QImage::Format_RGB32) {}
    void Cls() override { image_.fill(Qt::black); }
    bool SetFrame(const FrameBuffer& frame) override
    {
        // A frame not yet created is refused and the old image stays.
        if (!frame.IsCreated())
            return false;
        image_ = frame.ToImage();
        return true;
    }
    QImage& Image() override { return image_; }
    void Refresh() override {}
    void Update() override {}
    QSize SurfaceSize() const override { return image_.size(); }
    // The returned QObject is a member, so it lives exactly as long as the surface.
    QObject* SurfaceLifetime() override { return &lifetime_; }

private:
    QImage image_;
    QObject lifetime_;
};

constexpr int kElements = 2000;
const QSize kPlay(1280, 560);  // the play picture at the fit of a maximised window

// 2,000 tubes in 100 groups of 20 lamps, one segment of 250 frames each.
void MakeDrawing(Canvas& c)
{
    // Shape i goes to group 1 + i % 100 at position 1 + i / 100, which gives 100 groups of 20; for
    // example i = 250 lands in group 51 at position 3. Odd i are lines, even i are ellipses.
    Session::Reset();
    Session::CollectRetired();
    IntiMainData();
    MainData().MaxHaoCount = 500;
    Grouping().Init();
    c.SetBackColor(0);
    c.SetCoordMode(8);
    // Redraw is off while the 2,000 shapes are added and is turned back on afterwards.
    c.SetRedraw(false);
    Shapes shapes = c.Page().Shapes();
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> px(0, 1240), py(0, 520), size(10, 120);
    for (int i = 0; i < kElements; ++i) {
        const double x = px(rng), y = py(rng), w = size(rng), h = size(rng);
        const Shape s = i % 2 ? shapes.AddLine(x, y, x + w, y + h / 3)
                              : shapes.AddShape(ShapeTypes::kEllipse, x, y, x + w / 3, y + h / 3);
        s.Line().SetWidth(2 + i % 4);
        s.Line().SetColor(0x00FF00 + i % 200);
        Grouping().Add(s.ID(), 1 + i % 100, 1 + i / 100);
    }
    c.SetRedraw(true);
    for (int zu = 1; zu <= 100; ++zu)
        Grouping().SetZuType(zu, zu % 2);
    // AddAin is called between AniModeInit(true) and AniModeInit(false).
    AniDesign().AniModeInit(true);
    for (int zu = 1; zu <= 100; ++zu) {
        const int32_t id = AniDesign().AddAin(zu, true);
        AniRecord& a = MainData().Groups(zu).AniRecords(id);
        a.ZhenCount = 250;
        a.Frames.ReDim(0, 20);
        for (int l = 1; l <= 20; ++l) {
            a.Frames(l).Colors.ReDim(0, 250);
            for (int f = 1; f <= 250; ++f)
                a.Frames(l).Colors(f) = (f * 5 + l * 40) & 0xFFFFFF;
        }
    }
    AniDesign().AniModeInit(false);
}

void BM_ActivationCapture(benchmark::State& state)
{
    Canvas c;
    MakeDrawing(c);
    ImageSurface pic(kPlay);
    int32_t eye = 0;
    for (auto _ : state) {
        // The three builder calls run in this order on every pass: pixels, then frame colours,
        // then the still picture.
        zlLoadPlayDataClass builder;  // a fresh opening: nothing cached by the builder
        builder.LoadBmpData(c, kPlay);
        builder.LoadAniPlayData();
        builder.ShowBmp(pic, eye);
    }
    // Read after the loop, so it counts the elements of the last capture.
    state.counters["elements"] = PlayData().ElementCount;
}
BENCHMARK(BM_ActivationCapture)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// One main for the whole file, with QT_QPA_PLATFORM set to offscreen before the QApplication is
// made.
LQ_OFFSCREEN_BENCHMARK_MAIN()
