// The effect editor's model: opening a segment, the controls and their
// events, phase mode, gradients, the enabled boxes, apply, closing, styles,
// custom editing and the regeneration without a window.
#include "AniEditFixture.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "animation/zlAniTypeClass.h"
#include "core/AniTypeCodes.h"
#include "foundation/Numeric.h"
#include "core/zlFilesClass.h"
#include "foundation/Cp936.h"
#include "player/EditPlayState.h"

namespace {

constexpr int32_t kZu = 4;

// A segment whose blocks and in-phase flag are all 0 opens with no effect,
// every box disabled, 0 in box 1, 1 in the others and 8 levels (also in the
// segment). Choosing an effect first fills the defaults (box 1 only with the
// in-phase flag), then reads them into block 0 of the single-colour group.
TEST_F(AniEditTest, FreshSegmentOpensEmptyAndTakesTheDefaults)
{
    struct Case {
        bool inPhase;
        const char* box1;
    };
    for (const Case& c : {Case{false, "0"}, Case{true, "3"}}) {
        SCOPED_TRACE(c.inPhase);
        SetUp();
        MakeGroup(kZu, 0, 3);
        Append(kZu);
        for (AniEditPara& p : Seg().Para)
            p = AniEditPara{};
        Seg().RGBInPhase = c.inPhase ? -1 : 0;
        Open();

        EXPECT_EQ(C().CmbAniType, QString());
        EXPECT_EQ(C().CmbParaRGB, ChannelName(0));
        EXPECT_FALSE(C().CmbParaRGBEnabled);
        EXPECT_FALSE(C().ChkRGBEnabled);
        EXPECT_EQ(C().BoxEnabled, (std::array<bool, 7>{}));
        EXPECT_EQ(Boxes(), (std::vector<QString>{"0", "1", "1", "1", "1", "1", "1"}));
        EXPECT_EQ(C().TxtGrLevel, "8");
        EXPECT_EQ(Seg().Para[2].GradientLevels, 8);
        EXPECT_EQ(Seg().Para[3].OffPeriod, 1);
        EXPECT_EQ(Seg().Para[1].LoopStart, 0);

        model->CmbAniTypeClick(TypeName(kAniTypeFlowForward));
        EXPECT_EQ(Boxes(), (std::vector<QString>{c.box1, "3", "10", "5", "1", "5", "5"}));
        const AniEditPara& p = Block(0);
        EXPECT_EQ(p.AniType, kAniTypeFlowForward);
        EXPECT_EQ(p.LoopStart, c.inPhase ? 3 : 0);
        EXPECT_EQ(p.LoopWidth, 3);
        EXPECT_EQ(p.LoopCount, 10);
        EXPECT_EQ(p.LoopSpacing, 5);
        EXPECT_EQ(C().BoxEnabled, (std::array<bool, 7>{true, true, true, true, false, false, false}));
        EXPECT_GT(ClipFrameCount(), 0);
        EXPECT_EQ(C().LabUserZhen, QStringLiteral("共使用: %1 帧").arg(ClipFrameCount()));
        EXPECT_EQ(C().ProBarAniPreMax, ClipFrameCount());
        // The single-colour group reads box 1 whatever the in-phase switch.
        model->ChkRGBinPhaseClick(true);
        model->TxtXHLostFocus(1, "7");
        EXPECT_EQ(Block(0).LoopStart, 7);
        EXPECT_EQ(Block(1).LoopStart, 0);
        model->Unload();
        TearDown();
    }
}

// Phase 4 gives red, green and blue the starts 0, 4, 8 and -4 gives 8, 4,
// 0; showing a block again displays 4 and -4. Changing the block shows it
// without generating.
TEST_F(AniEditTest, PhaseModeStaggersTheColourBlocks)
{
    MakeGroup(kZu, 1, 4);
    Append(kZu);
    Open();
    EXPECT_EQ(C().CmbParaRGB, ChannelName(1));
    EXPECT_TRUE(C().ChkRGBinPhase);
    model->CmbAniTypeClick(TypeName(kAniTypeFlowForward));
    EXPECT_EQ(C().LabTop, QStringLiteral("三色相差"));
    EXPECT_EQ(C().UpDown1[0], (ArrowRange{-50, 50}));

    struct Case {
        const char* typed;
        int32_t red, green, blue;
        const char* shown;
    };
    for (const Case& c : {Case{"4", 0, 4, 8, "4"}, Case{"-4", 8, 4, 0, "-4"}}) {
        SCOPED_TRACE(c.typed);
        model->TxtXHLostFocus(1, c.typed);
        EXPECT_EQ(Block(1).LoopStart, c.red);
        EXPECT_EQ(Block(2).LoopStart, c.green);
        EXPECT_EQ(Block(3).LoopStart, c.blue);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(Block(k).LoopCount, 10);
        EditParaChanged() = false;
        const int32_t frames = ClipFrameCount();
        model->CmbParaRGBClick(ChannelName(2));
        EXPECT_EQ(AniEditState().EditChannel, 2);
        EXPECT_EQ(C().TxtXH[0], c.shown);
        EXPECT_FALSE(EditParaChanged());
        EXPECT_EQ(ClipFrameCount(), frames);
        model->CmbParaRGBClick(ChannelName(1));
    }
    // Each colour block keeps its own effect type.
    EXPECT_EQ(Block(1).AniType, kAniTypeFlowForward);
    EXPECT_EQ(Block(2).AniType, kAniTypeNone);
    model->Unload();
}

// A gradient over levels of at most 1 sets 8 levels; the spacing box is
// raised to the levels before it is read.
TEST_F(AniEditTest, GradientSetsLevelsAndRaisesTheSpacing)
{
    struct Case {
        const char* levels;
        const char* spacing;
        const char* levelsAfter;
        const char* spacingAfter;
    };
    MakeGroup(kZu, 0, 3);
    Append(kZu);
    Open();
    model->CmbAniTypeClick(TypeName(kAniTypeFlowForward));
    for (const Case& c : {Case{"1", "5", "8", "8"}, Case{"12", "20", "12", "20"}, Case{"0", "3", "8", "8"}}) {
        SCOPED_TRACE(c.levels);
        model->CmbGrTypeClick(GrName(0));
        model->UpDnGrLevelChange(LeadingInt(c.levels));
        model->TxtXHLostFocus(4, c.spacing);
        model->CmbGrTypeClick(GrName(1));
        EXPECT_EQ(C().TxtGrLevel, c.levelsAfter);
        EXPECT_EQ(C().TxtXH[3], c.spacingAfter);
        EXPECT_EQ(Block(0).GradientType, 1);
        EXPECT_EQ(Block(0).LoopSpacing, LeadingInt(c.spacingAfter));
    }
    model->Unload();
}

// The boxes each effect enables, and the labels and arrows it sets, which
// stay when another effect is chosen.
TEST_F(AniEditTest, EffectsEnableTheirBoxes)
{
    struct Case {
        int32_t type;
        std::array<bool, 7> on;
        const char* labWidth;
    };
    const bool T = true, F = false;
    const Case cases[] = {
        {kAniTypeNone, {F, F, F, F, F, F, F}, "循环宽度"},
        {kAniTypeAlwaysDark, {F, F, F, F, F, F, T}, "循环宽度"},
        {kAniTypeAlwaysOn, {F, F, F, F, F, T, F}, "循环宽度"},
        {kAniTypeFlash, {T, T, F, F, F, T, T}, "循环次数"},
        {kAniTypeFlowExpand, {T, T, T, T, F, F, F}, "循环宽度"},
        {kAniTypeStackReverse, {T, T, T, T, T, F, F}, "循环宽度"},
        {kAniTypeSwell, {T, T, T, F, F, F, F}, "循环次数"},
        {kAniTypeStepReverse, {T, T, T, F, F, F, F}, "循环次数"},
    };
    MakeGroup(kZu, 0, 2);
    Append(kZu);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Open();
        model->CmbAniTypeClick(TypeName(c.type));
        EXPECT_EQ(C().BoxEnabled, c.on);
        EXPECT_EQ(C().LabWidth, QString::fromUtf8(c.labWidth));
        model->Unload();
    }
    Open();
    model->CmbAniTypeClick(TypeName(kAniTypeStackForward));
    model->CmbAniTypeClick(TypeName(kAniTypeFlash));
    EXPECT_EQ(C().LabOption, QStringLiteral("堆积颜色"));
    EXPECT_EQ(C().UpDown1[4], (ArrowRange{1, 3}));
    EXPECT_EQ(C().LabWidth, QStringLiteral("循环次数"));
    model->Unload();

