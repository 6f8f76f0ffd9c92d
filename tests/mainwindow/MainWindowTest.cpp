// The main window's layout, modes and project commands, offscreen, with
// scripted prompts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPrintDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "canvas/Canvas.h"
#include "canvas/view/CanvasView.h"
#include "core/GroupNumbering.h"
#include "core/MainData.h"
#include "core/MainWindowHost.h"
#include "core/SharedViewState.h"
#include "foundation/ScriptedPrompts.h"
#include "core/SharedHelpers.h"
#include "core/zlFilesClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/widgets/MainWindowHooks.h"
#include "mainwindow/MainWindowText.h"
#include "mainwindow/widgets/ToolDock.h"
#include "mainwindow/widgets/frmMain.h"
#include "MainWindowFixture.h"
#include "mainwindow/widgets/frmPaper.h"
#include "player/PlayData.h"
#include "upgrade/OldProjectUpgrade.h"

namespace {

const QString kWarn = QStringLiteral("文件已改变，是否保存？");

Prompts::FileAnswer Chosen(const QString& path, int filterIndex = 1)
{
    Prompts::FileAnswer a;
    a.accepted = true;
    a.files << path;
    a.filterIndex = filterIndex;
    return a;
}

Prompts::FileAnswer Cancelled()
{
    return {};
}

class MainWindowTest : public MainWindowFixture {
protected:
    void BeforeWindow() override
    {
        savedDataDir = qgetenv("LUMIQUAD_DATA_DIR");
        qputenv("LUMIQUAD_DATA_DIR", QByteArrayLiteral(LQ_SOURCE_DATA_DIR));
        // The page set-up dialog itself comes; it is counted and cancelled
        // whenever it does.
        MainWindowHooks::ShowPageSetup.Clear();
        pageSetup.Each<frmPaper>([](frmPaper& d) { d.reject(); });
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        MainWindowHooks::ShowAniMain.Clear();
        MainWindowHooks::ShowSetOutQual.Clear();
        MainWindowHooks::AniModeInit.Clear();
        GroupNumbering::AddTreeHook.Clear();
        zlFilesClass::UpgradeOldProjectHook.Clear();
        if (savedDataDir.isNull())
            qunsetenv("LUMIQUAD_DATA_DIR");
        else
            qputenv("LUMIQUAD_DATA_DIR", savedDataDir);
    }

    int shapeCount() { return canvas().Page().Shapes().Count(); }
    // A rectangle and an ellipse, the rectangle filed as lamp 1 of group 3.
    void DrawSomething()
    {
        const ::Shape r = canvas().Page().Shapes().AddShape(1, 100, 100, 600, 400);
        canvas().Page().Shapes().AddShape(3, 700, 100, 1200, 500);
        Grouping().Add(r.ID(), 3, 1);
        MainData().Groups(3).Name = QByteArrayLiteral("sign");
        Settle();
    }
    QString SaveAs(const QString& name)
    {
        const QString path = dir.filePath(name);
        prompts->fileAnswers.push_back(Chosen(path));
        w->Action(QStringLiteral("mnuSaveAs"))->trigger();
        return path;
    }
    // A file that is no project.
    QString Damaged()
    {
        const QString path = dir.filePath(QStringLiteral("bad.ZLQ"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(40, 'x'));
        return path;
    }
    // The project is empty: no shape, the record as a fresh window makes it.
    void ExpectEmptyProject()
    {
        EXPECT_EQ(shapeCount(), 0);
        EXPECT_TRUE(Files().strFileName.isEmpty());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("LumiquadCAD 2004  "));
        EXPECT_FALSE(Files().isChange());
        EXPECT_EQ(MainData().Groups.LBound(), 1);
        EXPECT_EQ(MainData().Groups.UBound(), 120);
        EXPECT_TRUE(MainData().Groups(3).Name.isEmpty());
        EXPECT_EQ(MainData().IdTable.UBound(), 0);
        EXPECT_EQ(Grouping().GetMaxHaoForZu(3), 0);
    }

