// The show player stepped by a clock of the test's own: frame order, timing,
// pause and seeking, stopping, the speed figure and the export pass.
#include <gtest/gtest.h>

#include "core/MainData.h"
#include "core/SharedHelpers.h"
#include "player/FlowLamps.h"
#include "player/FrameRules.h"
#include "player/widgets/PictureBox.h"
#include "player/PlayerClock.h"
#include "player/zlAniNewPlayClass.h"

#include <array>
#include <functional>
#include <tuple>
#include <memory>
#include <vector>

#include "ManualClock.h"

namespace {

struct Shown {
    int32_t zen;
    double at;     // clock time of the frame event
    int32_t level; // red byte of the element's pixel when the frame was shown
};

// A show of 2 x 1 pixels: one single-colour element (group 1) on pixel (1, 1)
// whose level at frame f is f (so every frame shows its own number), and a
// background picture on pixel (2, 1).
class ShowPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        Session::Reset();
        Session::CollectRetired();
        shown_.clear();
        speeds_.clear();
        onFrame_ = nullptr;
        onSpeed_ = nullptr;
        ended_ = 0;
        SetShow(5);
        FramePeriodMs() = 40;
        PlayPos() = 0;
        auto clock = std::make_unique<ManualClock>();
        clock_ = clock.get();
        player_ = std::make_unique<zlAniNewPlayClass>(std::move(clock));
        player_->StopPlay();
        QObject::connect(player_.get(), &zlAniNewPlayClass::ZenChange, [this](int32_t zen) {
            shown_.push_back({zen, clock_->now, FramePixels().Row(1)[2]});
            if (onFrame_)
                onFrame_(zen);
        });
        QObject::connect(player_.get(), &zlAniNewPlayClass::ZenSpeed, [this](int32_t speed) {
            speeds_.push_back({speed, clock_->now});
            if (onSpeed_)
                onSpeed_(speed);
        });
        QObject::connect(player_.get(), &zlAniNewPlayClass::PlayEnded, [this] { ++ended_; });
    }
    void TearDown() override
    {
        FlowLamps::DrawFlowFrameHook.Clear();
    }

    static void SetShow(int32_t frames)
    {
        PlayDataRecord& d = PlayData();
        d.Width = 2;
        d.Height = 1;
        d.Elements.ReDim(0, 2);
        PlayElement& e = d.Elements(1);
        e.ZuType = PlayZuType::SingleColor;
        e.Zu = 1;
        e.Pixels.ReDim(0, 1);
        e.Pixels(1) = PlayPixel{1, 1, 255, 255, 255, 1.0f};
        e.Colors.ReDim(0, frames);
        for (int32_t f = 1; f <= frames; ++f)
            e.Colors(f) = PlayFrameColor::FromColor(f);
        PlayElement& bg = d.Elements(2);
        bg.ZuType = PlayZuType::Background;
        bg.Pixels.ReDim(0, 1);
        bg.Pixels(1) = PlayPixel{2, 1, 7, 8, 9, 9 / 255.0f};
        MainData().TotalZhen = frames;
    }

    // Steps the clock until n frames were shown or play ended.
    void RunFrames(size_t n)
    {
        for (int guard = 0; guard < 10000 && shown_.size() < n && clock_->Pending(); ++guard)
            clock_->Step();
    }
    std::vector<int32_t> Frames() const
    {
        std::vector<int32_t> z;
        for (const Shown& s : shown_)
            z.push_back(s.zen);
        return z;
    }

    PictureBox pic_;
    ManualClock* clock_ = nullptr;
    std::unique_ptr<zlAniNewPlayClass> player_;
    std::vector<Shown> shown_;
    std::vector<std::pair<int32_t, double>> speeds_;
    std::function<void(int32_t)> onFrame_;
    std::function<void(int32_t)> onSpeed_;
    int ended_ = 0;
};