    // A custom segment shows "99-自定义" with every box disabled.
    for (AniEditPara& p : Seg().Para)
        p.AniType = kAniTypeCustom;
    Open();
    EXPECT_EQ(C().CmbAniType, TypeName(kAniTypeCustom));
    EXPECT_EQ(C().BoxEnabled, (std::array<bool, 7>{}));
    model->Unload();
}

// Apply writes the blocks and the frames, marks the project changed and
// closes the editor.
TEST_F(AniEditTest, ApplyWritesTheSegment)
{
    MakeGroup(kZu, 0, 3);
    Append(kZu);
    Files().InitChange();
    Open(true);
    model->CmbAniTypeClick(TypeName(kAniTypeFlash));
    model->TxtXHLostFocus(2, "2");
    const int32_t frames = ClipFrameCount();
    ASSERT_GT(frames, 0);
    model->CmdApplyClick();

    EXPECT_FALSE(model->IsLoaded());
    EXPECT_FALSE(model->IsAdd);
    EXPECT_FALSE(PreviewRunning());
    EXPECT_EQ(refreshes, 1);
    ASSERT_NE(CurrentAniId(), 0);
    EXPECT_EQ(Seg().ZhenCount, frames);
    EXPECT_EQ(Seg().Para[0].AniType, kAniTypeFlash);
    EXPECT_EQ(Seg().Para[0].LoopWidth, 2);
    EXPECT_EQ(Seg().Frames.UBound(), 3);
    EXPECT_EQ(Seg().Frames(1).Colors.UBound(), frames);
    EXPECT_TRUE(Files().isChange());
    model->Unload();
    EXPECT_EQ(refreshes, 1);
}