    // Answers the page set-up dialog; its count is the showings.
    ModalAnswers pageSetup;
    QByteArray savedDataDir;
};

} // namespace

TEST_F(MainWindowTest, LayoutMenusAndCaption)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("LumiquadCAD 2004  "));
    EXPECT_TRUE(GroupNumbering::AddTreeHook.IsSet());  // the group dialogs refresh the tree
    QStringList bar;
    for (QAction* a : w->menuBar()->actions())
        bar << a->text();
    EXPECT_EQ(bar, (QStringList{"文件(&F)", "编辑(&E)", "视图(&V)", "插入(&I)", "格式(&O)", "动画(&M)",
                                "工具(&T)", "帮助(&H)"}));
    struct Item {
        const char* name;
        const char* caption;
        const char* key;
    };
    const Item items[] = {
        {"mnuNewFiles", "新建工程...", "Ctrl+N"},     {"mnuOpen", "打开工程(&O)...", "Ctrl+O"},
        {"mnuSave", "保存工程(&S)...", "Ctrl+S"},     {"mnuSaveAs", "工程另存为(&A)...", ""},
        {"mnuExport", "输出图片文件(&O)...", ""},     {"mnuPageSetup", "页面设置...", ""},
        {"mnuPrint", "打印...", "Ctrl+P"},            {"mnuExit", "退出(&E)", ""},
        {"mnuAniStartPlay", "全屏播放/输出动画...", "F5"}, {"WriteRom", "写入控制器芯片", ""},
        {"mnuOpenExample", "打开工程实例...", ""},    {"mnuDH", "动画设计...", "Ctrl+M"},
        {"mnuDelete", "删除", "Del"},                 {"mnuCenterPage", "中间      ", ""},
        {"mnuPlaintext", "文字...     ", ""},         {"mnuDeleteZu", "删除本组", ""},
    };
    for (const Item& it : items) {
        QAction* a = w->Action(QString::fromLatin1(it.name));
        ASSERT_NE(a, nullptr) << it.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(it.caption)) << it.name;
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(it.key))) << it.name;
    }
    // The tree's pop-up menu is not on the menu bar.
    EXPECT_FALSE(w->menuBar()->actions().contains(w->Menu(QStringLiteral("mnuPop2"))->menuAction()));

    // The bars in their sizes (twips / 15), the canvas fills the rest.
    EXPECT_EQ(w->Pictool1->height(), 29);
    EXPECT_EQ(w->PicDrawBoard->width(), 62);
    EXPECT_EQ(w->PicInfo->height(), 25);
    EXPECT_EQ(w->PicTool6->width(), 20);
    const QRect c = w->POLARDraw1->geometry();
    EXPECT_EQ(c.left(), w->PicDrawBoard->geometry().right() + 1);
    EXPECT_EQ(c.right() + 1, w->PicTool6->geometry().left());
    EXPECT_EQ(c.bottom() + 1, w->PicInfo->geometry().top());
    // The default-group list: 120 groups, the default group shown.
    ASSERT_EQ(w->CmbDefZu->count(), 120);
    EXPECT_EQ(w->CmbDefZu->itemText(119), QStringLiteral("120组"));
    EXPECT_EQ(w->CmbDefZu->currentText(), QStringLiteral(" 1组(默认)"));
    EXPECT_EQ(w->CmbSzoom->count(), 66);
    // Select mode at start, its button pressed; the page fitted.
    EXPECT_EQ(canvas().EditMode(), 1);
    EXPECT_TRUE(w->DrawButton(QStringLiteral("Select"))->isChecked());
    EXPECT_TRUE(w->FirstResizeDone);
}

