// The play-data builder: capturing 1,000 elements into a 1920 x 1080 play
// picture at standard and at high quality, and expanding the frame colours
// of 2,000 elements over a show of 7,500 frames.
#include "BenchMain.h"
#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "canvas/Canvas.h"
#include "canvas/model/ShapeTypes.h"
#include "core/AniDataInit.h"
#include "core/MainData.h"
#include "core/zlGroupingClass.h"
#include "player/FrameRules.h"
#include "player/PlayData.h"
#include "player/zlLoadPlayDataClass.h"

namespace {

// Size of the play picture; MakeSign sizes its two background rectangles from it and BM_Capture
// hands it to every LoadBmpData call.
const QSize kPicture(1920, 1080);
constexpr int kCaptureElements = 1000;

// A sign of 1,000 elements over the picture (pixels at zoom 100 %): tubes
// as lines, polylines, ellipses and rectangles 20..200 pixels across, 2-6
// pixels wide, one in twenty turned; two background pictures over the
// whole picture and a few matte pictures; groups 1..100.
void MakeSign(Canvas& c)
{
    // Session, main data and group tables are all cleared first, so each call files its 1,000
    // elements into empty tables.
    Session::Reset();
    Session::CollectRetired();
    IntiMainData();
    MainData().MaxHaoCount = 500;
    Grouping().Init();
    c.SetBackColor(0);
    c.SetCoordMode(8);
    c.SetRedraw(false);
    Shapes shapes = c.Page().Shapes();
    // A fixed seed of 11 makes every run build the same sign, so the two quality settings are
    // timed on identical drawings.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> px(0, 1900), py(0, 1060), size(20, 200), unit(0, 1);
    for (int i = 0; i < kCaptureElements; ++i) {
        const double x = px(rng), y = py(rng), w = size(rng), h = size(rng);
        int32_t zu = 1 + i % 100;
        Shape s;
        // Elements 0 and 1 are filled rectangles covering the whole picture, filed as groups 101
        // and 102 of type Background; the i > 1 test below leaves their outline alone.
        if (i == 0 || i == 1) {
            s = shapes.AddShape(ShapeTypes::kRectangle, 0, 0, kPicture.width(), kPicture.height());
            s.SetFilled(true);
            s.Fill().SetColor(i == 0 ? 0x202060 : 0x006020);
            zu = 101 + i;
            Grouping().SetZuType(zu, PlayZuType::Background);
        } else if (i % 4 == 0) {
            s = shapes.AddLine(x, y, x + w, y + h * (unit(rng) - 0.5));
        } else if (i % 4 == 1) {
            std::vector<double> xs, ys;
            for (int k = 0; k < 8; ++k) {
                xs.push_back(x + unit(rng) * w);
                ys.push_back(y + unit(rng) * h);
            }
            s = shapes.AddFreeform(ShapeTypes::kPolygonCurve, xs, ys, false);
        } else {
            s = shapes.AddShape(i % 4 == 2 ? ShapeTypes::kEllipse : ShapeTypes::kRectangle, x, y, x + w, y + h);
        }
        if (i > 1) {
            // Width cycles 2..6 with i; colour adds (i % 200) * 0x100, so element 7 gets 0x0007FF
            // and, since 7 % 20 == 7, a turn of 22.
            s.Line().SetWidth(2 + i % 5);
            s.Line().SetColor(0x0000FF + (i % 200) * 0x100);
            if (i % 20 == 7)
                s.SetRotation(15 + i % 60);
        }
        // Elements 3, 53, ..., 953 (twenty of them) leave their group for group 103, of type
        // Matte.
        if (i % 50 == 3) {
            zu = 103;
            Grouping().SetZuType(zu, PlayZuType::Matte);
        }
        Grouping().Add(s.ID(), zu, 1 + i / 100);
        // Groups 1..100 alternate type by parity (odd 1, even 0); elements are numbered 1 + i /
        // 100, so 1..10.
        if (zu <= 100)
            Grouping().SetZuType(zu, zu % 2);
    }
    c.SetRedraw(true);
}

void BM_Capture(benchmark::State& state)
{
    Canvas c;
    MakeSign(c);
    PlayData().OutputQuality = static_cast<int32_t>(state.range(0));
    zlLoadPlayDataClass builder;
    // This first capture is untimed, so the loop measures captures with the painting caches
    // already built.
    builder.LoadBmpData(c, kPicture);  // painting caches made
    int64_t pixels = 0;
    for (auto _ : state) {
        builder.LoadBmpData(c, kPicture);
        pixels = 0;
        // The counter reports the summed Pixels upper bounds of the last timed capture.
        for (int32_t i = 1; i <= PlayData().ElementCount; ++i)
            pixels += PlayData().Elements(i).Pixels.UBound();
    }
    state.counters["pixels"] = static_cast<double>(pixels);
    state.SetLabel(state.range(0) ? "high quality" : "standard");
}
// Arg 0 is standard and 1 high quality, passed through PlayData().OutputQuality.
BENCHMARK(BM_Capture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

constexpr int kGroups = 100;
constexpr int kLampsPerGroup = 20;   // one element each: 2,000 elements
constexpr int kSegments = 3;
constexpr int kFramesPerSegment = 2500;  // 7,500 frames

// Builds the show straight into the tables without a canvas: IDs 1..2,000 run group by group, each
// lamp holding exactly one ID and one play element.
void MakeShow()
{
    Session::Reset();
    Session::CollectRetired();
    IntiMainData();
    MainData().MaxHaoCount = 500;
    Grouping().Init();
    PlayDataRecord& d = PlayData();
    d.ElementCount = kGroups * kLampsPerGroup;
    d.Elements.ReDim(0, d.ElementCount);
    int32_t id = 0;
    for (int zu = 1; zu <= kGroups; ++zu) {
        ZuRecord& g = MainData().Groups(zu);
        g.ZuType = zu % 2;
        g.Enabled = -1;
        g.LampNumbers.ReDim(0, kLampsPerGroup);
        g.LampIds.ReDim(0, kLampsPerGroup);
        for (int l = 1; l <= kLampsPerGroup; ++l) {
            ++id;
            g.LampNumbers(l) = l;
            g.LampIds(l).Ids.ReDim(0, 1);
            g.LampIds(l).Ids(1) = id;
            Grouping().Add(id, zu, l);
            d.Elements(id).ID = id;
        }
        g.AniRecords.ReDim(0, kSegments);
        g.PlayOrder.ReDim(0, kSegments);
        for (int s = 1; s <= kSegments; ++s) {
            AniRecord& a = g.AniRecords(s);
            a.InUse = -1;
            a.ZhenCount = kFramesPerSegment;
            a.Frames.ReDim(0, kLampsPerGroup);
            for (int l = 1; l <= kLampsPerGroup; ++l) {
                a.Frames(l).Colors.ReDim(0, kFramesPerSegment);
                for (int f = 1; f <= kFramesPerSegment; ++f)
                    a.Frames(l).Colors(f) = (f * 7 + l * 131 + s * 3) & 0xFFFFFF;
            }
            // PlayOrder reverses the segments: slot 1 plays segment 3, slot 3 plays segment 1.
            g.PlayOrder(s) = kSegments + 1 - s;
        }
    }
}

// The first expansion after a capture: every colour list new.
void BM_ExpandFresh(benchmark::State& state)
{
    MakeShow();
    zlLoadPlayDataClass builder;
    for (auto _ : state) {
        state.PauseTiming();
        // Dropping every colour list is untimed, so each timed expansion allocates all 2,000 lists
        // anew.
        for (int32_t i = 1; i <= PlayData().ElementCount; ++i)
            PlayData().Elements(i).Colors = DynArray<PlayFrameColor>();
        state.ResumeTiming();
        builder.LoadAniPlayData();
    }
    // Element 1's upper bound shows how many frames the expansion produced.
    state.counters["frames"] = static_cast<double>(PlayData().Elements(1).Colors.UBound());
}
BENCHMARK(BM_ExpandFresh)->Unit(benchmark::kMillisecond)->Iterations(5);

// Later expansions (before every play or preview): the lists keep their
// storage.
void BM_ExpandAgain(benchmark::State& state)
{
    MakeShow();
    zlLoadPlayDataClass builder;
    // An untimed first expansion gives the lists their storage before timing starts.
    builder.LoadAniPlayData();
    for (auto _ : state)
        builder.LoadAniPlayData();
    state.counters["frames"] = static_cast<double>(PlayData().Elements(1).Colors.UBound());
}
BENCHMARK(BM_ExpandAgain)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

LQ_OFFSCREEN_BENCHMARK_MAIN()