// Closing with 0 frames deletes a segment appended or inserted for the
// editing and names an edited one "空帧".
TEST_F(AniEditTest, ClosingWithoutFrames)
{
    enum How { Appended, Inserted, Edited };
    for (How how : {Appended, Inserted, Edited}) {
        SCOPED_TRACE(how);
        SetUp();
        MakeGroup(kZu, 0, 2);
        Append(kZu);
        Seg().ZhenCount = 7;
        Append(kZu);
        Seg().ZhenCount = 9;
        if (how == Appended) {
            Append(kZu);
        } else if (how == Inserted) {
            CurrentAniPos() = 2;
            AniDesign().InsAni(kZu, 2);
        } else {
            Seg().ZhenCount = 0;
        }
        const int32_t positions = *AniDesign().GetAniCount(kZu);
        Open(how != Edited);
        model->Unload();
        if (how == Edited) {
            EXPECT_EQ(*AniDesign().GetAniCount(kZu), positions);
            EXPECT_EQ(Seg().Name, Cp936::Encode(QStringLiteral("空帧")));
        } else {
            EXPECT_EQ(*AniDesign().GetAniCount(kZu), positions - 1);
            const ZuRecord& g = MainData().Groups(kZu);
            EXPECT_EQ(g.AniRecords(g.PlayOrder(1)).ZhenCount, 7);
            EXPECT_EQ(g.AniRecords(g.PlayOrder(2)).ZhenCount, 9);
        }
        EXPECT_EQ(refreshes, 1);
        TearDown();
    }
}

