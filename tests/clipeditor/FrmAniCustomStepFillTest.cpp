// The clip editor's step-fill strip and template strip as a user meets
// them (the controls and their defaults, the step buttons' auto-repeat on a
// test clock, "模板填充" and the active template's picture), and the two
// save commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include "FrmAniCustomFixture.h"
#include "TestFiles.h"
#include "clipeditor/ClipFile.h"
#include "clipeditor/StepFillRules.h"
#include "clipeditor/TemplateFile.h"
#include "clipeditor/TemplateSet.h"
#include "clipeditor/widgets/ClipPicture.h"
#include "foundation/Folders.h"

namespace {

class FrmAniCustomStepFillTest : public FrmAniCustomTest {
protected:
    static QWidget* Button(FrmAniCustom& w, const char* key)
    {
        return w.ToolbarCopy->widgetForAction(w.ToolbarCopy->findChild<QAction*>(QString::fromLatin1(key)));
    }
    static QPoint Middle(QWidget* b) { return b->rect().center(); }
    // Steps the repeat clock up to `untilMs` after the press.
    void HoldUntil(double untilMs)
    {
        while (repeatClock.Pending() && repeatClock.DueAt() <= untilMs)
            repeatClock.Step();
    }
};

TEST_F(FrmAniCustomStepFillTest, ControlsOpenWithTheirDefaults)
{
    FrmAniCustom& w = OpenWindow(1, 7, 20);
    QStringList tips;
    for (const QString& key : StepFillRules::StepKeys())
        tips << w.ToolbarCopy->findChild<QAction*>(key)->toolTip();
    EXPECT_EQ(tips, (QStringList{"反向填充", "正向填充", "扩展填充", "收缩填充", "垂直填充", "淡出"}));
    EXPECT_TRUE(w.ChkSingleCopy->isChecked());
    EXPECT_EQ(w.ChkSingleCopy->toolTip(), QStringLiteral("单步填充"));
    EXPECT_FALSE(w.ChkNiXiang->isChecked());
    EXPECT_TRUE(w.ChkXhFill->isChecked());
    EXPECT_EQ(w.TxtCopyStep->text(), QStringLiteral("1 倍步进"));
    EXPECT_EQ(w.TxtFenG->text(), QStringLiteral("1 分割"));
    EXPECT_EQ(w.CmbCopyMode->currentText(), QStringLiteral("覆盖填充"));
    EXPECT_EQ(w.CmbGrdDarkle->currentText(), QStringLiteral("32级淡出"));
    EXPECT_EQ(w.CmbCompress->currentText(), QStringLiteral("无压缩填充"));
    EXPECT_EQ(w.CmbIsGrdIn->currentText(), QStringLiteral("渐入渐出"));
    EXPECT_FALSE(w.ChkIsUse->isChecked());
    EXPECT_EQ(w.ChkIsUse->text(), QStringLiteral("模板填充"));
    EXPECT_FALSE(w.PicTemplate->isVisible());
    if (qEnvironmentVariableIsSet("LQ_GRAB_DIR"))
        w.grab().save(qEnvironmentVariable("LQ_GRAB_DIR") + QStringLiteral("/FrmAniCustomStepFill.png"));
}

TEST_F(FrmAniCustomStepFillTest, ControlsSetTheEngine)
{
    FrmAniCustom& w = OpenWindow(1, 7, 20);
    ClipEditorState& s = w.Doc.State;
    // The copy-step bar: 0 and below skip -1 and 0.
    const std::tuple<int, int, const char*> steps[] = {
        {1, 1, "1 倍步进"}, {0, -2, "-2 倍步进"}, {-10, -12, "-12 倍步进"}, {10, 10, "10 倍步进"}};
    for (const auto& [bar, step, text] : steps) {
        w.VScrCopyStep->setValue(bar);
        EXPECT_EQ(s.CopyStep, step) << bar;
        EXPECT_EQ(w.TxtCopyStep->text(), QString::fromUtf8(text));
    }
    // 7 lamps: at most 4 divisions.
    EXPECT_EQ(w.UdFenG->maximum(), 4);
    w.UdFenG->setValue(3);
    EXPECT_EQ(s.DivisionCount, 3);
    EXPECT_EQ(w.TxtFenG->text(), QStringLiteral("3 分割"));
    EXPECT_EQ(w.Doc.DivisionLineLamps().size(), 2u);
    w.UdFenG->setValue(9);
    EXPECT_EQ(s.DivisionCount, 4);

    const std::pair<const char*, int> fades[] = {{"32极淡出", 32}, {"淡出(无)", 0}, {"8级淡出", 8}, {"128级淡出", 128}};
    for (const auto& [text, levels] : fades) {
        Choose(w.CmbGrdDarkle, QString::fromUtf8(text));
        EXPECT_EQ(s.FadeLevels, levels) << text;
    }
    Choose(w.CmbCopyMode, QStringLiteral("蒙板填充"));
    EXPECT_EQ(s.CopyMode, 3);
    Choose(w.CmbCompress, QStringLiteral("居中压缩"));
    EXPECT_EQ(s.CompressMode, 3);
    Choose(w.CmbIsGrdIn, QStringLiteral("直入渐出"));
    EXPECT_FALSE(s.TemplateFadeIn);
    w.ChkSingleCopy->click();
    EXPECT_FALSE(s.SingleStep);
    w.ChkXhFill->click();
    EXPECT_FALSE(s.LoopFill);

    // "逆向": all six pictures turn to their "Nx" forms and back.
    const auto pictures = [&w] {
        QStringList p;
        for (const QString& key : StepFillRules::StepKeys())
            p << w.ToolbarCopy->findChild<QAction*>(key)->data().toString();
        return p;
    };
    w.ChkNiXiang->click();
    EXPECT_TRUE(s.ReverseFill);
    EXPECT_EQ(pictures(), (QStringList{"NxFx", "NxZx", "NxKz", "NxSs", "NxBc", "NxCrKh"}));
    w.ChkNiXiang->click();
    EXPECT_EQ(pictures(), StepFillRules::StepKeys());
}

TEST(StepRepeatTest, OnlyPressesOnTheStepButtonsArm)
{
    ManualClock clock;
    StepRepeat r(clock);
    const std::vector<StepRepeat::Span> spans = {{"Fx", 10, 30}, {"Zx", 30, 50}, {"CrKh", 50, 70}};
    r.Press(true, 30, spans);  // on the shared edge: the last span
    EXPECT_EQ(r.HeldStepKey, QStringLiteral("Zx"));
    EXPECT_TRUE(r.Armed());
    const std::pair<double, bool> presses[] = {{9, false}, {10, true}, {69, true}, {70, false}};
    for (const auto& [x, arms] : presses) {
        r.Press(true, x, spans);
        EXPECT_EQ(r.Armed(), arms) << x;
    }
    r.Press(false, 20, spans);
    EXPECT_FALSE(r.Armed());
    EXPECT_TRUE(r.HeldStepKey.isEmpty());
}

// Held for 1.2 s: commands at 550, 600 .. 1200 ms (14 frames), none at the
// release; a short click runs one.
TEST_F(FrmAniCustomStepFillTest, HeldStepButtonRepeats)
{
    FrmAniCustom& w = OpenWindow(1, 10, 100);
    QWidget* zx = Button(w, "Zx");
    ASSERT_NE(zx, nullptr);
    QTest::mousePress(zx, Qt::LeftButton, {}, Middle(zx));
    EXPECT_EQ(w.Repeat().HeldStepKey, QStringLiteral("Zx"));
    HoldUntil(540);
    EXPECT_EQ(w.Doc.State.CurrentFrame, 1);
    HoldUntil(1200);
    EXPECT_EQ(w.Doc.State.CurrentFrame, 15);
    QTest::mouseRelease(zx, Qt::LeftButton, {}, Middle(zx));
    EXPECT_EQ(w.Doc.State.CurrentFrame, 15);
    EXPECT_FALSE(repeatClock.Pending());

    QTest::mouseClick(zx, Qt::LeftButton, {}, Middle(zx));
    EXPECT_EQ(w.Doc.State.CurrentFrame, 16);
    EXPECT_FALSE(repeatClock.Pending());
}

// A repeat that ends with the release outside the button does not swallow
// the next click (it used to); a key ends a repeat.
TEST_F(FrmAniCustomStepFillTest, RepeatEndedOutsideLeavesTheNextClickAlone)
{
    FrmAniCustom& w = OpenWindow(1, 10, 100);
    QWidget* zx = Button(w, "Zx");
    QTest::mousePress(zx, Qt::LeftButton, {}, Middle(zx));
    HoldUntil(600);
    EXPECT_EQ(w.Doc.State.CurrentFrame, 3);
    QTest::mouseRelease(zx, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_FALSE(repeatClock.Pending());
    EXPECT_EQ(w.Doc.State.CurrentFrame, 3);
    QTest::mouseClick(zx, Qt::LeftButton, {}, Middle(zx));
    EXPECT_EQ(w.Doc.State.CurrentFrame, 4);

    QTest::mousePress(zx, Qt::LeftButton, {}, Middle(zx));
    HoldUntil(repeatClock.now + 600);
    EXPECT_EQ(w.Doc.State.CurrentFrame, 6);
    QTest::keyClick(w.PicTable, Qt::Key_Shift);
    EXPECT_FALSE(w.Repeat().Repeating());
    EXPECT_FALSE(repeatClock.Pending());
    QTest::mouseRelease(zx, Qt::LeftButton, {}, Middle(zx));

    // The window loses the pointer (another window comes up) while a button
    // is held: the release never comes, the repeat ends with the window.
    QTest::mousePress(zx, Qt::LeftButton, {}, Middle(zx));
    HoldUntil(repeatClock.now + 600);
    EXPECT_EQ(w.Doc.State.CurrentFrame, 8);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&w, &deactivate);
    EXPECT_FALSE(w.Repeat().Repeating());
    EXPECT_FALSE(repeatClock.Pending());
}

// "模板填充" without an active template stays unticked and asks for the
// browser; with one it turns template fill on and shows the strip.
TEST_F(FrmAniCustomStepFillTest, TemplateFillBox)
{
    FrmAniCustom& w = OpenWindow(1, 10, 20);
    std::vector<int> asked;
    FrmAniCustom::ShowTemplateBrowser.Set([&](int ShowType) { asked.push_back(ShowType); });
    w.ChkIsUse->click();
    EXPECT_FALSE(w.ChkIsUse->isChecked());
    EXPECT_FALSE(TemplateState().TemplateFill);
    EXPECT_EQ(asked, std::vector<int>{1});

    TemplateRecord& t = LoadedTemplate();
    t.Name = "t";
    t.Cells.ReDim(0, 2);
    w.Doc.AddLoadedTemplate();
    ASSERT_TRUE(TemplateState().TemplateActive);
    w.ChkIsUse->click();
    EXPECT_TRUE(w.ChkIsUse->isChecked());
    EXPECT_TRUE(TemplateState().TemplateFill);
    EXPECT_TRUE(w.PicTemplate->isVisible());
    EXPECT_FALSE(w.ChkXhFill->isEnabled());
    w.ChkIsUse->click();
    EXPECT_FALSE(TemplateState().TemplateFill);
    EXPECT_FALSE(w.PicTemplate->isVisible());
    EXPECT_TRUE(w.ChkXhFill->isEnabled());
    EXPECT_EQ(asked.size(), 1u);
}

// The strip from its right end, CellWidth per cell with a grey separator;
// cells that do not fit are left out.
TEST_F(FrmAniCustomStepFillTest, TemplateStripFromTheRightEnd)
{
    FrmAniCustom& w = OpenWindow(1, 10, 20);
    TemplateSet& t = TemplateState();
    t.ActiveTemplate.Cells.ReDim(0, 300);
    for (int32_t i = 1; i <= 300; ++i) {
        TemplateCell& c = t.ActiveTemplate.Cells(i);
        c.R = static_cast<uint8_t>(i % 256);
        c.G = 50;
        c.B = static_cast<uint8_t>(i / 256 * 100);
    }
    t.ActiveTemplate.CellCount = 300;
    t.TemplateActive = true;
    w.PicTemplate->setVisible(true);
    w.Doc.State.CellWidth = 6;
    w.DrawTemplatePic();
    const QImage strip = w.PicTemplate->grab().toImage();
    const int W = strip.width();
    const int y = strip.height() / 2;
    const int fit = W / 6;
    ASSERT_LT(fit, 300);
    for (int i : {1, 2, fit}) {
        const TemplateCell& c = t.ActiveTemplate.Cells(i);
        EXPECT_EQ(QColor(strip.pixel(W - i * 6 + 2, y)), QColor(c.R, c.G, c.B)) << i;
        EXPECT_EQ(QColor(strip.pixel(W - i * 6, y)), QColor(143, 143, 143)) << i;
    }
    if (W - fit * 6 > 0) {
        EXPECT_EQ(QColor(strip.pixel(0, y)), QColor(224, 224, 224));
    }
}

// "保存动画片断..." writes the planes where the user says, with the
// extension; "将选择保存为模板..." needs a selection; a failed write says so.
TEST_F(FrmAniCustomStepFillTest, SaveCommands)
{
    // The user's libraries start empty: a clip.zlc saved before (by an
    // earlier run of this test) would be asked about first.
    for (const char* lib : {"Template", "Custom"})
        QDir(Folders::UserDataDir() + QLatin1Char('/') + QLatin1String(lib)).removeRecursively();
    FrmAniCustom& w = OpenWindow(1, 6, 12);
    Pattern();
    const QString folder = ClipDocument::ClipSaveFolder();
    prompts->fileAnswers.push_back({true, {folder + QStringLiteral("/clip")}});
    w.Action(QStringLiteral("Save"))->trigger();
    const Prompts::FileRequest clipDialog = prompts->calls.back().file;
    EXPECT_EQ(clipDialog.title, QStringLiteral("保存动画片断文件"));
    EXPECT_EQ(clipDialog.filters, QStringList{QStringLiteral("Lumiquad动画片断文件 (*.zlc)")});
    EXPECT_EQ(clipDialog.directory, folder);
    EXPECT_TRUE(clipDialog.overwritePrompt);
    EXPECT_EQ(clipDialog.mode, Prompts::FileRequest::Mode::Save);
    const auto back = ClipFile::Read(folder + QStringLiteral("/clip.zlc"));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, ClipPlanes());

