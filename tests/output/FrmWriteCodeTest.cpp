// The chip window on a small project: the tree and way list it shows, the
// ways of one and of all controllers (with Cancel), typed way counts, the
// port file, what survives a reopening, and a write of every chip through
// the bridge program in its simulator mode.
#include <gtest/gtest.h>

#include "HangLimit.h"
#include "TestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "OutputFixture.h"
#include "foundation/ScriptedPrompts.h"
#include "output/ChipImage.h"
#include "output/ProgrammerPort.h"
#include "output/WriteCodeData.h"
#include "output/widgets/ChipTreeIcons.h"
#include "output/widgets/FrmWriteCode.h"

namespace {



// Scripted prompts that also tell the test of every message as it shows.
class WatchedPrompts : public ScriptedPrompts {
public:
    // Runs before the scripted answer is returned, so any change it makes, such as to the
    // programmer's simulated answer, is in place before the window acts on that answer.
    std::function<void(const QString&)> onMessage;
    Button Message(const QString& title, Icon icon, Buttons buttons, const QString& text) override
    {
        if (onMessage)
            onMessage(text);
        return ScriptedPrompts::Message(title, icon, buttons, text);
    }
};

// Single-colour group 1 with lamps 1..3, full-colour group 2 with lamps 1, 2:
// with 18 ways, controller 1 carries group 1 and controller 2 group 2.
class FrmWriteCodeTest : public OutputFixture {
protected:
    // Installs the watched prompts after the fixture is up and keeps the prior prompts for
    // TearDown. Group 1 is single-colour with three lamps and group 2 is full-colour with two. Six
    // timing tables of the sizes in kTimingTableSizes are written into the temporary folder, and
    // the setup hook points every folder the chip writer uses at that same folder.
    void SetUp() override
    {
        OutputFixture::SetUp();
        // The raw pointer is taken before ownership moves into Prompts::Install, and the fixture
        // uses it for the rest of the test.
        auto p = std::make_unique<WatchedPrompts>();
        prompts = p.get();
        previous = Prompts::Install(std::move(p));
        MakeGroup(1, 0, {1, 2, 3});
        AddSegment(1, {{200, 10, 0}, {0, 0, 0}, {90, 90, 90}});
        MakeGroup(2, 1, {1, 2});
        AddFlat(2, 4, 0x123456);
        for (int i = 0; i < 6; ++i)
            Put(dir.filePath(TimingTableName(i)), QByteArray(kTimingTableSizes[static_cast<size_t>(i)], 'T'));
        // The lambda captures this, so TearDown must clear the hook before the fixture goes, or a
        // later window would call into a destroyed fixture.
        FrmWriteCode::SetupHook = [this] {
            ChipWriterSetup s;
            s.ExchangeFolder = dir.path();
            s.Programmer = QStringLiteral(LQ_PROGRAMER_PATH);
            s.TimingFolders = {dir.path()};
            s.KeepFolder = dir.filePath(QStringLiteral("kept"));
            s.PollMs = 20;
            return s;
        };
    }
    // Undoes SetUp in reverse order: the hook first, then the prior prompts, then the fixture.
    void TearDown() override
    {
        FrmWriteCode::SetupHook = nullptr;
        Prompts::Install(std::move(previous));
        OutputFixture::TearDown();
    }

    std::unique_ptr<FrmWriteCode> Open() { return std::make_unique<FrmWriteCode>(); }

    // Top-level items are groups in order, so group g is item g-1. Controller(w, 2) reads
    // topLevelItem(1)->child(0).
    static QTreeWidgetItem* Controller(FrmWriteCode& w, int32_t group, int32_t child = 0)
    {
        return w.TreeZu().topLevelItem(group - 1)->child(child);
    }
    // setCurrentIndex alone does not emit activated, which Qt sends only on a user pick. The
    // signal is emitted by hand so the window's handler runs as it would for a click.
    static void Choose(QComboBox& box, int index)
    {
        box.setCurrentIndex(index);
        emit box.activated(index);
    }
    // Goes through the line edit and Return as a user would, so the combo must be editable at that
    // point.
    static void Type(QComboBox& box, const QString& text)
    {
        box.setEditText(text);
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    }
    // Controllers is indexed by the controller's number, not from zero: Ways(1) reads
    // Controllers[1].
    static int32_t Ways(int32_t i) { return WriteCode().Model.Controllers[static_cast<size_t>(i)].Ways; }
    // Returns an empty string when no message has been shown yet.
    QString LastMessage() const { return prompts->Messages().isEmpty() ? QString() : prompts->Messages().last(); }