// RestAni regenerates a segment from its stored parameters for the group's
// lamps as they are now, with no window and no preview left running.
TEST_F(AniEditTest, RestAniRegeneratesWithoutAWindow)
{
    MakeGroup(kZu, 0, 2);
    Append(kZu);
    AniEditPara& p = Seg().Para[0];
    p.AniType = kAniTypeFlash;
    p.LoopWidth = 2;
    p.OnPeriod = 1;
    p.OffPeriod = 1;
    // Two lamps more since the segment was made.
    for (int32_t h = 3; h <= 4; ++h) {
        const Shape s = canvas->Page().Shapes().AddLine(0, 0, 5, 5);
        ASSERT_TRUE(Grouping().Add(s.ID(), kZu, h));
    }
    AniDesign().AniModeInit(true);
    Files().InitChange();

    model->RestAni();
    EXPECT_EQ(Seg().ZhenCount, 4);
    EXPECT_EQ(Seg().Frames.UBound(), 4);
    EXPECT_EQ(Seg().Frames(4).Colors(1), 255);
    EXPECT_EQ(Seg().Frames(4).Colors(2), 0);
    EXPECT_FALSE(model->IsLoaded());
    EXPECT_FALSE(PreviewRunning());
    EXPECT_FALSE(clock->Pending());
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    EXPECT_TRUE(Files().isChange());
}

// Opening reads every lamp's elements with their colours from the main
// drawing; an element the drawing lacks keeps colour 0 and is not hidden.
TEST_F(AniEditTest, OpeningReadsTheElementsOfEachLamp)
{
    MakeGroup(kZu, 1, 2, 2);
    const Shape hidden = canvas->Page().Shapes().Item(2);
    hidden.SetHidden(true);
    const int32_t gone = 4000;
    ASSERT_TRUE(Grouping().Add(gone, kZu, 2));
    Append(kZu);
    Open();
    const AniStyleRecord& st = AniEditState();
    ASSERT_EQ(st.ClipLampCount, 2);
    EXPECT_EQ(st.IsRGB, -1);
    EXPECT_EQ(st.EditChannel, 1);
    ASSERT_EQ(st.ElementShapes(1).Items.UBound(), 2);
    EXPECT_EQ(st.ElementShapes(1).Items(1).LineColor, 0x10);
    EXPECT_EQ(st.ElementShapes(1).Items(2).Hidden, -1);
    ASSERT_EQ(st.ElementShapes(2).Items.UBound(), 3);
    const ElementShape& missing = st.ElementShapes(2).Items(3);
    EXPECT_EQ(missing.ID, gone);
    EXPECT_EQ(missing.LineColor, 0);
    EXPECT_EQ(missing.Hidden, 0);
    EXPECT_EQ(ClipPlanes().UBound(), 3);
    model->Unload();
}

// Values beyond any sense typed into the boxes give the generators' data
// warning once; the editor goes on working.
TEST_F(AniEditTest, HugeOrNegativeTypedValuesWarnOnce)
{
    struct Case {
        int32_t type;
        int box;
        const char* typed;
    };
    MakeGroup(kZu, 0, 3);
    Append(kZu);
    for (const Case& c : {Case{kAniTypeFlash, 6, "100000000"}, Case{kAniTypeFlowForward, 3, "-5"}}) {
        SCOPED_TRACE(c.typed);
        Open();
        model->CmbAniTypeClick(TypeName(c.type));
        const qsizetype before = prompts->Messages().size();
        model->TxtXHLostFocus(c.box, c.typed);
        EXPECT_EQ(prompts->Messages().size(), before + 1);
        EXPECT_EQ(prompts->Messages().back(), QStringLiteral("请检查输入的数据是否有误"));
        model->TxtXHLostFocus(c.box, "2");
        EXPECT_EQ(prompts->Messages().size(), before + 1);
        EXPECT_GT(ClipFrameCount(), 0);
        model->Unload();
    }
}

// Unticking a colour zeroes that colour of every element's preview state
// and reads the switches.
TEST_F(AniEditTest, ColourSwitchOffClearsItsChannel)
{
    MakeGroup(kZu, 1, 2);
    Append(kZu);
    for (int32_t id : {1, 2}) {
        EditPlayState& e = EditPlayTemp()[id];
        e.ChannelRed = 10 - id;
        e.ChannelGreen = 8;
        e.ChannelBlue = 4 + id;
    }
    Open();
    model->ChkRGBMouseUp(2, false);
    EXPECT_EQ(EditPlayTemp()[1].ChannelGreen, 0);
    EXPECT_EQ(EditPlayTemp()[2].ChannelGreen, 0);
    EXPECT_EQ(EditPlayTemp()[1].ChannelRed, 9);
    EXPECT_EQ(EditPlayTemp()[2].ChannelBlue, 6);
    EXPECT_EQ(AniEditState().PreviewGreen, 0);
    EXPECT_EQ(AniEditState().PreviewRed, -1);
    model->Unload();
}

