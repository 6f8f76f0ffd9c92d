// Writing a chip through the programmer exchange: the files handed over, the
// answers read from result.bin (success, failure, an empty file, no answer
// in time), the questions, the refusals that touch no file, one run at a
// time, and a whole exchange with the bridge program in its simulator mode.
#include <gtest/gtest.h>

#include "TestFiles.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "OutputFixture.h"
#include "foundation/ScriptedPrompts.h"
#include "output/ChannelStreams.h"
#include "output/ChipImage.h"
#include "output/ChipWriter.h"
#include "output/ControllerAssignment.h"
#include "output/ProgramerBridge.h"
#include "output/ProgrammerPort.h"
#include "player/PlayerClock.h"
#include "player/QtPlayerClock.h"

#include "HangLimit.h"
#include "ManualClock.h"

namespace {



class ChipWriterTest : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        // One type 0 group with lamps 1..3 and a single two-frame segment, so the controller's
        // image has three streams of two frames.
        MakeGroup(1, 0, {1, 2, 3});
        AddSegment(1, {{200, 10}, {0, 0}, {90, 90}});
        Rebuild(ChipEncoding::Version11);
        setup.ExchangeFolder = exchange.path();
        setup.TimingFolders = {tablesDir.path()};
        for (int i = 0; i < 6; ++i)
            Put(tablesDir.filePath(TimingTableName(i)), QByteArray(kTimingTableSizes[static_cast<size_t>(i)], 'T'));
        setup.Programmer = tablesDir.filePath(QStringLiteral("Programer"));
        // A stub script with owner execute permission lets the bridge be found. StartProgram below
        // takes the place of the actual start, so the script never runs.
        Put(setup.Programmer, "#!/bin/sh\n");
        QFile::setPermissions(setup.Programmer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // It records the program and folder, and notes whether an earlier result file was still
        // there at the start. It writes the scripted answer at once, so the first poll can read
        // it. Returning true reports the start as made.
        writer.StartProgram = [this](const QString& program, const QString& folder) {
            started.push_back({program, folder});
            resultSeenAtStart = QFileInfo::exists(ChipWriter::ResultFile(folder));
            if (answer)
                Put(ChipWriter::ResultFile(folder), *answer);
            return true;
        };
        // Collects (controller index, written) pairs, one per finished run.
        writer.Finished = [this](int32_t index, bool written) { finished.push_back({index, written}); };
    }
    // Rebuilds the streams in encoding e and refreshes the controller tree from them, so Write
    // always sees a model and tables built together.
    void Rebuild(ChipEncoding e)
    {
        tables = BuildChannelStreams(MainData(), e);
        model.RefreshControllerTree(MainData(), tables);
    }
    ChipWriter::Outcome Write(int32_t index = 1)
    {
        return writer.WriteControllerChip(index, MainData(), tables, setup);
    }
    QString Data() const { return ChipWriter::DataFile(exchange.path()); }
    QString Config() const { return ChipWriter::ConfigFile(exchange.path()); }
    QString Result() const { return ChipWriter::ResultFile(exchange.path()); }
    // The refusal shows one warning, starts nothing and touches no file.
    void ExpectRefused(const QString& text)
    {
        // A result file and a Written flag set beforehand let the checks below show that a refusal
        // removes neither.
        Put(Result(), QByteArray(1, 0));
        model.Controllers[1].Written = true;
        EXPECT_EQ(Write(), ChipWriter::Outcome::Stopped);
        ASSERT_EQ(prompts->Messages(), QStringList{text});
        EXPECT_EQ(prompts->calls[0].icon, Prompts::Icon::Warning);
        EXPECT_TRUE(started.empty());
        EXPECT_FALSE(QFileInfo::exists(Data()));
        EXPECT_FALSE(QFileInfo::exists(Config()));
        EXPECT_TRUE(QFileInfo::exists(Result()));
        EXPECT_TRUE(model.Controllers[1].Written);
        EXPECT_FALSE(writer.Busy());
    }

