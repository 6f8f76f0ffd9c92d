// The effect editor's preview as a stepper: the renderer's calls per frame
// in their order, the frame pacing, the restart on a change, the stop during
// a wait, the colour switches, the render type and a clip of 0 frames.
#include "AniEditFixture.h"

#include "anidesign/AniEditPreview.h"
#include "core/AniTypeCodes.h"
#include "core/SharedHelpers.h"

namespace {

constexpr int32_t kPreviewZu = 6;

using Calls = std::vector<std::string>;

class EditPreviewStepper : public AniEditTest {
protected:
    void SetUp() override
    {
        AniEditTest::SetUp();
        FramePeriodMs() = 40;
        PreviewRunning() = true;
        model->PreviewFrameShown = [this] { frames.push_back(model->Controls.ProBarAniPre); };
    }
    AniEditPreview& preview() { return model->Preview(); }

    // Group kPreviewZu of the type; lamp 1 of elements 11 and 12, lamp 2 of element
    // 13; the planes of the group's kind, each (0..2, 0..frames) with lamp
    // n lit in frames n, n + 2, ...
    void Clip(int32_t zuType, int32_t frameCount)
    {
        MainData().Groups(kPreviewZu).ZuType = zuType;
        CurrentZu() = kPreviewZu;
        AniStyleRecord& st = AniEditState();
        st.ElementShapes.ReDim(0, 2);
        st.ElementShapes(1).Items.ReDim(0, 2);
        st.ElementShapes(1).Items(1).ID = 11;
        st.ElementShapes(1).Items(2).ID = 12;
        st.ElementShapes(2).Items.ReDim(0, 1);
        st.ElementShapes(2).Items(1).ID = 13;
        st.PreviewRed = st.PreviewGreen = st.PreviewBlue = -1;
        const bool rgb = zuType == 1 || zuType == 2;
        ClipPlanes().ReDim(0, rgb ? 3 : 0);
        for (int c = 0; c <= ClipPlanes().UBound(); ++c) {
            ClipPlanes()(c).Levels.ReDim(0, 2, 0, frameCount);
            for (int f = 1; f <= frameCount; ++f)
                ClipPlanes()(c).Levels((f + 1) % 2 + 1, f) = 255;
            EditParaTable()[c].GradientType = c;
            EditParaTable()[c].GradientLevels = 4 + c;
            EditParaTable()[c].AniType = kAniTypeFlash;
        }
    }
    std::vector<int32_t> frames;
};

TEST_F(EditPreviewStepper, DrawsEachFrameInOrderAndPacesIt)
{
    Clip(0, 2);
    preview().Start();
    EXPECT_TRUE(renderer->calls.empty());  // nothing before the event loop turns
    clock->Step();
    EXPECT_EQ(renderer->Take(), (Calls{"cls", "play 11 255 c0 g0/4 t0", "play 12 255 c0 g0/4 t0",
                                       "play 13 0 c0 g0/4 t0", "render"}));
    EXPECT_EQ(frames, (std::vector<int32_t>{1}));
    // The frame lasts the frame period less 0.3 ms.
    while (clock->Pending() && renderer->calls.empty())
        clock->Step();
    EXPECT_NEAR(clock->now, 39.7, 0.02);
    EXPECT_EQ(renderer->Take(), (Calls{"play 11 0 c0 g0/4 t0", "play 12 0 c0 g0/4 t0",
                                       "play 13 255 c0 g0/4 t0", "render"}));
    // After the last frame the next pass starts at frame 1 with fresh fades.
    while (clock->Pending() && renderer->calls.empty())
        clock->Step();
    EXPECT_NEAR(clock->now, 79.4, 0.04);
    EXPECT_EQ(renderer->Take().front(), "cls");
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 1}));
}

TEST_F(EditPreviewStepper, WaitNeverExceedsOneSecond)
{
    FramePeriodMs() = 5000;
    Clip(0, 2);
    preview().Start();
    clock->Step();
    renderer->Take();
    while (clock->Pending() && renderer->calls.empty())
        clock->Step();
    EXPECT_GT(clock->now, 1000.0);
    EXPECT_LT(clock->now, 1000.01);
    EXPECT_EQ(frames.back(), 2);
}

// A change during a wait restarts at frame 1 before the next frame is drawn.
TEST_F(EditPreviewStepper, ChangeRestartsAtFrameOne)
{
    Clip(0, 3);
    preview().Start();
    clock->Step();
    while (frames.size() < 2)
        clock->Step();
    renderer->Take();
    EditParaChanged() = true;
    while (frames.size() < 3)
        clock->Step();
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 1}));
    EXPECT_EQ(renderer->Take().front(), "cls");
    EXPECT_FALSE(EditParaChanged());
}