    QTemporaryDir dir;
    WatchedPrompts* prompts = nullptr;
    std::unique_ptr<Prompts> previous;
};

TEST_F(FrmWriteCodeTest, OpensWithTheTreeAndShowsAControllersWays)
{
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("写入控制器芯片程序"));
    EXPECT_EQ(w->LabTree().text(), QStringLiteral("每组控制器连接列表(共2台控制器)"));
    ASSERT_EQ(w->TreeZu().topLevelItemCount(), 2);
    EXPECT_EQ(w->TreeZu().topLevelItem(0)->text(0), QStringLiteral("<第1组><独立>"));
    EXPECT_EQ(w->TreeZu().topLevelItem(1)->text(0), QStringLiteral("<第2组><独立>"));
    EXPECT_TRUE(Controller(*w, 1)->text(0).startsWith(QStringLiteral("第01号控制器(18路)1Mb芯片(")));
    EXPECT_TRUE(Controller(*w, 2)->text(0).startsWith(QStringLiteral("第02号控制器(18路)1Mb芯片(")));
    EXPECT_EQ(w->CmbDefConCount().currentText(), QStringLiteral("18 路"));
    EXPECT_EQ(w->CmbCPUversion().currentText(), QStringLiteral("Version1.1"));
    EXPECT_FALSE(w->CmbCPUversion().isEditable());
    EXPECT_FALSE(w->CmbConCount().isEnabled());
    EXPECT_FALSE(w->CmbMultiAdd().isEnabled());
    EXPECT_EQ(w->ListContrl().topLevelItemCount(), 0);

    // Group 2 is full-colour with lamps 1 and 2, which uses 3 ways per lamp, so ways 1 to 6 are
    // taken (row 0 is lamp 1's red, row 5 lamp 2's blue) and rows 6 to 17 are free.
    w->NodeClick(Controller(*w, 2), Qt::LeftButton);
    EXPECT_EQ(w->FrameCon().title(), QStringLiteral("第2号控制器设置"));
    EXPECT_EQ(w->CmbConCount().currentText(), QStringLiteral("18路控制器"));
    EXPECT_TRUE(w->CmbConCount().isEnabled());
    EXPECT_EQ(w->mnuOneWriteCode().text(), QStringLiteral("写2号控制器芯片"));
    ASSERT_EQ(w->ListContrl().topLevelItemCount(), 18);
    const QTreeWidgetItem* way1 = w->ListContrl().topLevelItem(0);
    EXPECT_EQ((QStringList{way1->text(0), way1->text(1), way1->text(2), way1->text(3), way1->text(4)}),
              (QStringList{QStringLiteral("第1路"), QStringLiteral("2组"), QStringLiteral("1号"), QString(),
                           QStringLiteral("红管")}));
    EXPECT_EQ(w->ListContrl().topLevelItem(5)->text(4), QStringLiteral("蓝管"));
    EXPECT_EQ(w->ListContrl().topLevelItem(6)->text(1), QStringLiteral("空闲"));

    // A group's popup shows its options checked; sharing both groups puts
    // them on one controller.
    std::vector<QMenu*> shown;
    // The hook receives the menu instead of the popup opening, so the test can check which menu
    // would show without blocking.
    FrmWriteCode::PopupHook = [&](QMenu* m) { shown.push_back(m); };
    w->NodeClick(w->TreeZu().topLevelItem(0), Qt::RightButton);
    ASSERT_EQ(shown, std::vector<QMenu*>{&w->mnuPopB()});
    EXPECT_TRUE(w->mnuIsShare(0).isChecked());
    EXPECT_TRUE(w->mnuXadd(1).isChecked());
    EXPECT_EQ(w->FrameCon().title(), QStringLiteral("第2号控制器设置"));
    // These triggers share both groups and put two tubes on one way for group 2. The tree then
    // counts a single controller, and group 2's controller takes number 01.
    w->mnuIsShare(1).trigger();
    w->NodeClick(w->TreeZu().topLevelItem(1), Qt::RightButton);
    w->mnuIsShare(1).trigger();
    w->NodeClick(w->TreeZu().topLevelItem(1), Qt::RightButton);
    w->mnuXadd(2).trigger();
    FrmWriteCode::PopupHook = nullptr;
    EXPECT_EQ(w->LabTree().text(), QStringLiteral("每组控制器连接列表(共1台控制器)"));
    EXPECT_EQ(w->TreeZu().topLevelItem(1)->text(0), QStringLiteral("<第2组><共享><二管并一路>"));
    EXPECT_TRUE(Controller(*w, 2)->text(0).startsWith(QStringLiteral("第01号控制器(18路)")));
}