    ScriptedPromptsGuard prompts;
    QTemporaryDir exchange, tablesDir;
    ManualClock clock;
    ControllerAssignment model;
    ChannelTables tables;
    // It is declared after model and clock, which it is built with, because members are
    // constructed in declaration order.
    ChipWriter writer{model, clock};
    ChipWriterSetup setup;
    std::optional<QByteArray> answer;
    std::vector<std::pair<QString, QString>> started;
    std::vector<std::pair<int32_t, bool>> finished;
    // It starts true, so the success test's EXPECT_FALSE holds only if StartProgram ran and found
    // no result file.
    bool resultSeenAtStart = true;
};

TEST_F(ChipWriterTest, SuccessHandsOverImageAndConfigAndReportsWritten)
{
    // The writer must remove this earlier answer before the start, which resultSeenAtStart
    // confirms below. Otherwise the first poll would read it.
    Put(Result(), QByteArray(1, 1));  // an old answer
    answer = QByteArray(1, 0);
    EXPECT_EQ(Write(), ChipWriter::Outcome::Started);
    EXPECT_FALSE(resultSeenAtStart);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].second, exchange.path());
    // The image worked out by hand. Header: length 256 + 3 x 16 = 304, 2
    // frames (big-endian), 1, 18 ways, 16, rate (1 + 1) x 2 = 4, 16, 60..A0;
    // ways 1..3 start at 256, 272 and 288 (16, 17 and 18 sixteens); the six
    // timing tables ('T', 144 bytes) from 96. Then each lamp's Version1.1
    // stream, padded to 16: lamp 1 (200, 10) is C8 0A, lamp 2 (0, 0) the value
    // 0 with the count flag and count 1, lamp 3 (90, 90) 5A the same way;
    // each ends 01 00 01 00. One byte 0 closes the file.
    QByteArray image("\x30\x01\x00\x00\x00\x02\x01\x12\x10\x04\x10\x60\x70\x80\x90\xA0", 16);
    image += QByteArray("\x00\x10\x00\x11\x00\x12", 6) + QByteArray(96 - 22, '\0');
    image += QByteArray(144, 'T') + QByteArray(256 - 240, '\0');
    for (const char* run : {"\xC8\x0A", "\x01\x01", "\x5B\x01"})
        image += QByteArray(run, 2) + QByteArray("\x01\x00\x01\x00", 4) + QByteArray(10, '\0');
    image += '\0';
    EXPECT_EQ(ReadAll(Data()), image);
    // COM1 and the 1 Mbit chip code, the same bytes as ProgrammerConfig(1, kChipCode1Mbit).
    EXPECT_EQ(ReadAll(Config()), QByteArray("\x01\x03\x01", 3));
    EXPECT_TRUE(writer.Busy());
    // One Step runs the first poll at 500 ms. The answer written at the start is read then, so
    // this single check ends the run.
    EXPECT_EQ(clock.Step(), true);
    EXPECT_EQ(clock.now, 500);
    EXPECT_FALSE(writer.Busy());
    EXPECT_TRUE(model.Controllers[1].Written);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], (std::pair<int32_t, bool>{1, true}));
    EXPECT_EQ(prompts->Messages(), (QStringList{QStringLiteral("请将1号控制器芯片(W29C011A)插入编程器。"),
                                                QStringLiteral("1号控制器已成功写入!")}));
    EXPECT_EQ(prompts->calls.back().title, kTitle2003());
    EXPECT_EQ(prompts->calls.back().icon, Prompts::Icon::None);
    // Once an answer is read, no further poll stays queued.
    EXPECT_FALSE(clock.Pending());
}

TEST_F(ChipWriterTest, NonZeroAnswerIsAFailure)
{
    model.Controllers[1].Written = true;
    // A controller already written first asks whether to write again. Yes answers that, and Ok
    // answers the prompt to insert the chip.
    prompts->messageAnswers = {Prompts::Yes, Prompts::Ok};
    answer = QByteArray("\x01", 1);
    ASSERT_EQ(Write(), ChipWriter::Outcome::Started);
    clock.Step();
    // The non-zero answer clears the Written flag set before the run.
    EXPECT_FALSE(model.Controllers[1].Written);
    EXPECT_EQ(prompts->Messages(), (QStringList{QStringLiteral("1号控制器芯片曾经写入,是否重新写入?"),
                                                QStringLiteral("请将1号控制器芯片(W29C011A)插入编程器。"),
                                                QStringLiteral("1号控制器写入失败!")}));
}