// A stop during a wait (by this editor, or by the clip editor's preview
// clearing the shared flag) ends the preview before anything more is drawn
// or reported.
TEST_F(EditPreviewStepper, StopDuringAWaitDrawsNothingMore)
{
    for (bool sharedFlag : {false, true}) {
        SCOPED_TRACE(sharedFlag);
        PreviewRunning() = true;
        frames.clear();
        Clip(0, 3);
        preview().Start();
        clock->Step();
        renderer->Take();
        if (sharedFlag)
            PreviewRunning() = false;
        else
            model->StopPreview();
        while (clock->Step()) {
        }
        EXPECT_TRUE(renderer->calls.empty());
        EXPECT_EQ(frames, (std::vector<int32_t>{1}));
        EXPECT_FALSE(preview().IsOn());
    }
}

// A full-colour group plays the shown colour blocks from block 1; a
// single-colour group plays block 0 whatever the switches.
TEST_F(EditPreviewStepper, ColourSwitchesChooseThePlayedBlocks)
{
    Clip(1, 1);
    AniEditState().PreviewGreen = 0;
    preview().Start();
    clock->Step();
    EXPECT_EQ(renderer->Take(),
              (Calls{"cls", "play 11 255 c1 g1/5 t1", "play 12 255 c1 g1/5 t1", "play 13 0 c1 g1/5 t1",
                     "play 11 255 c3 g3/7 t1", "play 12 255 c3 g3/7 t1", "play 13 0 c3 g3/7 t1", "render"}));
    preview().Stop();

    Clip(0, 1);
    AniEditState().PreviewRed = AniEditState().PreviewGreen = AniEditState().PreviewBlue = 0;
    preview().Start();
    clock->Step();
    EXPECT_EQ(renderer->Take(), (Calls{"cls", "play 11 255 c0 g0/4 t0", "play 12 255 c0 g0/4 t0",
                                       "play 13 0 c0 g0/4 t0", "render"}));
}

// A full-colour group renders as type 1 unless its block 1 is custom; then
// with the group's own type.
TEST_F(EditPreviewStepper, RenderTypeOfAFullColourGroup)
{
    struct Case {
        int32_t zuType;
        int32_t block1;
        const char* play;
    };
    for (const Case& c : {Case{1, kAniTypeFlash, "t1"}, Case{2, kAniTypeFlash, "t1"},
                          Case{2, kAniTypeCustom, "t2"}, Case{1, kAniTypeCustom, "t1"}}) {
        SCOPED_TRACE(c.zuType * 100 + c.block1);
        Clip(c.zuType, 1);
        EditParaTable()[1].AniType = c.block1;
        preview().Start();
        clock->Step();
        const Calls calls = renderer->Take();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_TRUE(calls[1].ends_with(c.play)) << calls[1];
        preview().Stop();
    }
}

// A clip of 0 frames shows nothing and leaves the preview idle, with no
// pass pending, until a generation changes something.
TEST_F(EditPreviewStepper, EmptyClipStaysIdleUntilAChange)
{
    Clip(0, 0);
    preview().Start();
    clock->Step();
    EXPECT_EQ(renderer->Take(), (Calls{"cls"}));
    EXPECT_FALSE(clock->Pending());
    EXPECT_TRUE(preview().IsIdle());
    EXPECT_TRUE(frames.empty());

    Clip(0, 1);
    EditParaChanged() = true;
    preview().ParamsChanged();
    ASSERT_TRUE(clock->Pending());
    clock->Step();
    EXPECT_EQ(renderer->Take().size(), 5u);
    EXPECT_EQ(frames, (std::vector<int32_t>{1}));
}

// Through the editor: opening starts the preview, each frame writes the
// progress and "第 f 帧", and a change of a box restarts it.
TEST_F(EditPreviewStepper, EditorShowsTheFrameAndRestartsOnAChange)
{
    MakeGroup(kPreviewZu, 0, 2);
    Append(kPreviewZu);
    Open();
    int shown = 0;
    model->PreviewFrameShown = [&] { ++shown; };
    model->CmbAniTypeClick(TypeName(kAniTypeAlwaysOn));
    ASSERT_GT(ClipFrameCount(), 1);
    clock->Step();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(C().ProBarAniPre, 1);
    EXPECT_EQ(C().LabPlayZhen, QStringLiteral("第 1 帧"));
    while (shown < 2)
        clock->Step();
    EXPECT_EQ(C().LabPlayZhen, QStringLiteral("第 2 帧"));
    model->TxtXHLostFocus(6, "9");
    while (shown < 3)
        clock->Step();
    EXPECT_EQ(C().LabPlayZhen, QStringLiteral("第 1 帧"));
    model->Unload();
    EXPECT_FALSE(clock->Pending());
}

} // namespace