// Styles: saved and opened again through the dialogs (the name box shows
// the title less ".zsl", a title shorter than that shows nothing); the copy
// buffer carries the parameters back.
TEST_F(AniEditTest, StylesRoundTrip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("glow.zsl");
    MakeGroup(kZu, 0, 2);
    Append(kZu);
    Open();
    model->CmbAniTypeClick(TypeName(kAniTypeFlash));
    model->TxtXHLostFocus(2, "6");
    prompts->fileAnswers.push_back({true, {path}});
    model->CmdSaveStylesClick(nullptr);
    EXPECT_EQ(C().TxtStyles, "glow");
    EXPECT_EQ(StylePath(), path);
    // The work folder, which start-up makes.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(zlFilesClass::StyleCopyBufferPath()).path()));
    ASSERT_TRUE(model->Copy());

    model->TxtXHLostFocus(2, "9");
    ASSERT_EQ(Block(0).LoopWidth, 9);
    ASSERT_TRUE(QFile::copy(path, dir.filePath("ab")));
    prompts->fileAnswers.push_back({true, {dir.filePath("ab")}});
    model->CmdOpenStylesClick(nullptr);
    EXPECT_EQ(C().TxtStyles, "");
    EXPECT_EQ(StylePath(), dir.filePath("ab"));
    EXPECT_EQ(C().TxtXH[1], "6");
    EXPECT_EQ(Block(0).LoopWidth, 6);
    EXPECT_TRUE(AniEditLoaded());

    model->TxtXHLostFocus(2, "9");
    ASSERT_TRUE(model->Paste());
    EXPECT_EQ(Block(0).LoopWidth, 6);
    model->Unload();
}

// Custom editing needs the workspace's clip editor: without it the command
// is disabled; with it the segment is written, loaded into the planes and
// handed over with the preview stopped, and the editor closes.
TEST_F(AniEditTest, CustomEditingGoesThroughTheWorkspace)
{
    MakeGroup(kZu, 0, 2);
    Append(kZu);
    Open(true);
    EXPECT_FALSE(C().CmdCustomEnabled);
    EXPECT_FALSE(model->CmdCustomClick());
    EXPECT_TRUE(model->IsLoaded());
    model->Unload();

    int shown = 0;
    model->Workspace.ShowAniCustom = [&] {
        ++shown;
        EXPECT_FALSE(PreviewRunning());
        EXPECT_EQ(ClipPlanes()(1).Levels.UBound(2), Seg().ZhenCount);
    };
    Append(kZu);
    Open(true);
    EXPECT_TRUE(C().CmdCustomEnabled);
    model->CmbAniTypeClick(TypeName(kAniTypeAlwaysOn));
    EXPECT_TRUE(model->CmdCustomClick());
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(model->IsLoaded());
    EXPECT_EQ(Seg().Para[0].AniType, kAniTypeAlwaysOn);
    EXPECT_GT(Seg().ZhenCount, 0);
}

// The custom generator reloads the blocks through the hook the editor fills.
TEST_F(AniEditTest, CustomBlocksReloadThroughTheHook)
{
    MakeGroup(kZu, 0, 2);
    Append(kZu);
    Seg().Para[0].AniType = kAniTypeCustom;
    Seg().Para[0].LoopWidth = 0;
    Block(0).AniType = kAniTypeCustom;
    ClipLampCount() = 2;
    AniTypes().GetCl_Cu();
    AniTypes().AniEditTypeCustom();
    EXPECT_EQ(Seg().Para[0].LoopWidth, 1);
    EXPECT_EQ(Block(0).LoopWidth, 1);
}

TEST(AniEditPlacement, BottomCentreOfTheMainWindow)
{
    EXPECT_EQ(AniEditModel::Placement(QRectF(100, 200, 12000, 9000), QSizeF(6990, 3180)),
              QPointF(100 + 2505, 200 + 9000 - 3180 - 50));
}

} // namespace