TEST_F(ChipWriterTest, EmptyResultIsNoAnswerYet)
{
    // An empty result.bin counts as no answer yet, so each Step here runs another poll and the run
    // stays busy.
    answer = QByteArray();
    ASSERT_EQ(Write(), ChipWriter::Outcome::Started);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(clock.Step());
    EXPECT_TRUE(writer.Busy());
    // A real answer arriving later is picked up by the next poll.
    Put(Result(), QByteArray(1, 0));
    clock.Step();
    EXPECT_FALSE(writer.Busy());
    EXPECT_TRUE(model.Controllers[1].Written);
}

TEST_F(ChipWriterTest, NoAnswerBy1001ChecksIsAFailure)
{
    model.Controllers[1].Written = true;
    prompts->messageAnswers = {Prompts::Yes, Prompts::Ok};
    ASSERT_EQ(Write(), ChipWriter::Outcome::Started);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(clock.Step());
    EXPECT_TRUE(writer.Busy());
    // The 1001st poll, at 1001 × 500 = 500500 ms, ends the run as a failure and leaves no poll
    // queued.
    EXPECT_TRUE(clock.Step());
    EXPECT_FALSE(clock.Pending());
    EXPECT_FALSE(writer.Busy());
    EXPECT_FALSE(model.Controllers[1].Written);
    EXPECT_EQ(clock.now, 1001 * 500);
    EXPECT_EQ(prompts->Messages().last(),
              QStringLiteral("1号控制器写入失败!\nno answer from the programmer in 500 s"));
}

TEST_F(ChipWriterTest, OneRunAtATime)
{
    ASSERT_EQ(Write(), ChipWriter::Outcome::Started);
    const QByteArray data = ReadAll(Data());
    // Overwriting the data file lets the check below show that the second call leaves the running
    // exchange's file alone.
    Put(Data(), "running");
    EXPECT_EQ(Write(), ChipWriter::Outcome::Stopped);
    EXPECT_EQ(ReadAll(Data()), QByteArray("running"));
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(prompts->Messages().last(), QStringLiteral("编程器正在写入1号控制器芯片,请等待写入结束!"));
    EXPECT_FALSE(data.isEmpty());
}

TEST_F(ChipWriterTest, NoAndCancelStopSilently)
{
    model.Controllers[1].Written = true;
    prompts->messageAnswers = {Prompts::No};
    // No to the rewrite question stops the write before anything is handed over.
    EXPECT_EQ(Write(), ChipWriter::Outcome::Stopped);
    // Yes and then Cancel at the insert prompt also stops it, with nothing started and Written
    // kept.
    prompts->messageAnswers = {Prompts::Yes, Prompts::Cancel};
    EXPECT_EQ(Write(), ChipWriter::Outcome::Stopped);
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(QFileInfo::exists(Data()));
    EXPECT_TRUE(model.Controllers[1].Written);
}

TEST_F(ChipWriterTest, TwoMbitChipOnCom2)
{
    // ChipClass 1 selects the 2 Mbit chip code 4 in the configuration and the other chip's name in
    // the prompt.
    model.Controllers[1].ChipClass = 1;
    setup.Port = 2;
    ASSERT_EQ(Write(), ChipWriter::Outcome::Started);
    EXPECT_EQ(ReadAll(Config()), QByteArray("\x02\x04\x01", 3));
    EXPECT_EQ(prompts->Messages().first(), QStringLiteral("请将1号控制器芯片(W29C020)插入编程器。"));
}

TEST_F(ChipWriterTest, OrdinaryControllerGetsThe8192ByteImage)
{
    model.Controllers[1].Ways = kOrdinaryWays;
    // kOrdinaryWays with Ordinary streams selects the 8192-byte permuted image instead of the
    // header-and-blocks layout.
    Rebuild(ChipEncoding::Ordinary);
    ASSERT_EQ(Write(), ChipWriter::Outcome::Started);
    const QByteArray img = ReadAll(Data());
    ASSERT_EQ(img.size(), 8192);
    // Way 1 lit in frame 1 (200), dark in frame 2 (10); way 3 dark (90).
    EXPECT_EQ(static_cast<uint8_t>(img[0]), 1);
    // Frame 2 sits at OrdinaryChipAddress(1) = 4096, where way 1's bit is clear.
    EXPECT_EQ(static_cast<uint8_t>(img[OrdinaryChipAddress(1)]), 0);
    EXPECT_EQ(ReadAll(Config()), QByteArray("\x01\x03\x01", 3));
}

