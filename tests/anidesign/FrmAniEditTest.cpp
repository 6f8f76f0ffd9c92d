// The effect editor's window as a sign maker meets it, offscreen: opened
// modal by the workspace's append, insert and edit commands, driven through
// its controls, closed by Apply, "取消并退出", the close box and Esc, its
// preview playing in the workspace's play picture on a clock stepped by hand.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <array>
#include <functional>
#include <memory>

#include "ManualClock.h"
#include "WorkspaceFixture.h"
#include "WorkspaceSegments.h"
#include "anidesign/AniEditModel.h"
#include "anidesign/AniEditPlayRenderer.h"
#include "anidesign/widgets/AniListBox.h"
#include "anidesign/widgets/AniMainHooks.h"
#include "anidesign/widgets/FrmAniEdit.h"
#include "anidesign/widgets/FrmAniMain.h"
#include "animation/AniGenHooks.h"
#include "animation/zlAniDesignClass.h"
#include "clipeditor/widgets/ClipEditorWindowHooks.h"
#include "clipeditor/widgets/ClipPicture.h"
#include "clipeditor/widgets/FrmAniCustom.h"
#include "clipeditor/widgets/FrmTemplate.h"
#include "clipeditor/TemplateSet.h"
#include "core/AniCursor.h"
#include "core/AniNameTables.h"
#include "core/AniStyleRecord.h"
#include "core/AniTypeCodes.h"
#include "core/MainData.h"
#include "core/widgets/UpDown.h"
#include "core/zlFilesClass.h"
#include "foundation/Cp936.h"
#include "foundation/Numeric.h"
#include "player/EditPreviewFlag.h"
#include "player/widgets/PictureBox.h"
#include "player/zlLoadPlayDataClass.h"

namespace {

constexpr int32_t kMono = 1;  // a single-colour group of two lamps
constexpr int32_t kRGB = 2;   // a full-colour group of one lamp

class FrmAniEditTest : public WorkspaceFixture {
protected:
    void BeforeWindow() override
    {
        savedDataDir = qgetenv("LUMIQUAD_DATA_DIR");
        NameTables().Fill();
        InstallAniDesignHooks();
        InstallAniGenHooks();
        InstallAniEditHooks();
        InstallAniMainHooks();
        FrmAniMain::PlayerClockHook.Set([] { return std::unique_ptr<PlayerClock>(std::make_unique<ManualClock>()); });
        auto c = std::make_unique<ManualClock>();
        clock = c.get();
        model = std::make_unique<AniEditModel>(std::move(c), std::make_unique<AniEditPlayRenderer>());
        AniMainHooks::ShowAniEdit.Set([this](QWidget* owner, bool IsAdd) { FrmAniEdit::Run(owner, IsAdd, *model); });
    }
    void WorkspaceClosed() override
    {
        model.reset();
        FrmTemplate::Release();
        if (savedDataDir.isNull())
            qunsetenv("LUMIQUAD_DATA_DIR");
        else
            qputenv("LUMIQUAD_DATA_DIR", savedDataDir);
        FrmAniCustom::Release();
        // What InstallClipEditorWindowHooks() and the browser set.
        FrmAniCustom::CanvasPicture.Clear();
        FrmAniCustom::AskTrimEnds.Clear();
        FrmAniCustom::ShowTemplateBrowser.Clear();
    }

