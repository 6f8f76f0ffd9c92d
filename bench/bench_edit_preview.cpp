// The editors' preview renderer: one preview frame of 500 drawn elements on a
// 1280 x 960 play picture (1.2 M pixels).
// - Effect editor frame: one fade tick (Play) per element, then Render into
//   a picture box.
// - Clip editor frame: SetColor per element with a level / 255 factor or a
//   flat colour, then Render.
// The argument is the pixels per element: 60 (thin tubes) and 2400 (500
// elements that together cover the whole picture).
#include "BenchMain.h"
#include <benchmark/benchmark.h>

#include "player/FrameRules.h"
#include "player/widgets/PictureBox.h"
#include "player/PlayData.h"
#include "player/zlAniEditPlayClass.h"

#include <QApplication>

#include <random>

namespace {

constexpr int32_t kW = 1280;
constexpr int32_t kH = 960;
constexpr int32_t kElements = 500;

// Elements of the given size laid out in bands: element i covers a run of
// rows of its own, so the largest size fills the picture once.
void buildScene(int32_t pixelsPerElement)
{
    Session::Reset();
    Session::CollectRetired();
    std::mt19937 rng(2004);
    PlayDataRecord& d = PlayData();
    d.Width = kW;
    d.Height = kH;
    d.ElementCount = kElements;
    d.Elements.ReDim(0, kElements);
    int64_t at = 0;
    for (int32_t i = 1; i <= kElements; ++i) {
        PlayElement& e = d.Elements(i);
        e.ID = i;
        e.ZuType = i % 2 ? PlayZuType::SingleColor : PlayZuType::FullColor;
        e.Pixels.ReDim(0, pixelsPerElement);
        for (int32_t j = 1; j <= pixelsPerElement; ++j, ++at) {
            const int64_t k = at % (int64_t(kW) * kH);
            PlayPixel& p = e.Pixels(j);
            p.X = static_cast<int32_t>(k % kW) + 1;
            p.Y = static_cast<int32_t>(k / kW) + 1;
            p.R = static_cast<uint8_t>(rng());
            p.G = static_cast<uint8_t>(rng());
            p.B = static_cast<uint8_t>(rng());
            p.Level = static_cast<float>(std::max({p.R, p.G, p.B})) / 255.0f;
        }
        d.IndexElementId(i, i);
        EditPlayTemp()[i] = EditPlayState{};
    }
    AniEditPlay().MakeHdc();
}

void BM_EffectEditorFrame(benchmark::State& state)
{
    buildScene(static_cast<int32_t>(state.range(0)));
    PictureBox box;
    box.resize(kW, kH);
    AniEditPlay().ClsPlayTempData();
    int32_t tick = 0;
    for (auto _ : state) {
        ++tick;
        for (int32_t id = 1; id <= kElements; ++id) {
            // Every seventh tick a trigger, a fade of 6 steps (fractional factors).
            const uint8_t visible = (tick + id) % 7 == 0 ? 255 : 0;
            if (id % 2)
                AniEditPlay().Play(id, visible, 0, 1, 6, PlayZuType::SingleColor);
            else
                AniEditPlay().Play(id, visible, 1 + id % 3, 1, 6, PlayZuType::FullColor);
        }
        AniEditPlay().Render(box);
    }
    state.counters["pixels"] = static_cast<double>(state.range(0) * kElements);
    Session::Reset();
    Session::CollectRetired();
}

void BM_ClipEditorFrame(benchmark::State& state)
{
    buildScene(static_cast<int32_t>(state.range(0)));
    PictureBox box;
    box.resize(kW, kH);
    int32_t tick = 0;
    for (auto _ : state) {
        ++tick;
        for (int32_t id = 1; id <= kElements; ++id) {
            const uint8_t level = static_cast<uint8_t>((tick * 37 + id) & 0xFF);
            AniEditPlay().SetColor(id, static_cast<float>(level) / 255.0f, level, 255 - level, 128);
        }
        AniEditPlay().Render(box);
    }
    state.counters["pixels"] = static_cast<double>(state.range(0) * kElements);
    Session::Reset();
    Session::CollectRetired();
}

// The Render part alone: the copy of the buffer into the picture box.
void BM_RenderOnly(benchmark::State& state)
{
    buildScene(1);
    PictureBox box;
    box.resize(kW, kH);
    for (auto _ : state)
        AniEditPlay().Render(box);
    Session::Reset();
    Session::CollectRetired();
}

BENCHMARK(BM_EffectEditorFrame)->Arg(60)->Arg(2400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipEditorFrame)->Arg(60)->Arg(2400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderOnly)->Unit(benchmark::kMillisecond);

} // namespace

LQ_OFFSCREEN_BENCHMARK_MAIN()