TEST_F(MainWindowTest, SavedProjectOpensWithItsCaption)
{
    DrawSomething();
    EXPECT_TRUE(Files().isChange());
    const QString path = SaveAs(QStringLiteral("招牌.ZLQ"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("LumiquadCAD 2004  招牌.ZLQ"));
    EXPECT_FALSE(Files().isChange());
    const Prompts::FileRequest save = prompts->calls.back().file;
    EXPECT_EQ(save.title, QStringLiteral("工程另存为"));
    EXPECT_EQ(save.directory, ProjectFolder());
    EXPECT_EQ(save.filterIndex, 1);

    // A new project, then the saved one from the menu.
    w->Action(QStringLiteral("mnuNewFiles"))->trigger();
    Settle();
    ASSERT_EQ(shapeCount(), 0);
    prompts->fileAnswers.push_back(Chosen(path));
    w->Action(QStringLiteral("mnuOpen"))->trigger();
    Settle();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("LumiquadCAD 2004  招牌.ZLQ"));
    EXPECT_EQ(Files().filename, QStringLiteral("招牌.ZLQ"));
    EXPECT_EQ(Files().strFileName, path);
    EXPECT_EQ(shapeCount(), 2);
    EXPECT_EQ(MainData().Groups(3).Name, QByteArrayLiteral("sign"));
    EXPECT_EQ(Grouping().GetMaxHaoForZu(3), 1);
    EXPECT_FALSE(Files().isChange());
    EXPECT_TRUE(prompts->Messages().isEmpty());
    const Prompts::FileRequest open = prompts->calls.back().file;
    EXPECT_EQ(open.title, QStringLiteral("打开工程"));
    ASSERT_EQ(open.filters.size(), 2);
    EXPECT_TRUE(open.filters.at(1).startsWith(QStringLiteral("LumiquadCAD 2003 文件 (*.ZLQ)")));
    EXPECT_EQ(open.filterIndex, 1);
    EXPECT_TRUE(open.directory.endsWith(QStringLiteral("/工程范例")));

    // Save writes to the same file without a dialog; a new project's Save
    // asks, titled "保存工程", in the project folder even after Open.
    canvas().Page().Shapes().AddShape(1, 0, 0, 50, 50);
    Settle();
    const size_t calls = prompts->calls.size();
    w->Action(QStringLiteral("mnuSave"))->trigger();
    EXPECT_EQ(prompts->calls.size(), calls);
    EXPECT_FALSE(Files().isChange());
    w->Action(QStringLiteral("mnuNewFiles"))->trigger();
    Settle();
    prompts->fileAnswers.push_back(Cancelled());
    w->Action(QStringLiteral("mnuSave"))->trigger();
    EXPECT_EQ(prompts->calls.back().file.title, QStringLiteral("保存工程"));
    EXPECT_EQ(prompts->calls.back().file.directory, ProjectFolder());
}

// After a save the caption names the project's file, not the file the
// dialog showed last.
TEST_F(MainWindowTest, CaptionAfterSaveNamesTheProject)
{
    DrawSomething();
    const QString path = SaveAs(QStringLiteral("one.ZLQ"));
    // The export dialog is the last one used.
    prompts->fileAnswers.push_back(Cancelled());
    w->Action(QStringLiteral("mnuExport"))->trigger();
    canvas().Page().Shapes().AddShape(1, 0, 0, 50, 50);
    Settle();
    w->Action(QStringLiteral("mnuSave"))->trigger();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("LumiquadCAD 2004  one.ZLQ"));
    EXPECT_EQ(Files().strFileName, path);
}

TEST_F(MainWindowTest, ClosingPrompt)
{
    DrawSomething();
    // Yes, then Cancel in the Save dialog: nothing saved, the window stays.
    prompts->messageAnswers = {Prompts::Yes};
    prompts->fileAnswers.push_back(Cancelled());
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(prompts->Messages(), QStringList{kWarn});
    EXPECT_EQ(prompts->calls.back().file.title, QStringLiteral("保存工程"));
    EXPECT_TRUE(Files().isChange());
    EXPECT_EQ(shapeCount(), 2);

    // Cancel at the question keeps it too.
    prompts->messageAnswers = {Prompts::Cancel};
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());

    // Yes and a file: saved, then closed.
    prompts->messageAnswers = {Prompts::Yes};
    const QString path = dir.filePath(QStringLiteral("closing.ZLQ"));
    prompts->fileAnswers.push_back(Chosen(path));
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(MainWindowTest, ClosingUnchangedOrNoCloses)
{
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(prompts->Messages().isEmpty());
}