TEST_F(ChipWriterTest, CapacityRefusal)
{
    // ChipClass 5 is the over-the-limit class, as a failed size estimate sets it.
    model.Controllers[1].ChipClass = 5;
    ExpectRefused(QStringLiteral("芯片容量超限,请减少动画帧数!"));
}

TEST_F(ChipWriterTest, StreamsOfTheWrongVersionAreRefused)
{
    // The controller keeps its 18 ways while the streams are rebuilt as Ordinary, and that pairing
    // is refused.
    Rebuild(ChipEncoding::Ordinary);
    ExpectRefused(QStringLiteral("全彩控制器不能使用\"普通控制器\"版本的数据,请重新选择控制器版本!"));
}

TEST_F(ChipWriterTest, EightWaysWithVersion1xAreRefused)
{
    model.Controllers[1].Ways = kOrdinaryWays;
    // Eight ways need Ordinary streams, so Version10 streams are refused.
    Rebuild(ChipEncoding::Version10);
    ExpectRefused(QStringLiteral("8路普通控制器只能使用\"普通控制器\"版本的数据,请重新选择控制器版本!"));
}

TEST_F(ChipWriterTest, FramesBeyondTheHeaderAreRefused)
{
    // The header's frame count holds at most 65535, and the refusal names both numbers.
    MainData().TotalZhen = 70000;
    ExpectRefused(QStringLiteral("动画总帧数为70000帧,超过芯片的上限65535帧,请减少动画帧数!"));
}

TEST_F(ChipWriterTest, ShortTimingTableIsRefused)
{
    // A timing table cut below its size counts as missing, and the refusal names that file.
    QFile::resize(tablesDir.filePath(QStringLiteral("Times4.bin")), 10);
    ExpectRefused(QStringLiteral("缺少芯片时序表文件Times4.bin,无法写入芯片!"));
}

TEST_F(ChipWriterTest, MissingBridgeIsRefused)
{
    setup.Programmer = exchange.filePath(QStringLiteral("none"));
    ExpectRefused(QStringLiteral("找不到编程器程序Programer,无法写入芯片!"));
}

TEST(ProgrammerPort, MissingOrUnknownBytesReadAsCom1)
{
    QTemporaryDir dir;
    EXPECT_EQ(ReadProgrammerPort(dir.path()), 1);
    ASSERT_TRUE(WriteProgrammerPort(dir.path(), 2));
    EXPECT_EQ(ReadProgrammerPort(dir.path()), 2);
    // 0 and 7 are written, but each reads back as 1.
    for (uint8_t b : {0, 7}) {
        ASSERT_TRUE(WriteProgrammerPort(dir.path(), b));
        EXPECT_EQ(ReadProgrammerPort(dir.path()), 1);
    }
}

TEST(ProgramerBridge, ChecksConfigAndImage)
{
    // Header length 272 (0x0110, low byte first) is 256 plus one 16-byte block, so the file is 272
    // + 1 bytes.
    QByteArray image(257 + 16, '\0');
    image[0] = static_cast<char>(0x10);
    image[1] = 1;  // 272
    image[6] = 1;
    image[7] = 18;
    image[8] = 16;
    image[10] = 16;
    image[11] = 0x60;
    const QByteArray com1 = ProgrammerConfig(1, kChipCode1Mbit);
    // An empty string from CheckExchange means the image and configuration are accepted.
    EXPECT_EQ(CheckExchange(image, com1), QString());
    // An all-zero buffer of 8192 bytes passes as an ordinary image with the 1 Mbit code, but not
    // with the 2 Mbit code.
    EXPECT_EQ(CheckExchange(QByteArray(8192, '\0'), com1), QString());
    EXPECT_NE(CheckExchange(QByteArray(8192, '\0'), ProgrammerConfig(1, kChipCode2Mbit)), QString());
    EXPECT_NE(CheckExchange(image, ProgrammerConfig(3, kChipCode1Mbit)), QString());
    EXPECT_NE(CheckExchange(image, ProgrammerConfig(1, 5)), QString());
    EXPECT_NE(CheckExchange(image, com1.left(2)), QString());
    // 257 bytes no longer match the 272 + 1 bytes the header states.
    EXPECT_NE(CheckExchange(image.left(257), com1), QString());
    EXPECT_NE(CheckExchange(QByteArray(), com1), QString());
    QByteArray badLength = image;
    // A length field of 0 is refused even though the rest of the header is unchanged.
    badLength[0] = 0;
    EXPECT_NE(CheckExchange(badLength, com1), QString());
    EXPECT_NE(CheckExchange(QByteArray(128 * 1024 + 17, '\0'), com1), QString());
}