TEST_F(FrmWriteCodeTest, WaysOfOneAndOfAllControllersAndCancelChangesNothing)
{
    auto w = Open();
    w->NodeClick(Controller(*w, 1), Qt::LeftButton);
    Choose(w->CmbConCount(), 0);  // " 6 路全彩"
    EXPECT_EQ(Ways(1), 6);
    EXPECT_TRUE(Controller(*w, 1)->text(0).startsWith(QStringLiteral("第01号控制器(6路)")));
    EXPECT_FALSE(w->CmbConCount().isEnabled());  // the rebuild cleared the selection

    // The Cancel answer is used by the confirmation that picking a default for all controllers
    // raises. Nothing changes, and the default combo reverts to 18.
    prompts->messageAnswers = {Prompts::Cancel};
    Choose(w->CmbDefConCount(), 1);  // "12 路全彩"
    EXPECT_EQ(LastMessage(), QStringLiteral("确定将所有控制器设置为12路吗?"));
    EXPECT_EQ(Ways(1), 6);
    EXPECT_EQ(Ways(2), 18);
    EXPECT_EQ(WriteCode().Model.DefaultWays, 18);
    EXPECT_EQ(w->CmbDefConCount().currentText(), QStringLiteral("18 路"));

    // " 8 路普通" for one controller asks for all of them; Cancel leaves the
    // controller, the version and the encoding as they were.
    w->NodeClick(Controller(*w, 2), Qt::LeftButton);
    prompts->messageAnswers = {Prompts::Cancel};
    // Index 5 is the 8-way ordinary choice. The question asks about all controllers, not just the
    // selected one.
    Choose(w->CmbConCount(), 5);
    EXPECT_EQ(LastMessage(), QStringLiteral("确定将所有控制器设置为8路吗?"));
    EXPECT_EQ(Ways(2), 18);
    EXPECT_EQ(w->CmbConCount().currentText(), QStringLiteral("18路控制器"));
    EXPECT_EQ(w->CmbCPUversion().currentText(), QStringLiteral("Version1.1"));
    EXPECT_EQ(WriteCode().EncodingOf(2), ChipEncoding::Version11);

    // With Ok, both controllers become 8-way, and the version combo switches to the ordinary
    // controller with the ordinary encoding.
    prompts->messageAnswers = {Prompts::Ok};
    Choose(w->CmbConCount(), 5);
    EXPECT_EQ(Ways(1), 8);
    EXPECT_EQ(Ways(2), 8);
    EXPECT_EQ(w->CmbCPUversion().currentText(), QStringLiteral("普通控制器"));
    EXPECT_EQ(WriteCode().EncodingOf(1), ChipEncoding::Ordinary);

    // Setting a 12-way default for all also brings the encoding back to Version1.1.
    prompts->messageAnswers = {Prompts::Ok};
    Choose(w->CmbDefConCount(), 1);
    EXPECT_EQ(WriteCode().Model.DefaultWays, 12);
    EXPECT_EQ(Ways(1), 12);
    EXPECT_EQ(WriteCode().EncodingOf(1), ChipEncoding::Version11);
    EXPECT_EQ(w->CmbCPUversion().currentText(), QStringLiteral("Version1.1"));

    // Settings survive a reopening, the version does not; ClsData empties
    // the controllers and keeps the default ways.
    w->NodeClick(Controller(*w, 1), Qt::LeftButton);
    // Index 2 of the multiplier gives controller 1 the label 12*3 ways, which survives the
    // reopening below.
    Choose(w->CmbMultiAdd(), 2);
    EXPECT_TRUE(Controller(*w, 1)->text(0).startsWith(QStringLiteral("第01号控制器(12*3路)")));
    // Index 0 of the version combo sets Version10 for this window only; a reopened window starts
    // at Version1.1 again.
    Choose(w->CmbCPUversion(), 0);
    EXPECT_EQ(WriteCode().Tables.Encoding, ChipEncoding::Version10);
    w.reset();
    w = Open();
    EXPECT_EQ(w->CmbCPUversion().currentText(), QStringLiteral("Version1.1"));
    EXPECT_EQ(WriteCode().Tables.Encoding, ChipEncoding::Version11);
    EXPECT_TRUE(Controller(*w, 1)->text(0).startsWith(QStringLiteral("第01号控制器(12*3路)")));
    w.reset();
    // Called with no window open. It empties the controllers but keeps the default ways, so the
    // next window rebuilds both at 12 ways.
    FrmWriteCode::ClsData();
    EXPECT_EQ(WriteCode().Model.ControllerCount, 0);
    w = Open();
    EXPECT_TRUE(Controller(*w, 1)->text(0).startsWith(QStringLiteral("第01号控制器(12路)")));
    EXPECT_EQ(w->CmbDefConCount().currentText(), QStringLiteral("12 路"));
}

