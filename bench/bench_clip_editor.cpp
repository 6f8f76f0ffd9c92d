// The clip editor window on the largest clip it holds, 500 lamps x 999
// frames of a full-colour group, in a 1920 x 1080 window at "50% 缩放" with
// all three channels shown: a full redraw (grid lines, rulers and every
// visible cell, then the three pictures repainted), aimed at one frame of a
// 60 Hz screen (16 ms); and one painted cell of a pen stroke (the document's
// write, the fill in the grid's image and the repaint of that cell), aimed
// at 1 ms.
#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "../tests/core/ProjectFixture.h"
#include "BenchMain.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "animation/zlAniTypeClass.h"
#include "clipeditor/ClipGridRules.h"
#include "clipeditor/widgets/ClipPicture.h"
#include "clipeditor/widgets/FrmAniCustom.h"
#include "core/AniCursor.h"
#include "core/MainData.h"
#include "core/zlGroupingClass.h"

namespace {

constexpr int32_t kLamps = 500;
constexpr int32_t kFrames = 999;
constexpr int32_t kZu = 1;

// One group of 500 lamps with a 999-frame segment of random colours,
// loaded into the planes, and the editor opened on it.
FrmAniCustom& OpenEditor()
{
    static FrmAniCustom* w = [] {
        Session::Reset();
        Session::CollectRetired();
        MakeFreshProject();
        InstallAniGenHooks();
        for (int32_t hao = 1; hao <= kLamps; ++hao)
            Grouping().Add(hao, kZu, hao);
        Grouping().SetZuType(kZu, 1);
        AniDesign().AniModeInit(true);
        const int32_t id = AniDesign().AddAin(kZu, true);
        AniRecord& a = MainData().Groups(kZu).AniRecords(id);
        a.ZhenCount = kFrames;
        a.Frames.ReDim(0, kLamps);
        std::mt19937 rng(11);
        for (int32_t l = 1; l <= kLamps; ++l) {
            a.Frames(l).Colors.ReDim(0, kFrames);
            for (int32_t f = 1; f <= kFrames; ++f)
                a.Frames(l).Colors(f) = static_cast<int32_t>(rng() & 0xFFFFFF);
        }
        CurrentAni() = AniCursor{kZu, 1, id};
        AniTypes().AniMaindataWriteToTempdata();
        FrmAniCustom* e = FrmAniCustom::Open(nullptr, nullptr);
        if (!e) {
            std::fprintf(stderr, "the editor did not open (%d lamps)\n", Grouping().ZuInsHaoCount(kZu));
            std::exit(1);
        }
        e->resize(1920, 1080);
        QCoreApplication::processEvents();
        e->Doc.State.CellWidth = ClipGridRules::CellWidthForZoom(QStringLiteral("50% 缩放"));
        e->LayoutControls();
        e->SetChannel(0);
        QCoreApplication::processEvents();
        return e;
    }();
    return *w;
}

void BM_FullRedraw(benchmark::State& state)
{
    FrmAniCustom& w = OpenEditor();
    for (auto _ : state) {
        w.Redraw();
        w.PicTable->repaint();
        w.PicSnpList->repaint();
        w.PicZenList->repaint();
    }
    state.counters["cells"] = static_cast<double>(w.PicTable->width() / w.Doc.State.CellWidth)
                              * (w.PicTable->height() / w.Doc.State.CellHeight);
    state.counters["grid_w"] = w.PicTable->width();
    state.counters["grid_h"] = w.PicTable->height();
    state.counters["goal_ms"] = 16;
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

// A stroke along frame 10 and back: each move enters a new cell.
void BM_StrokeCell(benchmark::State& state)
{
    FrmAniCustom& w = OpenEditor();
    w.SetPenTool(true);
    const int cw = w.Doc.State.CellWidth;
    const QPoint o = w.Origin();
    const int y = 9 * 16 + 8 - o.y();
    const int visible = std::min<int>(kLamps, (w.PicTable->width() + o.x()) / cw - 1);
    const auto at = [&](int lamp) { return QPointF((lamp - 1) * cw + cw / 2.0 - o.x(), y); };
    QMouseEvent press(QEvent::MouseButtonPress, at(1), w.PicTable->mapToGlobal(at(1)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.PicTable, &press);
    int lamp = 1;
    int dir = 1;
    for (auto _ : state) {
        if (lamp + dir < 1 || lamp + dir > visible)
            dir = -dir;
        lamp += dir;
        const QPointF p = at(lamp);
        QMouseEvent move(QEvent::MouseMove, p, w.PicTable->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w.PicTable, &move);
        w.PicTable->repaint(QRect((lamp - 1) * cw + 1 - o.x(), y - 7, cw - 1, 15));
    }
    QMouseEvent release(QEvent::MouseButtonRelease, at(lamp), w.PicTable->mapToGlobal(at(lamp)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.PicTable, &release);
    state.counters["goal_ms"] = 1;
}
BENCHMARK(BM_StrokeCell)->Unit(benchmark::kMicrosecond);

}  // namespace

LQ_OFFSCREEN_BENCHMARK_MAIN();
