// The show player in real time: a 1920 x 1080 show of 2,000 elements (tubes
// of single-colour, full-colour and always-on groups, and a full-frame
// background picture) played at 50 frames per second for 10 s into a shown
// picture box (offscreen platform), once with layer blending (the background
// copied every frame) and once without. Printed per run:
// - the rate of shown frames and the rates the player itself measured;
// - the frame times: from the timer call that starts a frame until the frame
//   is shown (composition, copy into the box, repaint), median and worst;
// - the intervals between the starts of successive frames, median and worst;
// - the processor time used (user + system) as a share of one core.
// The seconds of each run can be given as the first argument.
#include "BenchShow.h"
#include "core/MainData.h"
#include "core/SharedHelpers.h"
#include "player/FrameRules.h"
#include "player/widgets/PictureBox.h"
#include "player/PlayData.h"
#include "player/QtPlayerClock.h"
#include "player/StillPicture.h"
#include "player/zlAniNewPlayClass.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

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

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void run(PictureBox& box, bool blend, double seconds)
{
    PlayData().LayerBlend = blend ? -1 : 0;
    PlayPos() = 0;
    int32_t fastest = 0;
    SetPlaySpeed(fastest);  // 50 frames per second
    auto owned = std::make_unique<bench_show::NotingClock>();
    bench_show::NotingClock* clock = owned.get();
    zlAniNewPlayClass player(std::move(owned));
    player.StopPlay();
    player.nStep = 1;

    std::vector<double> starts;
    std::vector<double> work;
    std::vector<int32_t> measured;
    QObject::connect(&player, &zlAniNewPlayClass::ZenChange, [&](int32_t) {
        const double now = clock->NowMs();
        starts.push_back(clock->lastCall);
        work.push_back(now - clock->lastCall);
    });
    QObject::connect(&player, &zlAniNewPlayClass::ZenSpeed, [&](int32_t s) { measured.push_back(s); });

    QEventLoop loop;
    QObject::connect(&player, &zlAniNewPlayClass::PlayEnded, &loop, &QEventLoop::quit);
    QTimer::singleShot(static_cast<int>(seconds * 1000), &player, [&] { player.StopPlay(); });
    QElapsedTimer wall;
    const double cpu0 = cpuSeconds();
    wall.start();
    if (!player.Play(box)) {
        std::printf("Play refused\n");
        return;
    }
    const double startMs = double(wall.nsecsElapsed()) / 1e6;
    loop.exec();
    const double wallS = double(wall.nsecsElapsed()) / 1e9;
    const double cpuS = cpuSeconds() - cpu0;

    // Leave the first frame (caches still cold) out of the frame figures.
    std::vector<double> intervals;
    for (size_t k = 2; k < starts.size(); ++k)
        intervals.push_back(starts[k] - starts[k - 1]);
    std::vector<double> frames(work.begin() + std::min<size_t>(1, work.size()), work.end());
    const double span = starts.size() > 2 ? (starts.back() - starts[1]) / 1000.0 : 0;
    const size_t late = size_t(std::count_if(intervals.begin(), intervals.end(), [](double d) { return d > 20.5; }));
    const size_t slow = size_t(std::count_if(frames.begin(), frames.end(), [](double d) { return d > 20.0; }));
    std::sort(measured.begin(), measured.end());

    std::printf("layer blending %s: %zu frames in %.2f s of wall time\n", blend ? "on " : "off", starts.size(), wallS);
    std::printf("  rate: %.2f frames/s (first frame to last); player's own figures %d..%d (median %d)\n",
                span > 0 ? double(starts.size() - 2) / span : 0.0, measured.empty() ? 0 : measured.front(),
                measured.empty() ? 0 : measured.back(), measured.empty() ? 0 : measured[measured.size() / 2]);
    std::printf("  start of play (buffers, background, compositor prepared): %.1f ms\n", startMs);
    std::printf("  frame time: median %.2f ms, worst %.2f ms, %zu of %zu over 20 ms\n", median(frames),
                frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end()), slow, frames.size());
    std::printf("  frame interval: median %.2f ms, worst %.2f ms, %zu over 20.5 ms\n", median(intervals),
                intervals.empty() ? 0.0 : *std::max_element(intervals.begin(), intervals.end()), late);
    std::printf("  processor time: %.2f s user+system = %.0f %% of one core\n", cpuS, 100.0 * cpuS / wallS);
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 10.0;
    FillSpeedTable();
    bench_show::BuildShow(kW, kH, kElements, kFrames);
    PictureBox box;
    box.resize(kW, kH);
    box.show();

    // The still picture of the same show, for comparison (one call).
    {
        QElapsedTimer t;
        FrameBuffer work;
        const FlowLineGroups flows = FlowLineGroups::FromProject(MainData());
        t.start();
        StillPicture::Compose(PlayData(), flows, 0, work);
        std::printf("still picture of the show: %.1f ms\n", double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("%d x %d, %d elements, 50 frames/s, %.0f s per run\n", kW, kH, kElements, seconds);
    run(box, true, seconds);
    run(box, false, seconds);
    return 0;
}