// The whole exchange on the real clock with the bridge program answering
// as its simulator.
class BridgeExchangeTest : public ChipWriterTest {
protected:
    void SetUp() override
    {
        ChipWriterTest::SetUp();
        // The built bridge program takes the place of the stub, and polls every 10 ms keep runs
        // short on the real clock.
        setup.Programmer = QStringLiteral(LQ_PROGRAMER_PATH);
        setup.PollMs = 10;
        // realWriter needs its own Finished hook, since the base fixture set the hook only on
        // writer.
        realWriter.Finished = [this](int32_t index, bool written) { finished.push_back({index, written}); };
    }
    void Simulate(int answer)
    {
        // The bridge reads these settings from Programer.ini in the exchange folder. The tests
        // below show it writes SimulateAnswer as its answer byte.
        QSettings ini(exchange.filePath(QStringLiteral("Programer.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Programer/SimulateAnswer"), answer);
        ini.setValue(QStringLiteral("Programer/SimulateDelayMs"), 50);
    }
    bool RunToEnd()
    {
        if (realWriter.WriteControllerChip(1, MainData(), tables, setup) != ChipWriter::Outcome::Started)
            return false;
        // qWaitFor keeps the event loop running so the real clock's polls can fire, and gives up
        // after kHangMs.
        return QTest::qWaitFor([this] { return !finished.empty(); }, kHangMs);
    }

    QtPlayerClock realClock;
    ChipWriter realWriter{model, realClock};
};

TEST_F(BridgeExchangeTest, SimulatedSuccessAndFailure)
{
    Simulate(0);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(finished.back(), (std::pair<int32_t, bool>{1, true}));
    EXPECT_EQ(ReadAll(Result()), QByteArray(1, 0));

    finished.clear();
    Simulate(3);
    // The first run set Written, so the second asks about rewriting before the insert prompt.
    prompts->messageAnswers = {Prompts::Yes, Prompts::Ok};
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(finished.back(), (std::pair<int32_t, bool>{1, false}));
    EXPECT_EQ(ReadAll(Result()), QByteArray(1, 3));
}

// A failed write says why under the failure message: no command set, or the
// command's exit code.
TEST_F(BridgeExchangeTest, ConfiguredCommandDecidesByItsExitCodeAndAFailureSaysWhy)
{
    const QString ini = exchange.filePath(QStringLiteral("Programer.ini"));
    struct Case {
        const char* command;  // none: no Programer.ini
        bool written;
        QString why;
    };
    const Case cases[] = {
        {nullptr, false, QStringLiteral("no programming command in %1 ([Programer] Command=...)").arg(ini)},
        {"test -s {data}", true, {}},
        {"test -d {data}", false, QStringLiteral("test failed (exit code 1)")},
        {"lq-no-such-programmer {data}", false, QStringLiteral("cannot start lq-no-such-programmer")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command ? c.command : "no settings");
        // Removing the settings for each case keeps one case's command from carrying over to the
        // next.
        QFile::remove(ini);
        if (c.command) {
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Programer/Command"), QString::fromUtf8(c.command));
        }
        finished.clear();
        // Clearing Written leaves only two prompts per run: insert the chip, then the outcome.
        model.Controllers[1].Written = false;
        const qsizetype before = prompts->Messages().size();
        prompts->messageAnswers = {Prompts::Ok, Prompts::Ok};  // the chip is in; the outcome noted
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(finished.back(), (std::pair<int32_t, bool>{1, c.written}));
        // On failure the answer byte is 1 whatever the cause, and the reason text may follow it,
        // so only the first byte is compared.
        EXPECT_EQ(ReadAll(Result()).left(1), QByteArray(1, c.written ? 0 : 1));
        ASSERT_EQ(prompts->Messages().size(), before + 2);
        EXPECT_EQ(prompts->Messages().last(), c.written ? QStringLiteral("1号控制器已成功写入!")
                                                        : QStringLiteral("1号控制器写入失败!\n") + c.why);
    }
}

TEST(ProgramerBridge, ResultReasonIsShownAsTextOnly)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        int answer;  // -1: none yet
        QString why;
    };
    const Case cases[] = {
        {"nothing yet", {}, -1, {}},
        {"answer alone", QByteArray(1, 0), 0, {}},
        {"answer and reason", QByteArray("\x01test failed (exit code 1)"), 1, QStringLiteral("test failed (exit code 1)")},
        {"controls made spaces, blank lines dropped", QByteArray("\x02 a\tb\x1b[2J\r\n\n\n c \n"), 2,
         QStringLiteral("a b [2J\nc")},
        {"UTF-8", QByteArray("\x01") + QStringLiteral("编程器").toUtf8(), 1, QStringLiteral("编程器")},
        {"not UTF-8", QByteArray("\x01\xff\xfe abc"), 1, {}},
        {"long", QByteArray(1, 1) + QByteArray(5000, 'x'), 1, QString(kMaxResultReason, u'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BridgeResult r = ReadBridgeResult(c.bytes);
        // -1 stands for no answer, the case of an empty result.
        EXPECT_EQ(r.Answer ? int(*r.Answer) : -1, c.answer);
        EXPECT_EQ(r.Why, c.why);
    }
}

TEST_F(BridgeExchangeTest, SettingsInTheUsersSoftFolderAreFoundUnderEitherCase)
{
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    // Made by the user as the README says, or with the other case; none made.
    for (const char* made : {"Soft", "soft", ""}) {
        SCOPED_TRACE(made);
        QTemporaryDir home;
        // Pointing XDG_DATA_HOME at a fresh folder makes DefaultChipWriterSetup look there instead
        // of the real user data.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        const QString user = home.filePath(QStringLiteral("Lumiquad"));
        const QString folder = user + QLatin1Char('/') + QLatin1String(*made ? made : "Soft");
        if (*made) {
            ASSERT_TRUE(QDir().mkpath(folder));
            QSettings ini(folder + QStringLiteral("/Programer.ini"), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Programer/SimulateAnswer"), 0);
        }
        // The default setup picks the folder that exists, in either case, and creates Soft when
        // none does. The entryList check shows just that one folder, so no second folder is added
        // beside an existing one.
        setup.ExchangeFolder = DefaultChipWriterSetup().ExchangeFolder;
        EXPECT_EQ(setup.ExchangeFolder, folder);
        EXPECT_EQ(QDir(user).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{folder.section('/', -1)});
        finished.clear();
        model.Controllers[1].Written = false;
        prompts->messageAnswers = {Prompts::Ok, Prompts::Ok};  // the chip is in; the failure noted
        ASSERT_TRUE(RunToEnd());
        // The bridge answers from the settings it found; without any, it fails.
        EXPECT_EQ(finished.back(), (std::pair<int32_t, bool>{1, *made != 0}));
    }
    // Restores the variable so later tests look at the usual user data again.
    qputenv("XDG_DATA_HOME", savedData);
}

}  // namespace

namespace {

// The fuzz target's corpus through the same entry: each file is checked
// without failing, and the two sample images are accepted.
TEST(ProgramerBridge, ReplaysTheFuzzCorpus)
{
    const QDir dir(QStringLiteral(LQ_FUZZ_CORPUS_DIR "/chip_exchange"));
    const QStringList files = dir.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    QStringList accepted;
    for (const QString& name : files) {
        const QByteArray b = ReadAll(dir.filePath(name));
        // Every corpus file goes through CheckExchangeBuffer without stopping the test. An empty
        // result marks it accepted.
        if (CheckExchangeBuffer(reinterpret_cast<const uint8_t*>(b.constData()), static_cast<size_t>(b.size()))
                .isEmpty())
            accepted << name;
    }
    // entryList's default name order puts full_colour before ordinary.
    EXPECT_EQ(accepted, (QStringList{QStringLiteral("full_colour"), QStringLiteral("ordinary")}));
}

}  // namespace
