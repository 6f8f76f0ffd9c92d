// The template browser as a user meets it, offscreen, over the clip editor:
// the two libraries' folders and files, the choice and its strip, rename and
// delete of the user's files, the clip read and played on a stepped clock,
// confirm and cancel. The shipped library is a temporary folder; the user's
// lies in the test's temporary home.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "ClipDocFixture.h"
#include "ModalAnswers.h"
#include "clipeditor/ClipFile.h"
#include "clipeditor/TemplateBrowserPictures.h"
#include "clipeditor/TemplateFile.h"
#include "clipeditor/TemplateSet.h"
#include "clipeditor/widgets/ClipPicture.h"
#include "clipeditor/widgets/FrmAniCustom.h"
#include "clipeditor/widgets/FrmTemplate.h"
#include "core/widgets/UpDown.h"
#include "foundation/Cp936.h"
#include "foundation/Folders.h"

namespace {

// The browser's clock handed out by the test, so that it outlives the window.
class ForwardClock : public PlayerClock {
public:
    explicit ForwardClock(ManualClock& to) : to_(to) {}
    double NowMs() const override { return to_.NowMs(); }
    void CallAfter(double delayMs, std::function<void()> due) override { to_.CallAfter(delayMs, std::move(due)); }
    void Cancel() override { to_.Cancel(); }

private:
    ManualClock& to_;
};

class FrmTemplateTest : public ClipDocTest {
protected:
    void SetUp() override
    {
        ClipDocTest::SetUp();
        ASSERT_TRUE(shipped.isValid());
        savedDataDir = qgetenv("LUMIQUAD_DATA_DIR");
        qputenv("LUMIQUAD_DATA_DIR", QFile::encodeName(shipped.path()));
        for (const char* lib : {"Template", "Custom"})
            QDir(Folders::UserDataDir() + QLatin1Char('/') + QLatin1String(lib)).removeRecursively();
        FrmTemplate::PreviewClockHook.Set([this] { return std::make_unique<ForwardClock>(previewClock); });
    }
    void TearDown() override
    {
        FrmTemplate::Release();
        FrmTemplate::PreviewClockHook.Clear();
        FrmAniCustom::Release();
        FrmAniCustom::ShowTemplateBrowser.Clear();
        if (savedDataDir.isNull())
            qunsetenv("LUMIQUAD_DATA_DIR");
        else
            qputenv("LUMIQUAD_DATA_DIR", savedDataDir);
        ClipDocTest::TearDown();
    }