    // A segment of `frames` frames appended to group zu, every lamp at 200.
    void Segment(int32_t zu, int32_t frames)
    {
        AppendLitSegment(zu, frames, 200);
    }
    // Group 1 single colour with two lamps and a segment of 30 frames, group
    // 2 full colour with one lamp and a segment of 10; the workspace opened.
    // Group 1 may be given another type (its lamps lie on the play picture,
    // group 2's does not).
    FrmAniMain& OpenWorkspace(int32_t firstType = 0)
    {
        Element(100, kMono, 1);
        Element(400, kMono, 2);
        Element(700, kRGB, 1);
        Grouping().SetZuType(kMono, firstType);
        Grouping().SetZuType(kRGB, 1);
        Settle();
        AniDesign().AniModeInit(true);
        Segment(kMono, 30);
        Segment(kRGB, 10);
        Files().InitChange();
        AniDesign().isChange = false;
        return OpenByCtrlM();
    }
    static AniCursor At(int32_t zu, int32_t pos)
    {
        return AniCursor{zu, pos, pos == 0 ? 0 : MainData().Groups(zu).PlayOrder(pos)};
    }
    static const AniRecord& SegmentAt(int32_t zu, int32_t pos)
    {
        return MainData().Groups(zu).AniRecords(MainData().Groups(zu).PlayOrder(pos));
    }
    static int32_t Positions(int32_t zu) { return MainData().Groups(zu).PlayOrder.UBound(); }

    // Runs the workspace command on the segment at `cursor` and acts on the
    // editor once it shows; the editor is cancelled if `act` left it open.
    void Edit(FrmAniMain& ani, const char* command, AniCursor cursor, const std::function<void(FrmAniEdit&)>& act)
    {
        CurrentAni() = cursor;
        ani.UpdateEditMenu();
        ASSERT_TRUE(ani.Action(QString::fromLatin1(command))->isEnabled()) << command;
        auto shown = std::make_shared<bool>(false);
        answers.Next<FrmAniEdit>([shown, act](FrmAniEdit& d) {
            *shown = true;
            act(d);
        });
        ani.Action(QString::fromLatin1(command))->trigger();
        ani.TimePop_Timer();
        EXPECT_TRUE(*shown) << command << ": the editor did not show";
        answers.Clear();
        EXPECT_TRUE(ani.findChildren<FrmAniEdit*>().isEmpty());  // the window went
    }