TEST_F(MainWindowTest, DamagedFileFromTheMenuLeavesAnEmptyProject)
{
    DrawSomething();
    const QString bad = Damaged();
    // The change is thrown away at the question, then the file fails.
    prompts->messageAnswers = {Prompts::No};
    prompts->fileAnswers.push_back(Chosen(bad));
    w->Action(QStringLiteral("mnuOpen"))->trigger();
    Settle();
    EXPECT_EQ(prompts->Messages(), (QStringList{QStringLiteral("工程已改变，是否保存？"), QStringLiteral("打开文件失败!")}));
    ExpectEmptyProject();
    EXPECT_EQ(pageSetup.Answered(), 1);
    EXPECT_EQ(MainWindowHost::Instance(), w.get());
}

TEST_F(MainWindowTest, DamagedFileFromTheCommandLineLeavesAnEmptyProject)
{
    const QString bad = Damaged();
    w->OpenFiles(QLatin1Char('"') + bad + QLatin1Char('"'), QString());
    Settle();
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("打开文件失败!")});
    ExpectEmptyProject();
    // A missing file too.
    w->OpenFiles(dir.filePath(QStringLiteral("missing.ZLQ")), QString());
    Settle();
    EXPECT_EQ(prompts->Messages().size(), 2);
    ExpectEmptyProject();
}

TEST_F(MainWindowTest, CommandLinePathInQuotesOpensWithoutATitle)
{
    DrawSomething();
    const QString path = SaveAs(QStringLiteral("cmd.ZLQ"));
    w->Action(QStringLiteral("mnuNewFiles"))->trigger();
    Settle();
    w->OpenFiles(QLatin1Char('"') + path + QLatin1Char('"'), QString());
    Settle();
    EXPECT_EQ(shapeCount(), 2);
    EXPECT_EQ(Files().strFileName, path);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("LumiquadCAD 2004  "));
    EXPECT_TRUE(prompts->Messages().isEmpty());
}

TEST_F(MainWindowTest, NewProjectAfterAChangeAsksOnceAndResets)
{
    DrawSomething();
    const int serial = Session::Current().Serial();
    QPointer<CanvasView> oldView = w->POLARDraw1;
    prompts->messageAnswers = {Prompts::No};
    w->Action(QStringLiteral("mnuNewFiles"))->trigger();
    Settle();
    EXPECT_EQ(prompts->Messages(), QStringList{kWarn});
    EXPECT_NE(Session::Current().Serial(), serial);
    ExpectEmptyProject();
    EXPECT_EQ(pageSetup.Answered(), 1);
    // The window stays; its canvas is a fresh one in the same place.
    EXPECT_EQ(MainWindowHost::Instance(), w.get());
    EXPECT_TRUE(oldView.isNull());
    EXPECT_TRUE(w->POLARDraw1->isVisible());
    EXPECT_EQ(canvas().Page().HorizontalGuides().Count(), 2);

    // Cancel at the question keeps the project; the page set-up still runs.
    DrawSomething();
    prompts->messageAnswers = {Prompts::Cancel};
    w->Action(QStringLiteral("mnuNewFiles"))->trigger();
    Settle();
    EXPECT_EQ(shapeCount(), 2);
    EXPECT_EQ(pageSetup.Answered(), 2);
    EXPECT_TRUE(Files().isChange());
}

TEST_F(MainWindowTest, PageSetupCommandShowsTheDialog)
{
    w->Action(QStringLiteral("mnuPageSetup"))->trigger();
    EXPECT_EQ(pageSetup.Answered(), 1);
    EXPECT_FALSE(Files().isChange());
}