    QString ShippedFolder(const char* lib, const QString& sub)
    {
        const QString f = shipped.path() + QLatin1Char('/') + QLatin1String(lib) + QLatin1Char('/') + sub;
        QDir().mkpath(f);
        return f;
    }
    static QString UserFolder(const char* lib, const QString& sub)
    {
        return Folders::UserFolder(QLatin1String(lib) + QLatin1Char('/') + sub);
    }
    // A template file whose cells have these red levels.
    static QString PutTemplate(const QString& folder, const QString& name, std::initializer_list<int> reds)
    {
        TemplateRecord t;
        t.Name = Cp936::Encode(name);
        t.CellCount = static_cast<int32_t>(reds.size());
        t.Cells.ReDim(0, t.CellCount);
        int i = 0;
        for (int r : reds) {
            TemplateCell& c = t.Cells(++i);
            c.R = static_cast<uint8_t>(r);
            c.Color = r;
        }
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".zlp");
        EXPECT_TRUE(TemplateFile::Write(path, t));
        return path;
    }
    // A clip of lamps x frames whose red level is 10 x frame + lamp.
    static QString PutClip(const QString& folder, const QString& name, int lamps, int frames)
    {
        DynArray<ClipPlane> planes;
        planes.ReDim(0, 3);
        for (int p = 0; p <= 3; ++p) {
            planes(p).Levels.ReDim(0, lamps, 0, frames);
            for (int f = 1; f <= frames; ++f)
                for (int l = 1; l <= lamps; ++l)
                    planes(p).Levels(l, f) = static_cast<uint8_t>(p == 1 ? (10 * f + l) % 256 : 0);
        }
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".zlc");
        EXPECT_TRUE(ClipFile::Write(path, planes));
        return path;
    }

    // The clip editor on a full-colour clip of lamps x frames, and the
    // browser shown over it in the use.
    FrmTemplate& OpenBrowser(int type, int32_t lamps = 8, int32_t frames = 20)
    {
        EXPECT_TRUE(OpenClip(1, lamps, frames));
        editor = FrmAniCustom::Open(nullptr, nullptr);
        EXPECT_NE(editor, nullptr);
        FrmTemplate* w = FrmTemplate::Open(editor, type);
        EXPECT_NE(w, nullptr);
        QCoreApplication::processEvents();
        return *w;
    }
    static QStringList Texts(QListWidget* l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }
    static QListWidgetItem* Item(QListWidget* l, const QString& text)
    {
        const QList<QListWidgetItem*> found = l->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    // The user clicks a folder, then a file of it.
    static void ClickFolder(FrmTemplate& w, int row)
    {
        QListWidgetItem* item = w.ListDir->item(row);
        ASSERT_NE(item, nullptr);
        w.ListDir->setCurrentItem(item);
        emit w.ListDir->itemClicked(item);
    }
    static void ClickFile(FrmTemplate& w, const QString& text)
    {
        QListWidgetItem* item = Item(w.ListFiles, text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        w.ListFiles->setCurrentItem(item);
        emit w.ListFiles->itemClicked(item);
    }
    static std::vector<int> StripReds(const TemplateBrowserState& s)
    {
        std::vector<int> v;
        for (int32_t i = 1; i <= s.StripCount; ++i)
            v.push_back(s.StripCells(i).R);
        return v;
    }
    static QColor Pixel(ClipPicture* p, int x, int y) { return QColor(p->Image().pixel(x, y)); }

    QTemporaryDir shipped;
    QByteArray savedDataDir;
    ManualClock previewClock;
    FrmAniCustom* editor = nullptr;
    ScriptedPromptsGuard prompts;
    ModalAnswers answers;
};

// Folders of both libraries, shipped first; only names ending in ".zlp"
// are templates ("abczlp" is not), shown without their extension.
TEST_F(FrmTemplateTest, ListsTheShippedThenTheUsersFolders)
{
    PutTemplate(ShippedFolder("Template", QStringLiteral("彩虹")), QStringLiteral("七彩"), {1});
    ShippedFolder("Template", QStringLiteral("渐变"));
    const QString mine = UserFolder("Template", QStringLiteral("我的"));
    PutTemplate(mine, QStringLiteral("b"), {1});
    PutTemplate(mine, QStringLiteral("a"), {1});
    QFile::copy(mine + QStringLiteral("/a.zlp"), mine + QStringLiteral("/abczlp"));
    QFile::copy(mine + QStringLiteral("/a.zlp"), mine + QStringLiteral("/c.zlc"));
    FrmTemplate& w = OpenBrowser(1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("装入模板"));
    EXPECT_TRUE(w.Frame1->isVisible());
    EXPECT_FALSE(w.Frame2->isVisible());
    EXPECT_TRUE(w.CmdOK->isDefault());
    EXPECT_EQ(w.CmdUp->toolTip(), QStringLiteral("上移模板"));
    EXPECT_EQ(Texts(w.ListDir), (QStringList{QStringLiteral("彩虹"), QStringLiteral("渐变"), QStringLiteral("我的")}));
    EXPECT_EQ(w.ListDir->item(0)->data(Qt::UserRole).toString(),
              QStringLiteral("F") + shipped.path() + QStringLiteral("/Template/彩虹"));
    EXPECT_EQ(w.ListFiles->count(), 0);
    ClickFolder(w, 2);
    EXPECT_EQ(Texts(w.ListFiles), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // The clicked folder alone shows open.
    const auto icon = [&w](int row) { return w.ListDir->item(row)->icon().pixmap(16).toImage(); };
    EXPECT_NE(icon(2), icon(0));
    EXPECT_EQ(icon(1), icon(0));
    if (qEnvironmentVariableIsSet("LQ_GRAB_DIR"))
        w.grab().save(qEnvironmentVariable("LQ_GRAB_DIR") + QStringLiteral("/FrmTemplate-lists.png"));

    w.Cancel();
    FrmTemplate::Open(editor, 2);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("打开动画片断"));
    EXPECT_TRUE(w.Frame2->isVisible());
    EXPECT_FALSE(w.CmdUp->isVisible());
    EXPECT_EQ(w.ListDir->count(), 0);  // no clip folders anywhere yet
}

// A then B with two repeats; "-" on an empty choice and after two
// additions; Cancel forgets a change; OK without a choice does nothing;
// OK lays the strip as the editor's template and ticks "模板填充".
TEST_F(FrmTemplateTest, TheChoiceItsStripAndConfirm)
{
    const QString folder = UserFolder("Template", QStringLiteral("我的"));
    PutTemplate(folder, QStringLiteral("A"), {1, 2, 3});
    PutTemplate(folder, QStringLiteral("B"), {11, 12});
    FrmTemplate& w = OpenBrowser(1);
    TemplateBrowserState& s = w.State();

    w.CmdDown->click();  // nothing chosen: nothing happens
    EXPECT_TRUE(s.ChosenTemplates.isEmpty());
    w.CmdOK->click();    // nothing chosen: the window stays, the editor unchanged
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(TemplateState().TemplateActive);
    EXPECT_FALSE(editor->Doc.State.Change);

    ClickFolder(w, 0);
    ClickFile(w, QStringLiteral("A"));
    EXPECT_EQ(w.LabWidth->text(), QStringLiteral("模板宽:3"));  // the file alone, in the preview strip
    w.CmdUp->click();
    ClickFile(w, QStringLiteral("B"));
    emit w.ListFiles->itemDoubleClicked(w.ListFiles->currentItem());
    w.UpDownMulti->SetValue(2);
    EXPECT_EQ(w.TxtMutli->text(), QStringLiteral("2"));
    EXPECT_EQ(StripReds(s), (std::vector<int>{3, 2, 1, 12, 11, 3, 2, 1, 12, 11}));
    EXPECT_EQ(w.LabWidth->text(), QStringLiteral("模板宽:10"));
    EXPECT_EQ(w.windowTitle(), folder + QStringLiteral("/B.zlp"));
    // Cell 1 of the strip at the right end of the first row.
    const int right = w.PicTemplate->width() - 2 - 6;
    EXPECT_EQ(Pixel(w.PicTemplate, right + 2, 5), QColor(3, 0, 0));
    EXPECT_EQ(Pixel(w.PicTemplate, right - 6 + 2, 5), QColor(2, 0, 0));
    EXPECT_EQ(Pixel(w.PicTemplate, right, 5), TemplateBrowserPictures::Grey());
    if (qEnvironmentVariableIsSet("LQ_GRAB_DIR"))
        w.grab().save(qEnvironmentVariable("LQ_GRAB_DIR") + QStringLiteral("/FrmTemplate-templates.png"));

    w.CmdDown->click();  // after two additions the first stays
    EXPECT_EQ(StripReds(s), (std::vector<int>{3, 2, 1, 3, 2, 1}));
    w.CmdUp->click();    // B again
    w.CmdExit->click();  // Cancel: nothing applied, the choice forgotten
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(TemplateState().TemplateActive);
    FrmTemplate::Open(editor, 1);
    EXPECT_TRUE(s.ChosenTemplates.isEmpty());

    ClickFolder(w, 0);
    ClickFile(w, QStringLiteral("A"));
    w.CmdUp->click();
    ClickFile(w, QStringLiteral("B"));
    w.CmdUp->click();
    w.CmdOK->click();
    EXPECT_FALSE(w.isVisible());
    const TemplateSet& t = TemplateState();
    EXPECT_TRUE(t.TemplateActive);
    EXPECT_EQ(t.ActiveTemplate.CellCount, 10);
    EXPECT_EQ(t.ActiveTemplate.Cells(1).R, 3);
    EXPECT_EQ(t.RepeatCount, 2);
    EXPECT_TRUE(editor->Doc.State.Change);
    ASSERT_NE(editor->ChkIsUse, nullptr);
    EXPECT_TRUE(editor->ChkIsUse->isChecked());
    EXPECT_TRUE(t.TemplateFill);
    // The next showing starts from the confirmed choice.
    FrmTemplate::Open(editor, 1);
    EXPECT_EQ(s.ChosenTemplates.size(), 2);
    EXPECT_EQ(StripReds(s).size(), 10u);
}

// A chosen file that cannot be read: the message, the choice as it was.
TEST_F(FrmTemplateTest, AnUnreadableTemplateLeavesTheChoice)
{
    const QString folder = UserFolder("Template", QStringLiteral("我的"));
    PutTemplate(folder, QStringLiteral("A"), {1, 2});
    QFile bad(folder + QStringLiteral("/坏.zlp"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a template");
    bad.close();
    FrmTemplate& w = OpenBrowser(1);
    ClickFolder(w, 0);
    ClickFile(w, QStringLiteral("A"));
    w.CmdUp->click();
    ClickFile(w, QStringLiteral("坏"));
    w.CmdUp->click();
    EXPECT_EQ(w.State().ChosenTemplates.size(), 1);
    EXPECT_EQ(StripReds(w.State()), (std::vector<int>{2, 1}));
    EXPECT_TRUE(prompts->Messages().contains(QStringLiteral("打开文件失败!")));
}

// Rename by editing a label: a name in use keeps both files and the old
// name; a path or "." / ".." is refused and the file stays; a good name
// moves the file. Delete asks first. Shipped files: not editable, Delete
// refused.
TEST_F(FrmTemplateTest, RenameAndDeleteTheUsersFilesOnly)
{
    const QString folder = UserFolder("Template", QStringLiteral("我的"));
    PutTemplate(folder, QStringLiteral("a"), {1});
    PutTemplate(folder, QStringLiteral("b"), {2});
    PutTemplate(ShippedFolder("Template", QStringLiteral("自带")), QStringLiteral("s"), {3});
    FrmTemplate& w = OpenBrowser(1);
    ASSERT_EQ(Texts(w.ListDir), (QStringList{QStringLiteral("自带"), QStringLiteral("我的")}));
    ClickFolder(w, 1);
    const auto rename = [&](const QString& from, const QString& to) {
        QListWidgetItem* item = Item(w.ListFiles, from);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->flags() & Qt::ItemIsEditable);
        item->setText(to);  // what the label edit leaves
        QCoreApplication::processEvents();
    };
    rename(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(Texts(w.ListFiles), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(TemplateFile::Read(folder + QStringLiteral("/a.zlp"))->Cells(1).R, 1);
    EXPECT_EQ(TemplateFile::Read(folder + QStringLiteral("/b.zlp"))->Cells(1).R, 2);
    for (const QString& bad : {QStringLiteral("../x"), QStringLiteral(".."), QStringLiteral("."), QString(),
                               QStringLiteral("x/y"), QStringLiteral("x\\y")}) {
        rename(QStringLiteral("a"), bad);
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/a.zlp"))) << bad.toStdString();
        EXPECT_EQ(Texts(w.ListFiles), (QStringList{QStringLiteral("a"), QStringLiteral("b")})) << bad.toStdString();
    }
    EXPECT_FALSE(QFile::exists(UserFolder("Template", QString()) + QStringLiteral("/x.zlp")));
    // A chosen file renamed and then deleted: the choice follows it, and
    // the choice reads again without it.
    ClickFile(w, QStringLiteral("a"));
    w.CmdUp->click();
    ClickFile(w, QStringLiteral("b"));
    w.CmdUp->click();
    rename(QStringLiteral("a"), QStringLiteral("c"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/c.zlp")));
    EXPECT_EQ(w.State().ChosenTemplates,
              (QStringList{QStringLiteral("F") + folder + QStringLiteral("/c.zlp"),
                           QStringLiteral("F") + folder + QStringLiteral("/b.zlp")}));
    EXPECT_EQ(Item(w.ListFiles, QStringLiteral("c"))->data(Qt::UserRole).toString(),
              QStringLiteral("F") + folder + QStringLiteral("/c.zlp"));

    // Delete: No keeps the file, Yes removes it.
    ClickFile(w, QStringLiteral("b"));
    prompts->messageAnswers = {Prompts::No, Prompts::Yes};
    QTest::keyClick(w.ListFiles, Qt::Key_Delete);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/b.zlp")));
    QTest::keyClick(w.ListFiles, Qt::Key_Delete);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/b.zlp")));
    EXPECT_EQ(Texts(w.ListFiles), QStringList{QStringLiteral("c")});
    EXPECT_EQ(w.State().ChosenTemplates, QStringList{QStringLiteral("F") + folder + QStringLiteral("/c.zlp")});
    EXPECT_TRUE(w.Browser.Reload());
    const ScriptedPrompts::Call& ask = prompts->calls.back();
    EXPECT_EQ(ask.text, QStringLiteral("确定要删除文件吗?"));
    EXPECT_EQ(ask.buttons, Prompts::Yes | Prompts::No);
    EXPECT_EQ(ask.icon, Prompts::Icon::Warning);
    EXPECT_EQ(ask.title, QStringLiteral("LumiquadCAD 2004"));

    // The shipped file: its label cannot be edited, and Delete is refused.
    ClickFolder(w, 0);
    ClickFile(w, QStringLiteral("s"));
    EXPECT_FALSE(Item(w.ListFiles, QStringLiteral("s"))->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(TemplateBrowser::Rename(Item(w.ListFiles, QStringLiteral("s"))->data(Qt::UserRole).toString(),
                                         QStringLiteral("t"), 1));
    QTest::keyClick(w.ListFiles, Qt::Key_Delete);
    EXPECT_TRUE(QFile::exists(shipped.path() + QStringLiteral("/Template/自带/s.zlp")));
    EXPECT_EQ(prompts->calls.back().text, QStringLiteral("系统自带的文件不能删除!"));
}

// The clip use: a click reads the clip and its preview steps frame by frame
// on the clock; a second clip read during a pass is what the next pass
// shows; a damaged clip gets the message and OK does nothing; the start
// frame is held to the clip's room; OK inserts the clip.
TEST_F(FrmTemplateTest, TheClipPreviewStepsAndOKInsertsTheClip)
{
    const QString folder = UserFolder("Custom", QStringLiteral("我的"));
    PutClip(folder, QStringLiteral("a"), 4, 3);
    PutClip(folder, QStringLiteral("b"), 2, 5);
    QFile bad(folder + QStringLiteral("/坏.zlc"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\x02\x00garbage", 9);
    bad.close();
    FrmTemplate& w = OpenBrowser(2, 8, 20);
    ClickFolder(w, 0);
    EXPECT_EQ(Texts(w.ListFiles), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("坏")}));

    ClickFile(w, QStringLiteral("a"));
    EXPECT_TRUE(w.State().ClipLoaded);
    EXPECT_TRUE(w.PreviewRunning());
    EXPECT_DOUBLE_EQ(previewClock.DueAt(), 100);  // the first pass at the first tick
    previewClock.Step();
    EXPECT_EQ(w.LabTotalZen->text(), QStringLiteral("帧数:3"));
    EXPECT_EQ(w.LabSnpCount->text(), QStringLiteral("路数:4"));
    // Frame 1: lamp 1's red is 11; lamps (584 - 12) / 4 = 143 wide from x 5.
    EXPECT_EQ(Pixel(w.PicTemplate, 5 + 70, 30), QColor(11, 0, 0));
    EXPECT_EQ(Pixel(w.PicTemplate, 5 + 143 + 70, 30), QColor(12, 0, 0));
    EXPECT_EQ(Pixel(w.PicTemplate, 10, w.PicTemplate->height() - 2), QColor(0, 0, 255));
    previewClock.Step();  // 20 ms later, frame 2
    EXPECT_DOUBLE_EQ(previewClock.now, 120);
    EXPECT_EQ(Pixel(w.PicTemplate, 5 + 70, 30), QColor(21, 0, 0));
    if (qEnvironmentVariableIsSet("LQ_GRAB_DIR"))
        w.grab().save(qEnvironmentVariable("LQ_GRAB_DIR") + QStringLiteral("/FrmTemplate-clip.png"));

    // Another clip during the pass: the pass ends, the next tick plays it.
    ClickFile(w, QStringLiteral("b"));
    EXPECT_DOUBLE_EQ(previewClock.DueAt(), 220);
    previewClock.Step();
    EXPECT_EQ(w.LabTotalZen->text(), QStringLiteral("帧数:5"));
    EXPECT_EQ(Pixel(w.PicTemplate, 5 + 100, 30), QColor(11, 0, 0));
    // A pass of five frames, then the next tick: never two passes at once.
    for (int i = 0; i < 5; ++i)
        previewClock.Step();
    EXPECT_DOUBLE_EQ(previewClock.now, 320);
    EXPECT_DOUBLE_EQ(previewClock.DueAt(), 420);

    // The start frame is held to 999 - 5 at every edit.
    w.Text1->selectAll();
    QTest::keyClicks(w.Text1, QStringLiteral("997"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("994"));
    w.Text1->selectAll();
    QTest::keyClicks(w.Text1, QStringLiteral("3"));
    EXPECT_EQ(w.State().InsertStart, 3);

    // A damaged clip: the message, nothing loaded, the preview stopped, OK does nothing.
    ClickFile(w, QStringLiteral("坏"));
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("打开文件失败!")});
    EXPECT_FALSE(w.State().ClipLoaded);
    EXPECT_FALSE(w.PreviewRunning());
    EXPECT_FALSE(previewClock.Pending());
    w.CmdOK->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(editor->Doc.State.Change);

    // Clip b (2 lamps, 5 frames) from frame 3, "左对齐": frames 3..7.
    ClickFile(w, QStringLiteral("b"));
    w.CmbCustomStrecth->setCurrentIndex(2);
    emit w.CmbCustomStrecth->activated(2);
    w.CmdOK->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(previewClock.Pending());
    EXPECT_EQ(editor->Doc.State.FrameCount, 7);
    EXPECT_EQ(Frame(1, 3), (std::vector<int>{11, 12, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Frame(1, 7), (std::vector<int>{51, 52, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(editor->Doc.State.Change);
    // The matching mode is kept for the next showing.
    FrmTemplate::Open(editor, 2);
    EXPECT_EQ(w.CmbCustomStrecth->currentIndex(), 2);
    EXPECT_FALSE(w.State().ClipLoaded);
}

// Cancel during a pass leaves nothing pending; deleting the window during a
// pass leaves no call to a window that is gone.
TEST_F(FrmTemplateTest, CancelOrDeleteDuringAPassStopsThePreview)
{
    PutClip(UserFolder("Custom", QStringLiteral("我的")), QStringLiteral("a"), 4, 30);
    FrmTemplate& w = OpenBrowser(2);
    ClickFolder(w, 0);
    ClickFile(w, QStringLiteral("a"));
    previewClock.Step();
    previewClock.Step();
    ASSERT_TRUE(previewClock.Pending());
    w.CmdExit->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.PreviewRunning());
    EXPECT_FALSE(previewClock.Pending());

    FrmTemplate::Open(editor, 2);
    ClickFolder(w, 0);
    ClickFile(w, QStringLiteral("a"));
    previewClock.Step();
    ASSERT_TRUE(previewClock.Pending());
    FrmTemplate::Release();
    EXPECT_FALSE(previewClock.Pending());
    EXPECT_FALSE(previewClock.Step());
}

// The editor's commands open the browser in their uses: "打开动画片断..."
// and the toolbar's Open the clip use, "选择填充模板..." the template use,
// "模板填充" without an active template the template use too.
TEST_F(FrmTemplateTest, TheEditorsCommandsOpenTheBrowser)
{
    EXPECT_TRUE(OpenClip(1, 8, 20));
    editor = FrmAniCustom::Open(nullptr, nullptr);
    ASSERT_NE(editor, nullptr);
    std::vector<std::pair<QString, int>> seen;
    const auto openWith = [&](const std::function<void()>& act) {
        const int before = answers.Answered();
        answers.Next<FrmTemplate>([&seen](FrmTemplate& w) {
            seen.emplace_back(w.windowTitle(), w.ShowType);
            w.CmdExit->click();
        });
        act();
        EXPECT_EQ(answers.Answered(), before + 1) << "the browser did not show";
        answers.Clear();
    };
    openWith([&] { editor->Action(QStringLiteral("mnuOpenCustom"))->trigger(); });
    openWith([&] { editor->Action(QStringLiteral("Open"))->trigger(); });
    openWith([&] { editor->Action(QStringLiteral("mnuLoadTemplate"))->trigger(); });
    ASSERT_NE(editor->ChkIsUse, nullptr);
    openWith([&] { editor->ChkIsUse->click(); });
    EXPECT_FALSE(editor->ChkIsUse->isChecked());
    EXPECT_EQ(seen, (std::vector<std::pair<QString, int>>{{QStringLiteral("打开动画片断"), 2},
                                                          {QStringLiteral("打开动画片断"), 2},
                                                          {QStringLiteral("装入模板"), 1},
                                                          {QStringLiteral("装入模板"), 1}}));
}

}  // namespace