    prompts->calls.clear();
    w.Action(QStringLiteral("mnuSaveTemplate"))->trigger();
    ASSERT_EQ(prompts->calls.size(), 1u);
    EXPECT_EQ(prompts->calls[0].text, QStringLiteral("请选择要保存为模板的图像"));
    EXPECT_EQ(prompts->calls[0].title, QStringLiteral("LumiquadCAD 2003"));

    Mark(w, 0, 0, 3, 2);
    const QString tfolder = ClipDocument::TemplateSaveFolder();
    prompts->calls.clear();
    prompts->fileAnswers.push_back({true, {tfolder + QStringLiteral("/strip")}});
    w.Action(QStringLiteral("mnuSaveTemplate"))->trigger();
    ASSERT_FALSE(prompts->calls.empty());
    EXPECT_EQ(prompts->calls[0].file.title, QStringLiteral("保存动画模板文件"));
    EXPECT_EQ(prompts->calls[0].file.filters, QStringList{QStringLiteral("Lumiquad动画模板文件 (*.zlp)")});
    EXPECT_EQ(prompts->calls[0].file.directory, tfolder);
    EXPECT_TRUE(QFileInfo::exists(tfolder + QStringLiteral("/strip.zlp")));
    EXPECT_TRUE(TemplateState().TemplateActive);
    EXPECT_EQ(TemplateState().ActiveTemplate.CellCount, 6);

    // "clip" again: clip.zlc is there, so the save asks before replacing it.
    const QByteArray first = ReadAll(folder + QStringLiteral("/clip.zlc"));
    ClipPlanes()(1).Levels(1, 1) ^= 0xFF;
    for (const auto& [answer, replaced] : {std::pair{Prompts::No, false}, std::pair{Prompts::Yes, true}}) {
        prompts->calls.clear();
        prompts->fileAnswers.push_back({true, {folder + QStringLiteral("/clip")}});
        prompts->messageAnswers.push_back(answer);
        w.Action(QStringLiteral("Save"))->trigger();
        EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("clip.zlc 已存在。\n要替换它吗?")});
        EXPECT_EQ(ReadAll(folder + QStringLiteral("/clip.zlc")) != first, replaced);
    }

    prompts->calls.clear();
    prompts->fileAnswers.push_back({true, {folder + QStringLiteral("/no/such/folder/clip")}});
    w.Action(QStringLiteral("mnuSaveCustom"))->trigger();
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("保存文件失败!")});
}

}  // namespace