TEST_F(FrmWriteCodeTest, TypedWaysAreBoundedAndAnEightStaysWithItsController)
{
    auto w = Open();
    w->show();
    w->NodeClick(Controller(*w, 1), Qt::LeftButton);
    // Each value falls outside 1 to 30: zero, just above the range, large, one past the largest
    // int32, non-numeric and negative. Each one must give the same message and leave the ways and
    // the shown text at 18.
    for (const char* typed : {"0", "31", "100000", "2147483648", "abc", "-3"}) {
        SCOPED_TRACE(typed);
        Type(w->CmbConCount(), QString::fromLatin1(typed));
        EXPECT_EQ(LastMessage(), QStringLiteral("控制器路数应为1到30之间的数!"));
        EXPECT_EQ(Ways(1), 18);
        EXPECT_EQ(w->CmbConCount().currentText(), QStringLiteral("18路控制器"));
    }
    Type(w->CmbConCount(), QStringLiteral("7"));
    EXPECT_EQ(Ways(1), 7);

    // A typed 8 makes this one controller ordinary: it alone is written in
    // the ordinary encoding, the full-colour one keeps Version1.1.
    w->NodeClick(Controller(*w, 1), Qt::LeftButton);
    // A typed 8 raises no confirmation, unlike picking 8 from the list, so the message count must
    // not grow.
    const qsizetype before = prompts->Messages().size();
    Type(w->CmbConCount(), QStringLiteral("8"));
    EXPECT_EQ(prompts->Messages().size(), before);
    EXPECT_EQ(Ways(1), 8);
    EXPECT_EQ(Ways(2), 18);
    EXPECT_EQ(w->CmbCPUversion().currentText(), QStringLiteral("Version1.1"));
    EXPECT_EQ(WriteCode().EncodingOf(1), ChipEncoding::Ordinary);
    EXPECT_EQ(WriteCode().EncodingOf(2), ChipEncoding::Version11);
    // The ordinary encoding's stream for group 1, lamp 1 holds kOrdinaryFrames entries.
    const ChannelTables ordinary = WriteCode().TablesFor(1);
    EXPECT_EQ(ordinary.Encoding, ChipEncoding::Ordinary);
    EXPECT_EQ(ordinary.StreamOf(1, 1, 0)->size(), static_cast<size_t>(kOrdinaryFrames));
}

TEST_F(FrmWriteCodeTest, PortFileRoundTrip)
{
    const QString port = PortFilePath(dir.path());
    struct Case {
        QByteArray stored;
        int item;
        char written;
    };
    // A stored byte n selects item n-1 and is written back unchanged. A missing file, a 0 or an
    // out-of-range 7 falls back to item 0 and writes 1; a stored 2 selects item 1.
    for (const Case& c : {Case{QByteArray(), 0, 1}, Case{QByteArray(1, 0), 0, 1}, Case{QByteArray(1, 2), 1, 2},
                          Case{QByteArray(1, 7), 0, 1}}) {
        SCOPED_TRACE(c.stored.toHex().toStdString());
        QFile::remove(port);
        // A null QByteArray marks the case with no file; QByteArray(1, 0) is a real one-byte file
        // holding zero.
        if (!c.stored.isNull())
            Put(port, c.stored);
        auto w = Open();
        EXPECT_EQ(w->CmbComNo().currentIndex(), c.item);
        EXPECT_EQ(ReadAll(port), QByteArray(1, c.written));
    }
    auto w = Open();
    // Picking item 1 writes byte 2, the same mapping as reading.
    Choose(w->CmbComNo(), 1);
    EXPECT_EQ(ReadAll(port), QByteArray(1, 2));
}