TEST_F(MainWindowTest, AnimationModeAndPlayNeedShapes)
{
    int shown = 0;
    int quality = -1;
    int32_t modeSeen = -1;
    MainWindowHooks::ShowAniMain.Set([&](QWidget*) { ++shown; });
    MainWindowHooks::ShowSetOutQual.Set([&](QWidget*) { ++quality; modeSeen = PlayMode(); });
    w->UpdateHookCommands();
    w->Action(QStringLiteral("mnuDH"))->trigger();
    w->Action(QStringLiteral("mnuAniStartPlay"))->trigger();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(quality, -1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->MainMode(), 5);

    DrawSomething();
    w->Action(QStringLiteral("mnuAniStartPlay"))->trigger();
    EXPECT_EQ(quality, 0);
    EXPECT_EQ(modeSeen, 1);
    EXPECT_EQ(PlayMode(), 0);
    PlayData().OutputQuality = 1;
    w->SetMainMode(5);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(PlayData().OutputQuality, 0);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->isEnabled());
}

TEST_F(MainWindowTest, PrintOnAnEmptyPageSaysSo)
{
    w->Action(QStringLiteral("mnuPrint"))->trigger();
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("当前页面没有内容!")});
    EXPECT_EQ(prompts->calls.back().icon, Prompts::Icon::Warning);

    // With shapes the print dialog comes (cancelled here).
    DrawSomething();
    answers.Next<QPrintDialog>([](QPrintDialog& d) { d.reject(); });
    w->Action(QStringLiteral("mnuPrint"))->trigger();
    EXPECT_EQ(answers.Answered(), 1);
    EXPECT_EQ(prompts->Messages().size(), 1);
}

// The export writes the format of the chosen filter entry to the path as
// typed: "Metafile (.EMF)" to "a" writes an EMF named "a".
TEST_F(MainWindowTest, ExportWritesTheChosenFormat)
{
    DrawSomething();
    SaveAs(QStringLiteral("exp.ZLQ"));
    struct Case {
        const char* name;
        int filter;  // 0-based entry of the dialog
        QByteArray magic;
        int offset;
    };
    const Case cases[] = {{"a", 1, QByteArrayLiteral(" EMF"), 40}, {"b", 2, QByteArrayLiteral("BM"), 0}};
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        prompts->fileAnswers.push_back(Chosen(path, c.filter));
        w->Action(QStringLiteral("mnuExport"))->trigger();
        const Prompts::FileRequest r = prompts->calls.back().file;
        EXPECT_EQ(r.title, QStringLiteral("导出图像文件"));
        EXPECT_EQ(r.filterIndex, 1);
        EXPECT_EQ(r.filters.size(), 3);
        // The folder last given by Save.
        EXPECT_EQ(r.directory, ProjectFolder());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(f.readAll().mid(c.offset, c.magic.size()), c.magic) << c.name;
    }
    EXPECT_TRUE(prompts->Messages().isEmpty());
    // A file that cannot be written is reported.
    prompts->fileAnswers.push_back(Chosen(dir.filePath(QStringLiteral("no/such/folder/c")), 2));
    w->Action(QStringLiteral("mnuExport"))->trigger();
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("写文件失败!")});
}

// Before any project dialog was used, the export starts in the projects
// folder, not in the program's working folder.
TEST_F(MainWindowTest, ExportStartsInTheProjectsFolder)
{
    DrawSomething();
    prompts->fileAnswers.push_back(Cancelled());
    w->Action(QStringLiteral("mnuExport"))->trigger();
    EXPECT_EQ(prompts->calls.back().file.directory, dir.filePath(QStringLiteral("projects")));
}

TEST_F(MainWindowTest, ModesPressTheirButtons)
{
    w->SetMainMode(1);
    EXPECT_EQ(canvas().EditMode(), 3);
    EXPECT_TRUE(w->DrawButton(QStringLiteral("EditPoint"))->isChecked());
    w->SetMainMode(3);
    EXPECT_EQ(canvas().EditMode(), 3);
    for (QAction* a : w->ToolbarDraw->actions())
        EXPECT_FALSE(a->isChecked());
    w->SetMainMode(0);
    EXPECT_EQ(canvas().EditMode(), 1);
    EXPECT_TRUE(w->DrawButton(QStringLiteral("Select"))->isChecked());
}

