// The output window in real time: a 1920 x 1080 show of 2,000 elements at
// 50 frames per second, played by the window's player into its output
// picture with the frame label and the slider updated at every frame, and,
// in the same run, by a bare player into a picture box alone. Printed per
// run: frames shown, the intervals between the starts of successive frames
// (median, worst), the frames that came later than their due time
// (interval over 20.5 ms) and those later than one frame period beyond it
// (interval over 40 ms), per 500 frames.
// The seconds of each run can be given as the first argument.
#include "BenchShow.h"
#include "core/MainData.h"
#include "core/SharedHelpers.h"
#include "core/SharedViewState.h"
#include "output/widgets/FrmDrawToAVI.h"
#include "player/PlayData.h"
#include "player/QtPlayerClock.h"
#include "player/widgets/PictureBox.h"
#include "player/zlAniNewPlayClass.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int32_t kW = 1920;
constexpr int32_t kH = 1080;
constexpr int32_t kElements = 2000;
constexpr int32_t kFrames = 500;
constexpr double kPeriodMs = 20;

struct Figures {
    size_t frames = 0;
    double median = 0;
    double worst = 0;
    size_t overDue = 0;     // interval over 20.5 ms
    size_t overPeriod = 0;  // interval over 40 ms
};

// Plays `seconds` of the show on `player` into `pic` and measures the frame
// starts (the timer call that begins each frame).
Figures run(zlAniNewPlayClass& player, bench_show::NotingClock& clock, PictureSurface& pic, double seconds)
{
    PlayPos() = 0;
    std::vector<double> starts;
    auto conn = QObject::connect(&player, &zlAniNewPlayClass::ZenChange,
                                 [&](int32_t) { starts.push_back(clock.lastCall); });
    QEventLoop loop;
    auto ended = QObject::connect(&player, &zlAniNewPlayClass::PlayEnded, &loop, &QEventLoop::quit);
    QTimer::singleShot(static_cast<int>(seconds * 1000), &player, [&] { player.StopPlay(); });
    if (!player.Play(pic)) {
        std::printf("Play refused\n");
        return {};
    }
    loop.exec();
    QObject::disconnect(conn);
    QObject::disconnect(ended);

    std::vector<double> intervals;
    for (size_t k = 2; k < starts.size(); ++k)  // the first frame (cold caches) left out
        intervals.push_back(starts[k] - starts[k - 1]);
    Figures f;
    f.frames = starts.size();
    if (intervals.empty())
        return f;
    f.overDue = size_t(std::count_if(intervals.begin(), intervals.end(), [](double d) { return d > kPeriodMs + 0.5; }));
    f.overPeriod = size_t(std::count_if(intervals.begin(), intervals.end(), [](double d) { return d > 2 * kPeriodMs; }));
    f.worst = *std::max_element(intervals.begin(), intervals.end());
    std::sort(intervals.begin(), intervals.end());
    f.median = intervals[intervals.size() / 2];
    return f;
}

void print(const char* what, const Figures& f)
{
    const double per500 = f.frames > 2 ? 500.0 / double(f.frames - 2) : 0;
    std::printf("%s: %zu frames; interval median %.2f ms, worst %.2f ms\n", what, f.frames, f.median, f.worst);
    std::printf("  later than due (> 20.5 ms): %zu (%.2f per 500 frames)\n", f.overDue, double(f.overDue) * per500);
    std::printf("  later than one period beyond due (> 40 ms): %zu (%.2f per 500 frames)\n", f.overPeriod,
                double(f.overPeriod) * per500);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 10.0;
    FillSpeedTable();
    int32_t fastest = 0;
    SetPlaySpeed(fastest);  // 50 frames per second

    // The window first (its opening copies an empty drawing and leaves the
    // play data alone), then the show.
    auto owned = std::make_unique<bench_show::NotingClock>();
    bench_show::NotingClock* windowClock = owned.get();
    FrmDrawToAVI window(nullptr, std::move(owned));
    window.setWindowState(Qt::WindowNoState);
    window.show();
    window.resize(kW, kH + 26);
    window.PicAVI->setGeometry(0, 0, kW, kH);
    bench_show::BuildShow(kW, kH, kElements, kFrames);
    PlayMode() = 1;
    window.SlidAniPlay->setMaximum(kFrames);
    window.SlidAniPlay->show();
    QApplication::processEvents();

    auto bareOwned = std::make_unique<bench_show::NotingClock>();
    bench_show::NotingClock* bareClock = bareOwned.get();
    zlAniNewPlayClass bare(std::move(bareOwned));
    PictureBox box;
    box.resize(kW, kH);
    box.show();

    std::printf("%d x %d, %d elements, 50 frames/s, %.0f s per run\n", kW, kH, kElements, seconds);
    const Figures bareFigures = run(bare, *bareClock, box, seconds);
    const Figures windowFigures = run(window.zlPlay(), *windowClock, *window.PicAVI, seconds);
    print("bare player", bareFigures);
    print("output window (frame label and slider)", windowFigures);
    std::printf("last frame label: %s\n", qPrintable(window.LabZen->text()));
    PlayMode() = 0;
    return 0;
}