TEST_F(FrmWriteCodeTest, WriteAllInOrderThroughTheBridge)
{
    QSettings ini(dir.filePath(QStringLiteral("Programer.ini")), QSettings::IniFormat);
    // Writes the simulator's answer into Programer.ini, which the bridge program reads. Answer 0
    // lets a write succeed and answer 1 makes it fail, as the test's messages show.
    const auto answer = [&](int a) {
        ini.setValue(QStringLiteral("Programer/SimulateAnswer"), a);
        ini.setValue(QStringLiteral("Programer/SimulateDelayMs"), 50);
        ini.sync();
    };
    answer(0);
    // The second controller's chip goes in: the programmer will fail it.
    prompts->onMessage = [&](const QString& text) {
        if (text.startsWith(QStringLiteral("请将2号")))
            answer(1);
    };
    auto w = Open();
    w->show();
    QTest::mouseClick(&w->CmdWriteAll(), Qt::LeftButton);
    // The click starts the write at once: the window is busy, its controls are disabled, and
    // closing is refused with a wait message.
    EXPECT_TRUE(w->Busy());
    EXPECT_FALSE(w->CmdWriteAll().isEnabled());
    EXPECT_FALSE(w->TreeZu().isEnabled());
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(LastMessage(), QStringLiteral("编程器正在写入芯片,请等待写入结束!"));

    // The wait is bounded by kHangMs so that a stuck bridge fails the test instead of hanging it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts->Messages().contains(QStringLiteral("2号控制器写入失败!")); },
                                kHangMs));
    QStringList expected{QStringLiteral("请将1号控制器芯片(W29C011A)插入编程器。"),
                         QStringLiteral("编程器正在写入芯片,请等待写入结束!"),
                         QStringLiteral("1号控制器已成功写入!"),
                         QStringLiteral("请将2号控制器芯片(W29C011A)插入编程器。"),
                         QStringLiteral("2号控制器写入失败!")};
    EXPECT_EQ(prompts->Messages(), expected);
    EXPECT_FALSE(w->Busy());
    EXPECT_TRUE(w->CmdWriteAll().isEnabled());
    EXPECT_TRUE(WriteCode().Model.Controllers[1].Written);
    EXPECT_FALSE(WriteCode().Model.Controllers[2].Written);
    // QIcon has no equality, so icons are compared as their 16-pixel images.
    const auto picture = [](const QIcon& i) { return i.pixmap(16).toImage(); };
    EXPECT_EQ(picture(Controller(*w, 1)->icon(0)), picture(ChipTreeIcon(kImageWritten)));
    EXPECT_EQ(picture(Controller(*w, 2)->icon(0)), picture(ChipTreeIcon(kImageNotWritten)));
    EXPECT_EQ(w->LabTree().text(), QStringLiteral("每组控制器连接列表(共2台控制器)"));

    // Both images are kept under their controllers' names.
    const QString kept = dir.filePath(QStringLiteral("kept"));
    // Controller 2's kept image matches the data.bin left in the exchange folder, because its chip
    // was the last one sent.
    EXPECT_EQ(ReadAll(kept + QStringLiteral("/2号控制器.bin")), ReadAll(dir.filePath(QStringLiteral("data.bin"))));
    EXPECT_FALSE(ReadAll(kept + QStringLiteral("/1号控制器.bin")).isEmpty());

    // A written chip is written again only on Yes.
    prompts->messageAnswers = {Prompts::No};
    w->NodeClick(Controller(*w, 1), Qt::LeftButton);
    w->mnuOneWriteCode().trigger();
    EXPECT_EQ(LastMessage(), QStringLiteral("1号控制器芯片曾经写入,是否重新写入?"));
    EXPECT_FALSE(w->Busy());
    w->close();
    EXPECT_FALSE(w->isVisible());
}

TEST(WriteCodeData, ChipFolderName)
{
    const QDate day(2026, 12, 14);
    // The folder name is the project file's base name without its extension; with no project name,
    // it is the given day as year-month-day.
    EXPECT_EQ(WriteCodeData::ChipFolderName(QStringLiteral("店招.ZLQ"), day), QStringLiteral("店招_控制器芯片文件夹"));
    EXPECT_EQ(WriteCodeData::ChipFolderName(QString(), day), QStringLiteral("2026-12-14_控制器芯片文件夹"));
}

}  // namespace