    // The user picks an entry of a list.
    static void Choose(QComboBox* list, const QString& text)
    {
        const int i = list->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
    // The user types into a box and leaves it.
    static void Type(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
    static QString TypeName(int code) { return AniTypeNames()(code); }
    static AniEditPara& Block(int b) { return EditParaTable()[b]; }
    static std::vector<QString> Boxes(const FrmAniEdit& d)
    {
        std::vector<QString> v;
        for (const QLineEdit* b : d.txtXH)
            v.push_back(b->text());
        return v;
    }

    // Acts on the clip editor once it shows modal (it may open inside other
    // modal runs); closes it if act left it open. Returns the flag that tells
    // it showed, modal with its table enabled.
    std::shared_ptr<bool> WhenClipEditorShows(std::function<void(FrmAniCustom&)> act)
    {
        auto shown = std::make_shared<bool>(false);
        answers.Next<FrmAniCustom>([shown, act = std::move(act)](FrmAniCustom& e) {
            *shown = e.isModal() && e.PicTable->isEnabled();
            act(e);
            if (e.isVisible()) {  // never leave the modal run going
                e.Doc.State.Change = false;
                e.close();
            }
        });
        return shown;
    }
    // The first segment of the single-colour group made a dark custom
    // segment and the current one.
    static void DarkCustomSegmentCurrent(FrmAniMain& ani)
    {
        AniRecord& custom = MainData().Groups(kMono).AniRecords(MainData().Groups(kMono).PlayOrder(1));
        for (AniEditPara& p : custom.Para)
            p.AniType = kAniTypeCustom;
        for (LampFrames& lamp : custom.Frames.Storage())
            for (int32_t& c : lamp.Colors.Storage())
                c = 0;
        AniDesign().AniModeInit(false);
        CurrentAni() = At(kMono, 1);
        ani.UpdateEditMenu();
    }
    // A stroke with the "4级 渐变笔" down lamp 1 from frame `from` to `to`.
    static void StrokeDownLampOne(FrmAniCustom& e, int from, int to)
    {
        Choose(e.CmbPenLevel, QStringLiteral("4级 渐变笔"));
        const QPoint o = e.Origin();
        const ClipEditorState& st = e.Doc.State;
        const auto cell = [&](int frame) {
            return QPoint(st.CellWidth / 2 - o.x(), (frame - 1) * st.CellHeight + st.CellHeight / 2 - o.y());
        };
        QTest::mousePress(e.PicTable, Qt::LeftButton, {}, cell(from));
        for (int f = from + 1; f <= to; ++f)
            QTest::mouseMove(e.PicTable, cell(f));
        QTest::mouseRelease(e.PicTable, Qt::LeftButton, {}, cell(to));
    }

    ManualClock* clock = nullptr;
    std::unique_ptr<AniEditModel> model;
    QByteArray savedDataDir;
};

}  // namespace

// A sign maker appends a segment to a single-colour group, picks "4 -闪烁"
// and applies: the segment has frames and the flash in block 0, the project
// is changed and the new cell reads "闪烁".
TEST_F(FrmAniEditTest, AppendFlashAndApply)
{
    FrmAniMain& ani = OpenWorkspace();
    Edit(ani, "mnuAdd", At(kMono, 1), [&](FrmAniEdit& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("自动生成动画"));
        EXPECT_EQ(d.size(), QSize(FrmAniEdit::kWidth, FrmAniEdit::kHeight));
        EXPECT_TRUE(d.windowFlags().testFlag(Qt::Tool));
        EXPECT_FALSE(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // Bottom centre of the main window, 50 twips above its bottom edge.
        const QRect main = w->frameGeometry();
        EXPECT_EQ(d.x(), RoundHalfEven(main.x() + (main.width() - FrmAniEdit::kWidth) / 2.0));
        EXPECT_EQ(d.y(), RoundHalfEven(main.y() + main.height() - FrmAniEdit::kHeight - 50 / 15.0));
        // A single-colour group: block 0 only, the colour switches off.
        EXPECT_EQ(d.CmbParaRGB->currentText(), QStringLiteral("0-三色参数相同"));
        EXPECT_FALSE(d.CmbParaRGB->isEnabled());
        EXPECT_FALSE(d.ChkRGB[1]->isEnabled());
        EXPECT_EQ(d.CmbAniType->count(), 23);
        EXPECT_EQ(d.CmbAniType->currentText(), TypeName(kAniTypeNone));  // a fresh segment
        for (const QLineEdit* box : d.txtXH)
            EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(d.CmbGrType->count(), 4);
        EXPECT_FALSE(d.CmdCustom->isEnabled());  // no clip editor installed

        Choose(d.CmbAniType, QStringLiteral("4 -闪烁"));
        EXPECT_EQ(d.LabXH[1]->text(), QStringLiteral("循环次数"));
        EXPECT_TRUE(d.txtXH[5]->isEnabled());
        EXPECT_FALSE(d.txtXH[2]->isEnabled());
        EXPECT_EQ(d.LabUserZhen->text(), QStringLiteral("共使用: %1 帧").arg(ClipFrameCount()));
        EXPECT_GT(ClipFrameCount(), 0);
        for (int i = 0; i < 3; ++i)
            clock->Step();
        if (qEnvironmentVariableIsSet("LQ_GRAB_DIR"))
            d.grab().save(qEnvironmentVariable("LQ_GRAB_DIR") + QStringLiteral("/FrmAniEdit.png"));
        d.CmdApply->click();
    });
    ASSERT_EQ(Positions(kMono), 2);
    const AniRecord& s = SegmentAt(kMono, 2);
    EXPECT_GT(s.ZhenCount, 0);
    EXPECT_EQ(s.Para[0].AniType, kAniTypeFlash);
    EXPECT_TRUE(Files().isChange());
    EXPECT_EQ(ani.Rows.ZuRows(kMono).Cells(2).Title, QStringLiteral("闪烁"));
    EXPECT_FALSE(PreviewRunning());
    EXPECT_FALSE(clock->Pending());
}

// Cancel leaves the timeline as it was: a segment appended or inserted for
// the editing goes again, whichever way the window is closed; an edited
// segment that has 0 frames is named "空帧".
TEST_F(FrmAniEditTest, CancelLeavesTheTimeline)
{
    FrmAniMain& ani = OpenWorkspace();
    Segment(kMono, 0);
    ani.LoadZuAndAniData();
    ASSERT_EQ(Positions(kMono), 2);
    const int32_t first = MainData().Groups(kMono).PlayOrder(1);

    Edit(ani, "mnuAdd", At(kMono, 1), [](FrmAniEdit& d) { d.CmdExit->click(); });
    EXPECT_EQ(Positions(kMono), 2);
    Edit(ani, "mnuInsert", At(kMono, 1), [](FrmAniEdit& d) { d.close(); });
    EXPECT_EQ(Positions(kMono), 2);
    EXPECT_EQ(MainData().Groups(kMono).PlayOrder(1), first);
    EXPECT_EQ(SegmentAt(kMono, 1).ZhenCount, 30);

    Edit(ani, "mnuEditAni", At(kMono, 2), [](FrmAniEdit& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(Positions(kMono), 2);
    EXPECT_EQ(SegmentAt(kMono, 2).Name, Cp936::Encode(QStringLiteral("空帧")));
    EXPECT_EQ(ani.Rows.ZuRows(kMono).Cells(2).Title, QStringLiteral("空帧"));
    EXPECT_FALSE(clock->Pending());
}

// A style saved while editing the single-colour group is refused by the
// editor of the full-colour group; its values stay.
TEST_F(FrmAniEditTest, StyleOfTheOtherColourKindIsRefused)
{
    QTemporaryDir styles;
    ASSERT_TRUE(styles.isValid());
    const QString path = styles.filePath(QStringLiteral("glow.zsl"));
    FrmAniMain& ani = OpenWorkspace();
    Edit(ani, "mnuEditAni", At(kMono, 1), [&](FrmAniEdit& d) {
        Choose(d.CmbAniType, TypeName(kAniTypeFlash));
        Type(d.txtXH[1], QStringLiteral("6"));
        prompts->fileAnswers.push_back({true, {path}});
        d.CmdSaveStyles->click();
        EXPECT_EQ(d.TxtStyles->text(), QStringLiteral("glow"));
        d.CmdExit->click();
    });
    ASSERT_TRUE(QFileInfo::exists(path));

    Edit(ani, "mnuEditAni", At(kRGB, 1), [&](FrmAniEdit& d) {
        Choose(d.CmbAniType, TypeName(kAniTypeFlowForward));
        const std::vector<QString> boxes = Boxes(d);
        const AniEditPara red = Block(1);
        prompts->fileAnswers.push_back({true, {path}});
        d.CmdOpenStyles->click();
        EXPECT_EQ(prompts->Messages().back(), QStringLiteral("组类型不同,无法进行要求的操作!"));
        EXPECT_EQ(Boxes(d), boxes);
        EXPECT_EQ(d.CmbAniType->currentText(), TypeName(kAniTypeFlowForward));
        EXPECT_EQ(d.TxtStyles->text(), QString());
        EXPECT_EQ(Block(1).AniType, red.AniType);
        EXPECT_EQ(Block(1).LoopWidth, red.LoopWidth);
        EXPECT_EQ(AniEditState().IsRGB, -1);
        d.CmdExit->click();
    });
}

// The number boxes: any text is taken when the box is left (no number
// counts 0); the arrows keep to their range, which a stacking effect
// narrows for box 5 and phase mode widens for box 1; phase mode spreads box
// 1 over the colour blocks and shows it again from them.
TEST_F(FrmAniEditTest, NumberBoxesAndTheirArrows)
{
    FrmAniMain& ani = OpenWorkspace();
    Edit(ani, "mnuEditAni", At(kRGB, 1), [&](FrmAniEdit& d) {
        EXPECT_EQ(d.CmbParaRGB->count(), 3);
        EXPECT_TRUE(d.ChkRGB[2]->isEnabled());
        Choose(d.CmbAniType, TypeName(kAniTypeFlowForward));
        // A fresh segment's colours are in phase; out of phase, box 1 is
        // the red block's own start.
        ASSERT_TRUE(d.ChkRGBinPhase->isChecked());
        d.ChkRGBinPhase->click();
        Type(d.txtXH[0], QStringLiteral("2"));
        EXPECT_EQ(Block(1).LoopStart, 2);
        Type(d.txtXH[1], QStringLiteral("abc"));
        EXPECT_EQ(Block(1).LoopWidth, 0);
        EXPECT_EQ(d.txtXH[1]->text(), QStringLiteral("abc"));
        Type(d.txtXH[1], QStringLiteral("4"));

        Choose(d.CmbAniType, TypeName(kAniTypeStackForward));
        EXPECT_EQ(d.LabXH[4]->text(), QStringLiteral("堆积颜色"));
        EXPECT_EQ(d.UpDown1[4]->Max(), 3);
        for (int i = 0; i < 4; ++i)
            d.UpDown1[4]->UpButton().click();
        EXPECT_EQ(d.txtXH[4]->text(), QStringLiteral("3"));
        EXPECT_EQ(Block(1).StackCount, 3);
        // Typed values beyond the arrows are used as typed.
        Type(d.txtXH[2], QStringLiteral("250"));
        EXPECT_EQ(Block(1).LoopCount, 250);
        d.UpDown1[2]->DownButton().click();
        EXPECT_EQ(Block(1).LoopCount, 199);

        d.ChkRGBinPhase->click();
        EXPECT_EQ(d.LabXH[0]->text(), QStringLiteral("三色相差"));
        EXPECT_EQ(d.UpDown1[0]->Min(), -50);
        Type(d.txtXH[0], QStringLiteral("-3"));
        d.UpDown1[0]->DownButton().click();
        EXPECT_EQ(d.txtXH[0]->text(), QStringLiteral("-4"));
        EXPECT_EQ(Block(1).LoopStart, 8);
        EXPECT_EQ(Block(2).LoopStart, 4);
        EXPECT_EQ(Block(3).LoopStart, 0);
        for (int channel : {2, 3, 1}) {
            Choose(d.CmbParaRGB, ParaChannelNames()(channel));
            EXPECT_EQ(d.txtXH[0]->text(), QStringLiteral("-4"));
        }
        d.CmdExit->click();
    });
}

// The preview plays the generated clip in the workspace's play picture;
// closing the editor in the middle of it stops it before the window goes:
// nothing is pending, nothing more is drawn or reported.
TEST_F(FrmAniEditTest, PreviewPlaysInThePlayPictureAndStopsAtTheClose)
{
    FrmAniMain& ani = OpenWorkspace();
    Edit(ani, "mnuEditAni", At(kMono, 1), [&](FrmAniEdit& d) {
        Choose(d.CmbAniType, TypeName(kAniTypeFlash));
        ASSERT_TRUE(d.ChkPreview->isChecked());
        ASSERT_TRUE(clock->Step());
        EXPECT_EQ(d.LabPlayZhen->text(), QStringLiteral("第 1 帧"));
        const QImage first = ani.PicPlay->Image().copy();
        bool changed = false;
        for (int i = 0; i < 400 && !changed; ++i) {
            ASSERT_TRUE(clock->Step());
            changed = ani.PicPlay->Image() != first;
        }
        EXPECT_TRUE(changed);
        EXPECT_GT(d.ProBarAniPre->value(), 1);
        EXPECT_EQ(d.LabPlayZhen->text(), QStringLiteral("第 %1 帧").arg(d.ProBarAniPre->value()));

        // Unticked, the preview stops; ticked, it plays again.
        d.ChkPreview->click();
        EXPECT_FALSE(clock->Pending());
        EXPECT_FALSE(PreviewRunning());
        d.ChkPreview->click();
        EXPECT_TRUE(clock->Pending());
        ASSERT_TRUE(clock->Step());
        d.close();
        EXPECT_FALSE(clock->Pending());
    });
    EXPECT_FALSE(PreviewRunning());
    EXPECT_FALSE(clock->Step());
    // The segment is unchanged by the cancelled editing.
    EXPECT_EQ(SegmentAt(kMono, 1).ZhenCount, 30);
}

// "自定义动画编辑" hands the written segment to the clip editor with the
// editor hidden and its preview stopped; the editor then closes.
TEST_F(FrmAniEditTest, CustomEditingHandsOverToTheClipEditor)
{
    FrmAniMain& ani = OpenWorkspace();
    int handed = 0;
    AniMainHooks::ShowAniCustom.Set([&](QWidget* owner) {
        ++handed;
        EXPECT_EQ(owner, &ani);
        EXPECT_FALSE(PreviewRunning());
        EXPECT_FALSE(clock->Pending());
        auto editors = ani.findChildren<FrmAniEdit*>();
        ASSERT_EQ(editors.size(), 1);
        EXPECT_FALSE(editors[0]->isVisible());
        EXPECT_EQ(SegmentAt(kMono, 1).Para[0].AniType, kAniTypeAlwaysOn);
    });
    Edit(ani, "mnuEditAni", At(kMono, 1), [&](FrmAniEdit& d) {
        ASSERT_TRUE(d.CmdCustom->isEnabled());
        Choose(d.CmbAniType, TypeName(kAniTypeAlwaysOn));
        clock->Step();
        d.CmdCustom->click();
    });
    EXPECT_EQ(handed, 1);
    EXPECT_TRUE(Files().isChange());
}

// A custom segment opens the clip editor from the workspace; a stroke and
// "应用自定义动画..." (Ctrl+S) write the clip into the segment and mark the project changed.
TEST_F(FrmAniEditTest, CustomSegmentIsEditedInTheClipEditor)
{
    FrmAniMain& ani = OpenWorkspace();
    InstallClipEditorWindowHooks();
    // A dark custom segment: the pen's mixing mode keeps the brighter level.
    DarkCustomSegmentCurrent(ani);
    ASSERT_TRUE(ani.Action(QStringLiteral("mnuEditAni"))->isEnabled());
    const auto shown = WhenClipEditorShows([](FrmAniCustom& e) {
        StrokeDownLampOne(e, 1, 6);
        e.Action(QStringLiteral("mnuSave"))->trigger();  // Ctrl+S
    });
    ani.Action(QStringLiteral("mnuEditAni"))->trigger();
    ani.TimePop_Timer();
    ASSERT_TRUE(*shown);
    EXPECT_FALSE(FrmAniCustom::Instance()->isVisible());

    const AniRecord& after = SegmentAt(kMono, 1);
    for (const AniEditPara& p : after.Para)
        EXPECT_EQ(p.AniType, kAniTypeCustom);
    EXPECT_EQ(after.ZhenCount, 30);
    std::vector<int> red;
    for (int f = 1; f <= 7; ++f)
        red.push_back(after.Frames(1).Colors(f) & 0xFF);
    EXPECT_EQ(red, (std::vector<int>{255, 170, 85, 0, 255, 170, 0}));
    EXPECT_EQ(after.Frames(2).Colors(1) & 0xFF, 0);
    EXPECT_TRUE(Files().isChange());
}

// "自定义动画编辑" in the effect editor opens the clip editor on the segment;
// once it is applied and closed the segment is custom and the project changed.
TEST_F(FrmAniEditTest, EffectEditorOpensTheClipEditor)
{
    FrmAniMain& ani = OpenWorkspace();
    InstallClipEditorWindowHooks();
    std::shared_ptr<bool> shown;
    Edit(ani, "mnuEditAni", At(kMono, 1), [&](FrmAniEdit& d) {
        ASSERT_TRUE(d.CmdCustom->isEnabled());
        Choose(d.CmbAniType, TypeName(kAniTypeAlwaysOn));
        clock->Step();
        shown = WhenClipEditorShows([](FrmAniCustom& e) {
            StrokeDownLampOne(e, 1, 2);
            e.Action(QStringLiteral("mnuSave"))->trigger();  // Ctrl+S
        });
        d.CmdCustom->click();
    });
    ASSERT_TRUE(shown && *shown);
    const AniRecord& after = SegmentAt(kMono, 1);
    EXPECT_EQ(after.Para[0].AniType, kAniTypeCustom);
    EXPECT_EQ(after.Frames(1).Colors(1) & 0xFF, 255);
    EXPECT_TRUE(Files().isChange());
}

// The clip editor shows its current frame on the sign: a single-colour lamp
// keeps its drawn colours scaled by its level, a full-colour lamp viewed in
// the green channel shows (0, L2, 0).
class ClipFrameOnSignTest : public FrmAniEditTest {
protected:
    // Opens the clip editor on the custom segment at position 1 of group zu
    // and runs act in it.
    void InClipEditor(FrmAniMain& ani, int32_t zu, const std::function<void(FrmAniCustom&)>& act)
    {
        AniRecord& custom = MainData().Groups(zu).AniRecords(MainData().Groups(zu).PlayOrder(1));
        for (AniEditPara& p : custom.Para)
            p.AniType = kAniTypeCustom;
        AniDesign().AniModeInit(false);
        CurrentAni() = At(zu, 1);
        ani.UpdateEditMenu();
        const auto shown = WhenClipEditorShows(act);
        ani.Action(QStringLiteral("mnuEditAni"))->trigger();
        ani.TimePop_Timer();
        EXPECT_TRUE(*shown);
        answers.Clear();
    }
    // The sign after every lamp of the group is set to the levels (plane p
    // gets levels[p - 1]) in the current frame.
    static QImage Shown(FrmAniCustom& e, FrmAniMain& ani, std::array<int, 3> levels)
    {
        for (int p = 1; p <= 3; ++p)
            for (int32_t l = 1; l <= e.Doc.State.LampCount; ++l)
                if (ClipPlanes().InRange(p))
                    ClipPlanes()(p).Levels(l, e.Doc.State.CurrentFrame) = static_cast<uint8_t>(levels[p - 1]);
        e.ShowClipFrame();
        return ani.PicPlay->Image().copy();
    }
};

TEST_F(ClipFrameOnSignTest, SingleColourLampsAreScaledByTheirLevel)
{
    FrmAniMain& ani = OpenWorkspace();
    InstallClipEditorWindowHooks();
    InClipEditor(ani, kMono, [&](FrmAniCustom& e) {
        const QImage full = Shown(e, ani, {255, 0, 0});
        const QImage half = Shown(e, ani, {128, 0, 0});
        const QImage dark = Shown(e, ani, {0, 0, 0});
        int lit = 0;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x) {
                const QRgb f = full.pixel(x, y);
                if (f == dark.pixel(x, y))
                    continue;
                ++lit;
                const QRgb h = half.pixel(x, y);
                EXPECT_NEAR(qRed(h), qRed(f) * 128 / 255.0, 1.0);
                EXPECT_NEAR(qGreen(h), qGreen(f) * 128 / 255.0, 1.0);
                EXPECT_NEAR(qBlue(h), qBlue(f) * 128 / 255.0, 1.0);
                if (::testing::Test::HasFailure())
                    return;
            }
        EXPECT_GT(lit, 0);
    });
}

TEST_F(ClipFrameOnSignTest, FullColourLampInTheGreenChannel)
{
    FrmAniMain& ani = OpenWorkspace(1);
    InstallClipEditorWindowHooks();
    InClipEditor(ani, kMono, [&](FrmAniCustom& e) {
        const QImage dark = Shown(e, ani, {0, 0, 0});
        e.SetChannel(2);
        const QImage green = Shown(e, ani, {10, 200, 30});
        int lit = 0;
        for (int y = 0; y < green.height(); ++y)
            for (int x = 0; x < green.width(); ++x)
                if (green.pixel(x, y) != dark.pixel(x, y)) {
                    ++lit;
                    EXPECT_EQ(QColor(green.pixel(x, y)), QColor(0, 200, 0));
                    if (::testing::Test::HasFailure())
                        return;
                }
        EXPECT_GT(lit, 0);
    });
}

// From the workspace on a custom segment: a shipped clip opened "左对齐" and
// OK (the insertion's frames, one undo back), then a shipped template
// chosen and OK: "模板填充" is ticked and "Zx" lays the strip into the
// current frame and moves on; Ctrl+S writes it into the segment.
TEST_F(FrmAniEditTest, ShippedClipAndTemplateFromTheBrowser)
{
    qputenv("LUMIQUAD_DATA_DIR", QByteArrayLiteral(LQ_SOURCE_DATA_DIR));
    FrmAniMain& ani = OpenWorkspace();
    InstallClipEditorWindowHooks();
    DarkCustomSegmentCurrent(ani);

    // Acts on the browser once the command has shown it modal.
    const auto inBrowser = [this](QAction* command, const std::function<void(FrmTemplate&)>& act) {
        const int before = answers.Answered();
        answers.Next<FrmTemplate>([act](FrmTemplate& b) {
            act(b);
            if (b.isVisible())
                b.CmdExit->click();
        });
        command->trigger();
        EXPECT_EQ(answers.Answered(), before + 1) << "the browser did not show";
    };
    const auto pick = [](QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        list->setCurrentItem(found.first());
        emit list->itemClicked(found.first());
    };
    std::vector<int> laid;
    const auto shown = WhenClipEditorShows([&](FrmAniCustom& e) {
        inBrowser(e.Action(QStringLiteral("mnuOpenCustom")), [&](FrmTemplate& b) {
            pick(b.ListDir, QStringLiteral("流水"));
            pick(b.ListFiles, QStringLiteral("追逐"));
            Choose(b.CmbCustomStrecth, QStringLiteral("左对齐"));
            b.CmdOK->click();
        });
        // 20 lamps x 40 frames into 2 lamps from frame 1: 40 frames, the
        // chase's first two lamps.
        EXPECT_EQ(e.Doc.State.FrameCount, 40);
        EXPECT_EQ(e.Doc.Level(1, 1, 1), 255);
        EXPECT_EQ(e.Doc.Level(1, 2, 1), 96);
        EXPECT_EQ(e.Doc.Level(1, 2, 2), 255);
        e.Action(QStringLiteral("mnuUndo"))->trigger();
        EXPECT_EQ(e.Doc.State.FrameCount, 30);
        EXPECT_EQ(e.Doc.Level(1, 1, 1), 0);

        inBrowser(e.Action(QStringLiteral("mnuLoadTemplate")), [&](FrmTemplate& b) {
            pick(b.ListDir, QStringLiteral("渐变"));
            pick(b.ListFiles, QStringLiteral("红色渐变"));
            b.CmdUp->click();
            b.CmdOK->click();
        });
        ASSERT_NE(e.ChkIsUse, nullptr);
        EXPECT_TRUE(e.ChkIsUse->isChecked());
        EXPECT_TRUE(TemplateState().TemplateFill);
        EXPECT_EQ(TemplateState().ActiveTemplate.CellCount, 16);
        e.Doc.State.CurrentFrame = 1;
        e.Doc.RunStepCommand(QStringLiteral("Zx"));  // the step-fill toolbar's "Zx"
        EXPECT_EQ(e.Doc.State.CurrentFrame, 2);
        for (int l = 1; l <= 2; ++l)
            laid.push_back(e.Doc.Level(1, l, 1));
        EXPECT_GT(laid[0] + laid[1], 0);
        e.Action(QStringLiteral("mnuSave"))->trigger();  // Ctrl+S
    });
    ani.Action(QStringLiteral("mnuEditAni"))->trigger();
    ani.TimePop_Timer();
    ASSERT_TRUE(*shown);
    const AniRecord& after = SegmentAt(kMono, 1);
    EXPECT_EQ(after.ZhenCount, 30);
    ASSERT_EQ(laid.size(), 2u);
    EXPECT_EQ(after.Frames(1).Colors(1) & 0xFF, laid[0]);
    EXPECT_EQ(after.Frames(2).Colors(1) & 0xFF, laid[1]);
    EXPECT_TRUE(Files().isChange());
}