TEST_F(MainWindowTest, ExampleProjectOpensFromTheHelpMenu)
{
    prompts->fileAnswers.push_back(Cancelled());
    w->Action(QStringLiteral("mnuOpenExample"))->trigger();
    const QString folder = prompts->calls.back().file.directory;
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/工程实例")));
    const QStringList found = QDir(folder).entryList({QStringLiteral("*.ZLQ")}, QDir::Files);
    ASSERT_FALSE(found.isEmpty());
    prompts->fileAnswers.push_back(Chosen(QDir(folder).filePath(found.first())));
    w->Action(QStringLiteral("mnuOpenExample"))->trigger();
    Settle();
    EXPECT_TRUE(prompts->Messages().isEmpty());
    EXPECT_GE(shapeCount(), 3);
    EXPECT_GE(Grouping().GetMaxHaoForZu(1), 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("LumiquadCAD 2004  ") + found.first());
    // Opening the example does not move the Save dialog's folder.
    EXPECT_EQ(ProjectFolder(), dir.filePath(QStringLiteral("projects")));
}

TEST(MainWindowText, CommandLinePathAndKeys)
{
    EXPECT_EQ(MainWindowText::CommandLinePath(QStringLiteral("\"/a b/c.ZLQ\"")), QStringLiteral("/a b/c.ZLQ"));
    EXPECT_EQ(MainWindowText::CommandLinePath(QStringLiteral("/a/c.ZLQ")), QStringLiteral("/a/c.ZLQ"));
    EXPECT_EQ(MainWindowText::CommandLinePath(QStringLiteral("\"")), QString());
    EXPECT_EQ(MainWindowText::KeyCode(Qt::Key_A), 65);
    EXPECT_EQ(MainWindowText::KeyCode(Qt::Key_Left), 37);
    EXPECT_EQ(MainWindowText::KeyCode(Qt::Key_Return), 13);
    EXPECT_EQ(MainWindowText::KeyCode(Qt::Key_Alt), 18);
    EXPECT_EQ(MainWindowText::KeyCode(Qt::Key_F5), 116);
    EXPECT_EQ(MainWindowText::ShiftState(Qt::ShiftModifier | Qt::AltModifier), 5);
}

// A project whose tag was changed to the previous version's and that has no
// side file, opened with the program's own upgrade: its drawing goes to the
// canvas first, which cannot read it and says so, then the open fails. The
// file stays as it was. A file that cannot be opened gives the second box
// alone.
TEST_F(MainWindowTest, OldTaggedProjectWithoutSideFileGivesBothBoxesInOrder)
{
    OldProjectUpgrade::Install();
    DrawSomething();
    const QString path = SaveAs(QStringLiteral("retagged.ZLQ"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    bytes.replace(4, 30, QByteArray("ZorlantlumVer2.00").leftJustified(30, ' '));
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();
    ASSERT_FALSE(QFile::exists(dir.filePath(QStringLiteral("retagged.dat"))));
    prompts->calls.clear();

    w->OpenFiles(path, QString());
    Settle();
    ASSERT_EQ(prompts->calls.size(), 2u);
    const ScriptedPrompts::Call& notOurs = prompts->calls[0];
    EXPECT_EQ(notOurs.text, QStringLiteral("不是LumiquadCAD 2004文件!"));
    EXPECT_EQ(notOurs.title, QStringLiteral("LumiquadCAD 2004"));
    EXPECT_EQ(notOurs.icon, Prompts::Icon::Warning);
    EXPECT_EQ(prompts->calls[1].text, QStringLiteral("打开文件失败!"));
    ExpectEmptyProject();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);

    // A file that cannot be opened fails before the canvas sees it: one box.
    prompts->calls.clear();
    w->OpenFiles(dir.filePath(QStringLiteral("missing.ZLQ")), QString());
    Settle();
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("打开文件失败!")});
}