TEST_F(ShowPlayer, FramesAdvanceByTheStepAndWrapAtTheEndOfTheShow)
{
    struct Case {
        int32_t step;
        int32_t start;
        std::vector<int32_t> frames;
    };
    const Case cases[] = {
        {1, 0, {1, 2, 3, 4, 5, 1, 2}},
        {2, 0, {2, 4, 2, 4, 2}},   // 6 > 5 ends the pass; the next starts at the step
        {0, 0, {1, 2, 3}},         // a step below 1 counts as 1
        {1, 7, {1, 2}},            // beyond the show: from the start
        {1, 3, {4, 5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        SetUp();
        player_->nStep = c.step;
        PlayPos() = c.start;
        ASSERT_TRUE(player_->Play(pic_));
        EXPECT_FALSE(player_->IsStop);
        EXPECT_TRUE(shown_.empty()) << "Play returns before the first frame";
        RunFrames(c.frames.size());
        EXPECT_EQ(Frames(), c.frames);
        for (const Shown& s : shown_)
            EXPECT_EQ(s.level, s.zen) << "the frame in the buffer is the one announced";
        EXPECT_EQ(PlayPos(), c.frames.back());
        // The picture box shows the frame: element pixel at the left, the
        // background picture at the right.
        EXPECT_EQ(pic_.Image().pixel(0, 0), qRgb(c.frames.back(), c.frames.back(), c.frames.back()));
        EXPECT_EQ(pic_.Image().pixel(1, 0), qRgb(7, 8, 9));
        player_->StopPlay();
        clock_->Step();
        EXPECT_FALSE(player_->IsPlaying());
        EXPECT_EQ(ended_, 1);
    }
}

TEST_F(ShowPlayer, FramesLastTheirPeriodFromTheStartOfTheirComposition)
{
    // Each frame event takes 15 ms of the period; frames still start every
    // 39.7 ms. Double speed lasts two periods per shown frame.
    for (int32_t step : {1, 2}) {
        SCOPED_TRACE(step);
        SetUp();
        SetShow(40);
        player_->nStep = step;
        onFrame_ = [this](int32_t) { clock_->now += 15; };
        ASSERT_TRUE(player_->Play(pic_));
        RunFrames(4);
        ASSERT_EQ(shown_.size(), 4u);
        for (size_t k = 0; k < shown_.size(); ++k)
            EXPECT_NEAR(shown_[k].at, double(k) * (40.0 * step - 0.3), 0.02);
    }

    // A wait never lasts beyond 1000 ms after the frame's start.
    SetUp();
    FramePeriodMs() = 5000;
    ASSERT_TRUE(player_->Play(pic_));
    RunFrames(2);
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_GT(shown_[1].at, 1000.0);
    EXPECT_LT(shown_[1].at, 1000.1);
}

TEST_F(ShowPlayer, SpeedIsMeasuredOverSixAdvancedFrames)
{
    // 25 frames per second: after every 6th frame at nStep 1, after every 3rd
    // shown frame at nStep 2, both about 25.
    for (int32_t step : {1, 2}) {
        SCOPED_TRACE(step);
        SetUp();
        SetShow(100);
        player_->nStep = step;
        ASSERT_TRUE(player_->Play(pic_));
        RunFrames(step == 1 ? 13 : 7);
        ASSERT_EQ(speeds_.size(), 2u);
        EXPECT_EQ(speeds_[0].first, 25);  // 6 / 0.2382 s
        EXPECT_EQ(speeds_[1].first, 25);
        EXPECT_NEAR(speeds_[0].second, 6 / step * (40.0 * step - 0.3), 0.05);
    }

    // No time passes (frame period 0 and a clock that stands still): no
    // figure is raised rather than a division by zero; once time passes, the
    // frames counted meanwhile are measured.
    SetUp();
    SetShow(100);
    FramePeriodMs() = 0;
    ASSERT_TRUE(player_->Play(pic_));
    RunFrames(20);
    EXPECT_EQ(shown_.size(), 20u);
    EXPECT_TRUE(speeds_.empty());
    onFrame_ = [this](int32_t) { clock_->now += 100; };
    RunFrames(22);
    ASSERT_EQ(speeds_.size(), 1u);
    EXPECT_EQ(speeds_[0].first, 210);  // 21 frames in 0.1 s
}

TEST_F(ShowPlayer, PauseHoldsTheFrameUntilPlayPosIsMoved)
{
    SetShow(40);
    ASSERT_TRUE(player_->Play(pic_));
    RunFrames(2);
    player_->Pause = true;
    for (int k = 0; k < 100; ++k)
        clock_->Step();
    EXPECT_EQ(Frames(), (std::vector<int32_t>{1, 2}));
    EXPECT_GE(clock_->now, 900.0);  // the paused player woke now and then, no more

    // A seek while paused shows the new position plus the step, once.
    PlayPos() = 30;
    RunFrames(3);
    for (int k = 0; k < 50; ++k)
        clock_->Step();
    EXPECT_EQ(Frames(), (std::vector<int32_t>{1, 2, 31}));
    EXPECT_EQ(shown_.back().level, 31);

    player_->Pause = false;
    RunFrames(5);
    EXPECT_EQ(Frames(), (std::vector<int32_t>{1, 2, 31, 32, 33}));

    // Stopped while paused: play ends in that turn of the wait.
    player_->Pause = true;
    clock_->Step();
    player_->StopPlay();
    EXPECT_TRUE(clock_->Pending());
    clock_->Step();
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_TRUE(player_->IsStop);
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(PlayPos(), 33);
}

TEST_F(ShowPlayer, StopRequests)
{
    // During the wait: play ends at once, on the frame shown.
    ASSERT_TRUE(player_->Play(pic_));
    RunFrames(2);
    clock_->Step();
    player_->StopPlay();
    clock_->Step();
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_FALSE(clock_->Pending());
    EXPECT_EQ(PlayPos(), 2);
    EXPECT_EQ(ended_, 1);

    // From the frame event: the first turn of the wait ends play (the period
    // is not over), the next frame is neither composed nor shown.
    SetUp();
    onFrame_ = [this](int32_t zen) {
        if (zen == 2)
            player_->StopPlay();
    };
    ASSERT_TRUE(player_->Play(pic_));
    RunFrames(5);
    EXPECT_EQ(Frames(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(PlayPos(), 2);
    EXPECT_EQ(FramePixels().Row(1)[2], 2);
    EXPECT_TRUE(player_->IsStop);
    EXPECT_EQ(ended_, 1);

    // From the speed event, which comes once the wait is over: play ends
    // after the first element of the next frame, which is not shown.
    SetUp();
    SetShow(20);
    onSpeed_ = [this](int32_t) { player_->StopPlay(); };
    ASSERT_TRUE(player_->Play(pic_));
    RunFrames(10);
    EXPECT_EQ(Frames(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(PlayPos(), 7);
    EXPECT_EQ(FramePixels().Row(1)[2], 7) << "frame 7 was being composed";
    EXPECT_EQ(pic_.Image().pixel(0, 0), qRgb(6, 6, 6)) << "the box keeps frame 6";
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_EQ(ended_, 1);
}

TEST_F(ShowPlayer, PlaysOnceAtATimeAndNeverIntoAClosedBox)
{
    ASSERT_TRUE(player_->Play(pic_));
    PictureBox other;
    EXPECT_FALSE(player_->Play(other));
    RunFrames(1);
    player_->StopPlay();
    clock_->Step();
    EXPECT_TRUE(player_->Play(other)) << "again once stopped";
    player_->StopPlay();
    EXPECT_FALSE(player_->IsPlaying()) << "stopped before its first frame";
    EXPECT_FALSE(clock_->Pending());

    // The box goes away while playing: play ends before drawing the next frame.
    SetUp();
    auto box = std::make_unique<PictureBox>();
    ASSERT_TRUE(player_->Play(*box));
    RunFrames(2);
    box.reset();
    RunFrames(5);
    EXPECT_EQ(Frames(), (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_TRUE(player_->IsStop);
    EXPECT_EQ(ended_, 1);

    // A show too short for one step ends play instead of spinning.
    SetUp();
    SetShow(1);
    player_->nStep = 2;
    ASSERT_TRUE(player_->Play(pic_));
    RunFrames(3);
    EXPECT_TRUE(shown_.empty());
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_EQ(ended_, 1);

    // No picture of the play size: Play refuses and changes nothing.
    SetUp();
    PlayData().Width = 0;
    FramePixels().Create(3, 3);
    PlayPos() = 4;
    EXPECT_FALSE(player_->Play(pic_));
    EXPECT_EQ(FramePixels().Width(), 3);
    EXPECT_EQ(PlayPos(), 4);
    EXPECT_TRUE(player_->IsStop);
}

TEST_F(ShowPlayer, BufferStartsFromTheBackgroundOnlyWithLayerBlendingOrInExport)
{
    // A transparent pixel (100, 40, 0) of brightness 100 over a background
    // pixel (250, 30, 120): composed over the previous frame in screen mode
    // without layer blending, over the background otherwise.
    struct Case {
        bool blend;
        bool exporting;
        int secondRed;  // blue byte order: the red byte of the second frame
        int secondBlue;
    };
    const Case cases[] = {{false, false, 250, 0}, {true, false, 250, 20}, {false, true, 250, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blend << c.exporting);
        SetUp();
        PlayDataRecord& d = PlayData();
        d.LayerBlend = c.blend ? -1 : 0;
        d.Width = 1;
        d.Elements.ReDim(0, 2);
        d.Elements(1).ZuType = PlayZuType::Background;
        d.Elements(1).Pixels.ReDim(0, 1);
        d.Elements(1).Pixels(1) = PlayPixel{1, 1, 250, 30, 120, 250 / 255.0f};
        d.Elements(2).ZuType = PlayZuType::Transparent;
        d.Elements(2).Pixels.ReDim(0, 1);
        d.Elements(2).Pixels(1) = PlayPixel{1, 1, 100, 40, 0, 100 / 255.0f};
        MainData().TotalZhen = 3;
        std::vector<std::array<int, 3>> rgb;
        onFrame_ = [&rgb](int32_t) {
            const uint8_t* p = FramePixels().Row(1);
            rgb.push_back({p[2], p[1], p[0]});
        };
        ASSERT_TRUE(player_->Play(pic_, c.exporting));
        RunFrames(3);
        ASSERT_EQ(rgb.size(), 3u);
        EXPECT_EQ(rgb[0], (std::array<int, 3>{250, 40, 20}));
        EXPECT_EQ(rgb[1], (std::array<int, 3>{c.secondRed, 40, c.secondBlue}));
        player_->StopPlay();
    }
}

TEST_F(ShowPlayer, ExportPassesEveryFrameOnceWithTheFlowLampsInTheBuffer)
{
    // Group 3 is an enabled flow strip, group 4 a disabled one; the stub flow
    // drawing paints a lamp at column 2 whose red byte is the frame number.
    MainDataRecord& m = MainData();
    m.Groups.ReDim(1, 120);
    m.Groups(3).ZuType = PlayZuType::FlowStrip;
    m.Groups(3).Enabled = -1;
    m.Groups(4).ZuType = PlayZuType::FlowStrip;
    std::vector<std::tuple<int32_t, int32_t, int32_t>> drawn;  // group, frame, zoom
    FlowLamps::DrawFlowFrameHook.Set([&drawn](QImage& target, int32_t zu, int32_t zen, int32_t zoom) {
        drawn.emplace_back(zu, zen, zoom);
        target.setPixel(1, 0, qRgb(zen, 0, 0));
    });
    SetShow(3);
    std::vector<int> lampInBuffer;
    onFrame_ = [&lampInBuffer](int32_t) { lampInBuffer.push_back(FramePixels().Row(1)[5]); };
    PlayPos() = 2;  // the window stood on frame 2
    player_->nStep = 2;
    player_->FlowZoom = 150;
    ASSERT_TRUE(player_->Play(pic_, true));
    EXPECT_EQ(player_->nStep, 1);
    RunFrames(10);
    EXPECT_EQ(Frames(), (std::vector<int32_t>{1, 2, 3}));
    for (const Shown& s : shown_)
        EXPECT_EQ(s.at, 0.0) << "no waiting between frames";
    EXPECT_EQ(lampInBuffer, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(drawn, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{3, 1, 150}, {3, 2, 150}, {3, 3, 150}}));
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_TRUE(player_->IsStop);
    EXPECT_EQ(ended_, 1);

    // Screen mode draws the lamps onto the box, over the frame, and not into
    // the buffer.
    drawn.clear();
    ASSERT_TRUE(player_->Play(pic_));
    RunFrames(4);
    EXPECT_EQ(pic_.Image().pixel(1, 0), qRgb(1, 0, 0));
    EXPECT_EQ(FramePixels().Row(1)[5], 7) << "the background picture's red";
    player_->StopPlay();

    // A stop from the frame event of an export ends it after the first
    // element of the next frame.
    SetUp();
    SetShow(3);
    onFrame_ = [this](int32_t zen) {
        if (zen == 1)
            player_->StopPlay();
    };
    ASSERT_TRUE(player_->Play(pic_, true));
    RunFrames(3);
    EXPECT_EQ(Frames(), (std::vector<int32_t>{1}));
    EXPECT_EQ(PlayPos(), 2);
    EXPECT_FALSE(player_->IsPlaying());
}

TEST_F(ShowPlayer, ClsBitMapMakesTheBufferBlackAtThePlaySize)
{
    FramePixels().Create(1, 1);
    FramePixels().Bits()[0] = 77;
    player_->ClsBitMap();
    EXPECT_EQ(FramePixels().Width(), 2);
    EXPECT_EQ(FramePixels().Bits()[0], 0);
    PlayData().Width = -1;
    player_->ClsBitMap();
    EXPECT_EQ(FramePixels().Width(), 2);
}

} // namespace

// A second Play of the same capture starts from the kept background and
// preparation; a capture, a new group type or a new pixel list in between is
// played as it now stands.
TEST_F(ShowPlayer, PlayAgainFollowsTheCaptureAndGroupTypes)
{
    auto playFirstFrame = [this] {
        shown_.clear();
        PlayPos() = 0;
        EXPECT_TRUE(player_->Play(pic_));
        RunFrames(1);
        player_->StopPlay();
        clock_->Step();
        const uint8_t* p = FramePixels().Row(1);
        return std::array<int, 6>{p[2], p[1], p[0], p[5], p[4], p[3]};
    };
    PlayData().Elements(1).Colors(1) = PlayFrameColor::FromColor(255);
    EXPECT_EQ(playFirstFrame(), (std::array<int, 6>{255, 255, 255, 7, 8, 9}));
    EXPECT_EQ(playFirstFrame(), (std::array<int, 6>{255, 255, 255, 7, 8, 9})) << "played again";

    // A capture changes the pixels in place.
    PlayDataRecord& d = PlayData();
    d.Elements(1).Pixels(1) = PlayPixel{1, 1, 10, 20, 30, 30 / 255.0f};
    d.Elements(2).Pixels(1) = PlayPixel{2, 1, 1, 2, 3, 3 / 255.0f};
    d.PixelsStamp.Renew();
    EXPECT_EQ(playFirstFrame(), (std::array<int, 6>{10, 20, 30, 1, 2, 3}));

    // The element becomes part of the background.
    d.Elements(1).ZuType = PlayZuType::Background;
    d.Elements(1).Colors(1) = PlayFrameColor::FromColor(0);
    EXPECT_EQ(playFirstFrame(), (std::array<int, 6>{10, 20, 30, 1, 2, 3}));
    d.Elements(1).ZuType = PlayZuType::SingleColor;
    EXPECT_EQ(playFirstFrame(), (std::array<int, 6>{0, 0, 0, 1, 2, 3}));

    // New pixel lists.
    d.Elements(2).Pixels.ReDim(0, 2);
    d.Elements(2).Pixels(1) = PlayPixel{2, 1, 4, 5, 6, 6 / 255.0f};
    d.Elements(2).Pixels(2) = PlayPixel{1, 1, 7, 7, 7, 7 / 255.0f};
    EXPECT_EQ(playFirstFrame(), (std::array<int, 6>{0, 0, 0, 4, 5, 6}));
}
