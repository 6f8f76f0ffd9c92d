// The self-playing show file: every field of its layout, its music and flow
// strips, the stub's size limits, refusal of damaged files by the play mode's
// reader, the export's questions and failures, the stub finding the file it
// heads, and the play mode's session and window.
#include <gtest/gtest.h>

#include "HangLimit.h"
#include "TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <csignal>
#include <cstring>

#include "anidesign/FlowModule.h"
#include "core/MainData.h"
#include "core/SharedHelpers.h"
#include "core/zlGroupingClass.h"
#include "foundation/ScriptedPrompts.h"
#include "foundation/Session.h"
#include "output/SelfPlayFile.h"
#include "output/SelfPlaySession.h"
#include "output/widgets/FrmSelfPlay.h"
#include "output/widgets/SelfPlayExport.h"
#include "player/FrameRules.h"
#include "player/widgets/PictureBox.h"
#include "player/zlAniNewPlayClass.h"

#include "ManualClock.h"

namespace {

using namespace SelfPlayLayout;

// Waits for another process: a bounded number of rounds of kRoundMs, the
// suite's hang limit in all, far above any honest run; nothing asserts the
// time.
constexpr int kRoundMs = 20;
constexpr int kWaitRounds = kHangMs / kRoundMs;


int32_t I32At(const QByteArray& b, int64_t at)
{
    int32_t v = 0;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}

void SetI32At(QByteArray& b, int64_t at, int32_t v)
{
    std::memcpy(b.data() + at, &v, 4);
}

// A show of 2 x 1 pixels: one single-colour element of group 1 on pixel
// (1, 1) whose level at frame f is 40 f, for three frames.
PlayDataRecord SmallShow()
{
    PlayDataRecord d;
    d.Magic = QByteArray(PlayDataRecord::kMagic);
    d.Width = 2;
    d.Height = 1;
    d.TotalZhen = 3;
    d.ElementCount = 1;
    d.Zoom = 100;
    d.SpeedIndex = 2;
    d.Elements.ReDim(0, 1);
    PlayElement& e = d.Elements(1);
    e.ID = 1;
    e.Zu = 1;
    e.Hao = 1;
    e.ZuType = 0;
    e.Colors.ReDim(0, 3);
    for (int32_t f = 1; f <= 3; ++f)
        e.Colors(f) = PlayFrameColor::FromColor(40 * f);
    e.Pixels.ReDim(0, 1);
    e.Pixels(1) = PlayPixel{1, 1, 255, 255, 255, 1.0f};
    d.IdIndex.ReDim(0, 1);
    d.IdIndex(1) = 1;
    d.Reserved2 = QByteArray("ab");
    d.Reserved6.ReDim(0, 2);
    d.Reserved6(2) = 9;
    return d;
}

// One flow strip of group 5 with two lamps.
FlowTable OneFlow()
{
    FlowTable t = FlowTable::Blank();
    t.Items.ReDimPreserve(0, 1);
    FlowRecord& r = t.Items(1);
    r.Zu = 5;
    r.FlowType = 1;
    r.Speed = 1;
    r.Spacing = 10;
    r.LampWidth = 1;
    r.Ways = 2;
    r.Color = 0x0000FF;
    r.Diameter = 3;
    r.ShowLines = -1;
    r.Paths.ReDim(0, 1);
    r.Paths(1).Points.ReDim(0, 1);
    r.Paths(1).Points(0) = FlowPoint{0.5f, 0.5f};
    r.Paths(1).Points(1) = FlowPoint{1.5f, 0.5f};
    return t;
}

class SelfPlayFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Session::Reset();
        Session::CollectRetired();
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("data/Soft"));
        savedDataDir = qgetenv("LUMIQUAD_DATA_DIR");
        qputenv("LUMIQUAD_DATA_DIR", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        stub = QByteArray("#!/bin/sh\nexit 0\n");
        Put(SelfPlayStubPath(), stub);
        started.clear();
        savedStarter = SelfPlayStarter();
        SelfPlayStarter() = [this](const QString& path) {
            started << path;
            return true;
        };
    }
    void TearDown() override
    {
        SelfPlayStarter() = savedStarter;
        if (savedDataDir.isNull())
            qunsetenv("LUMIQUAD_DATA_DIR");
        else
            qputenv("LUMIQUAD_DATA_DIR", savedDataDir);
        Session::Reset();
        Session::CollectRetired();
    }

    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Runs the export with the save dialog answered with path.
    bool Export(const QString& path, const QString& music = {}, bool includeMusic = true,
                const FlowTable& flows = FlowTable::Blank(), int32_t speed = 2)
    {
        Prompts::FileAnswer a;
        a.accepted = true;
        a.files = {path};
        prompts->fileAnswers.push_back(a);
        return StartOutZorlantAniFiles(&owner, music, includeMusic, show, flows, speed);
    }

    QTemporaryDir dir;
    QByteArray savedDataDir;
    QByteArray stub;
    QStringList started;
    std::function<bool(const QString&)> savedStarter;
    PlayDataRecord show = SmallShow();
    QWidget owner;
    ScriptedPromptsGuard prompts;
};

TEST_F(SelfPlayFileTest, ShowWithoutFlowsOrMusicHasEveryFieldInPlace)
{
    const QString out = Path("show.EXE");
    prompts->messageAnswers.push_back(Prompts::No);
    ASSERT_TRUE(Export(out));

    // The save dialog as the output window shows it.
    ASSERT_FALSE(prompts->calls.empty());
    const Prompts::FileRequest& req = prompts->calls.front().file;
    EXPECT_EQ(req.mode, Prompts::FileRequest::Mode::Save);
    EXPECT_EQ(req.title, QStringLiteral("选择输出文件名和文件夹..."));
    EXPECT_EQ(req.defaultSuffix, QStringLiteral("EXE"));
    EXPECT_TRUE(req.fileName.endsWith(QStringLiteral("Zorlant自播放动画文件")));
    ASSERT_EQ(req.filters.size(), 1);
    EXPECT_TRUE(req.filters.front().startsWith(QStringLiteral("Zorlant自播放动画文件(EXE)")));

    const QByteArray b = ReadAll(out);
    const QByteArray play = EncodePlayData(show);
    const QByteArray flows = EncodeFlowTable(FlowTable::Blank());
    ASSERT_EQ(flows.size(), 46);
    ASSERT_EQ(b.size(), kPlayDataAt + play.size() + flows.size());
    EXPECT_EQ(b.left(stub.size()), stub);
    EXPECT_EQ(b.mid(stub.size(), kStubArea - stub.size()), QByteArray(kStubArea - stub.size(), '\0'));
    EXPECT_EQ(b.mid(99999, 30), QByteArray("ZorlantAnimationExeFiles      "));
    EXPECT_EQ(I32At(b, 100029), play.size());   // L1
    EXPECT_EQ(I32At(b, 100033), flows.size());  // L2
    EXPECT_EQ(I32At(b, 100037), 0);             // flow count
    EXPECT_EQ(b.mid(100041, 4), QByteArray(4, '\0'));  // music type and the zero byte
    EXPECT_EQ(I32At(b, 100045), 0);             // M
    EXPECT_EQ(b.mid(100049, play.size()), play);
    EXPECT_EQ(b.mid(100049 + play.size()), flows);

    const QFile::Permissions mode = QFileInfo(out).permissions();
    for (QFile::Permission p : {QFile::ExeOwner, QFile::ExeGroup, QFile::ExeOther, QFile::ReadOther})
        EXPECT_TRUE(mode & p);
    EXPECT_FALSE(mode & QFile::WriteOther);

    // Asked once, after the file is whole; No starts nothing.
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("已经输出动画文件,是否播放此文件?")});
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(owner.isEnabled());

    SelfPlayShow back;
    QString why;
    ASSERT_TRUE(ReadSelfPlayFile(out, back, &why)) << why.toStdString();
    EXPECT_EQ(back.Play, show);
    EXPECT_EQ(back.Flows, FlowTable::Blank());
    EXPECT_TRUE(back.MusicType.isEmpty());
    EXPECT_TRUE(back.Music.isEmpty());
}

TEST_F(SelfPlayFileTest, MusicAndFlowStripsGoInAndComeBack)
{
    const QString music = Path("tune.wav");
    Put(music, "abc");
    const QString out = Path("show.EXE");
    prompts->messageAnswers.push_back(Prompts::Yes);
    // The window's speed box at 10 frames per second.
    ASSERT_TRUE(Export(out, music, true, OneFlow(), 4));
    EXPECT_EQ(started, QStringList{out});

    const QByteArray b = ReadAll(out);
    const int32_t l1 = I32At(b, 100029);
    const int32_t l2 = I32At(b, 100033);
    EXPECT_EQ(l2, EncodeFlowTable(OneFlow()).size());
    EXPECT_EQ(I32At(b, 100037), 1);
    EXPECT_EQ(b.mid(100041, 3), QByteArray("wav"));
    EXPECT_EQ(b.at(100044), '\0');
    EXPECT_EQ(I32At(b, 100045), 3);
    EXPECT_EQ(b.size(), 100049 + l1 + l2 + 3);
    EXPECT_EQ(b.right(3), QByteArray("abc"));
    EXPECT_EQ(b.mid(100049 + l1, l2), EncodeFlowTable(OneFlow()));

    SelfPlayShow back;
    ASSERT_TRUE(ReadSelfPlayFile(out, back));
    EXPECT_EQ(back.Play.SpeedIndex, 4);
    back.Play.SpeedIndex = show.SpeedIndex;
    EXPECT_EQ(back.Play, show);
    EXPECT_EQ(back.Flows, OneFlow());
    EXPECT_EQ(back.MusicType, QByteArray("wav"));
    EXPECT_EQ(back.Music, QByteArray("abc"));
}

TEST_F(SelfPlayFileTest, MusicSwitchAndMissingOrEmptyMusicLeaveItOut)
{
    Put(Path("tune.wma"), "abc");
    Put(Path("empty.wma"), "");
    struct Case {
        const char* music;
        bool include;
    } cases[] = {{"tune.wma", false}, {"missing.wma", true}, {"empty.wma", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        const QString out = Path("show.EXE");
        ASSERT_TRUE(Export(out, Path(c.music), c.include));
        const QByteArray b = ReadAll(out);
        EXPECT_EQ(b.mid(100041, 3), QByteArray(3, '\0'));
        EXPECT_EQ(I32At(b, 100045), 0);
        EXPECT_EQ(b.size(), 100049 + I32At(b, 100029) + I32At(b, 100033));
    }
}

TEST_F(SelfPlayFileTest, PlaylistOrMusicOver2GiBGoesOutWithoutMusicOnlyWhenTheUserAgrees)
{
    const QString list = Path("songs.m3u");
    Put(list, "tune.mp3\n");
    const QString big = Path("big.mp3");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(int64_t(INT32_MAX) + 1));  // sparse
    }
    EXPECT_EQ(CheckSelfPlayMusic(list).state, SelfPlayMusic::State::Playlist);
    EXPECT_EQ(CheckSelfPlayMusic(big).state, SelfPlayMusic::State::TooLarge);
    EXPECT_EQ(CheckSelfPlayMusic(big).Type, QByteArray("mp3"));

    for (const QString& music : {list, big}) {
        SCOPED_TRACE(music.toStdString());
        const QString out = Path("show.EXE");
        QFile::remove(out);
        prompts->calls.clear();
        prompts->messageAnswers.push_back(Prompts::No);
        EXPECT_FALSE(Export(out, music));
        EXPECT_FALSE(QFileInfo::exists(out));
        ASSERT_EQ(prompts->Messages().size(), 1);
        EXPECT_TRUE(prompts->Messages().front().contains(music));
        EXPECT_TRUE(owner.isEnabled());

        prompts->messageAnswers.push_back(Prompts::Yes);  // without music
        prompts->messageAnswers.push_back(Prompts::No);   // do not play
        ASSERT_TRUE(Export(out, music));
        const QByteArray b = ReadAll(out);
        EXPECT_EQ(I32At(b, 100045), 0);
        EXPECT_EQ(b.mid(100041, 3), QByteArray(3, '\0'));
    }
}

TEST_F(SelfPlayFileTest, StubOfTheAreaSizeArrivesWholeALargerOrMissingOneKeepsTheOldFile)
{
    const QString out = Path("show.EXE");
    // A stub that fills the area: the marker follows it directly.
    QByteArray full(kStubArea, 'S');
    Put(SelfPlayStubPath(), full);
    prompts->messageAnswers.push_back(Prompts::No);
    ASSERT_TRUE(Export(out));
    const QByteArray b = ReadAll(out);
    EXPECT_EQ(b.left(kStubArea), full);
    EXPECT_EQ(b.mid(kStubArea, 30), Marker());

    Put(out, "old show");
    struct Case {
        const char* name;
        int64_t size;  // -1: no stub
        const char* message;
    } cases[] = {{"one byte more", kStubArea + 1, "生成所需的文件不能使用!"},
                 {"missing", -1, "生成所需的文件丢失!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(SelfPlayStubPath());
        if (c.size >= 0)
            Put(SelfPlayStubPath(), QByteArray(c.size, 'S'));
        prompts->calls.clear();
        EXPECT_FALSE(Export(out));
        EXPECT_EQ(ReadAll(out), QByteArray("old show"));
        ASSERT_EQ(prompts->Messages().size(), 1);
        EXPECT_TRUE(prompts->Messages().front().startsWith(QString::fromUtf8(c.message)));
        EXPECT_TRUE(prompts->Messages().front().contains(SelfPlayStubPath()));
        EXPECT_TRUE(owner.isEnabled());
    }
}

TEST_F(SelfPlayFileTest, ReadOnlyOldFileIsReplacedAndAFailedWriteIsShownWithoutThePlayQuestion)
{
    const QString out = Path("show.EXE");
    Put(out, "old show");
    QFile::setPermissions(out, QFile::ReadOwner);
    prompts->messageAnswers.push_back(Prompts::No);
    ASSERT_TRUE(Export(out));
    SelfPlayShow back;
    EXPECT_TRUE(ReadSelfPlayFile(out, back));
    // The new file's own mode, whoever runs the export (root may write into
    // the old one): rwxr-xr-x. The "user" bits say what this user may do.
    const QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(out).permissions() & everyone,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                  | QFile::ReadOther | QFile::ExeOther);

    prompts->calls.clear();
    const QString nowhere = Path("no-such-folder/show.EXE");
    EXPECT_FALSE(Export(nowhere));
    ASSERT_EQ(prompts->Messages().size(), 1);
    EXPECT_TRUE(prompts->Messages().front().startsWith(QStringLiteral("输出动画文件失败!")));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(owner.isEnabled());
}

TEST_F(SelfPlayFileTest, CancelledDialogWritesNothing)
{
    EXPECT_FALSE(StartOutZorlantAniFiles(&owner, {}, true, show, FlowTable::Blank(), 2));
    // The user was asked for the file: one Save request, cancelled.
    ASSERT_EQ(prompts->calls.size(), 1u);
    EXPECT_EQ(prompts->calls.front().kind, ScriptedPrompts::Call::Kind::File);
    EXPECT_EQ(prompts->calls.front().file.mode, Prompts::FileRequest::Mode::Save);
    EXPECT_EQ(prompts->calls.front().file.title, QStringLiteral("选择输出文件名和文件夹..."));
    EXPECT_TRUE(prompts->Messages().isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(SelfPlayFileTest, DamagedFilesAreRefusedAndTheShowKept)
{
    QString why;
    const QString out = Path("show.EXE");
    Put(Path("tune.mid"), "abc");
    ASSERT_TRUE(WriteSelfPlayFile(out, stub, show, OneFlow(), CheckSelfPlayMusic(Path("tune.mid")), &why));
    const QByteArray good = ReadAll(out);
    const int32_t l1 = I32At(good, kL1At);
    const int32_t l2 = I32At(good, kL2At);

    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
    } cases[] = {
        {"truncated by a byte", [](QByteArray& b) { b.chop(1); }},
        {"cut inside the header", [](QByteArray& b) { b.truncate(100040); }},
        {"a byte after the music", [](QByteArray& b) { b.append('x'); }},
        {"marker changed", [](QByteArray& b) { b[99999] = 'z'; }},
        {"L1 past the end", [](QByteArray& b) { SetI32At(b, kL1At, I32At(b, kL1At) + 1000); }},
        {"negative L2", [](QByteArray& b) { SetI32At(b, kL2At, -1); }},
        {"M past the end", [](QByteArray& b) { SetI32At(b, kMusicLengthAt, INT32_MAX); }},
        {"boundary moved into the play data", [l1, l2](QByteArray& b) {
             SetI32At(b, kL1At, l1 - 1);
             SetI32At(b, kL2At, l2 + 1);
         }},
        {"boundary moved into the flow list", [l1, l2](QByteArray& b) {
             SetI32At(b, kL1At, l1 + 1);
             SetI32At(b, kL2At, l2 - 1);
         }},
        {"flow count not the list's", [](QByteArray& b) { SetI32At(b, kFlowCountAt, 2); }},
        {"play data width damaged", [](QByteArray& b) { SetI32At(b, kPlayDataAt + 2 + 19 + 2, -5); }},
    };
    SelfPlayShow kept;
    ASSERT_TRUE(ReadSelfPlayBytes(reinterpret_cast<const uint8_t*>(good.constData()), size_t(good.size()), kept));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray b = good;
        c.damage(b);
        SelfPlayShow s = kept;
        why.clear();
        EXPECT_FALSE(ReadSelfPlayBytes(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()), s, &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(s.Play, kept.Play);
        EXPECT_EQ(s.Music, kept.Music);
    }
    SelfPlayShow s;
    Put(out, good.left(5000));
    EXPECT_FALSE(ReadSelfPlayFile(out, s, &why));
    EXPECT_FALSE(ReadSelfPlayFile(Path("missing.EXE"), s, &why));
}

// The launcher built with the program: small enough for the stub area, a
// shell script that runs the program's play mode.
TEST(SelfPlayStub, ShippedLauncherFitsTheStubArea)
{
    const QByteArray shipped = ReadAll(QStringLiteral(LQ_SHIPPED_STUB));
    ASSERT_FALSE(shipped.isEmpty());
    EXPECT_LE(shipped.size(), kStubArea);
    EXPECT_TRUE(shipped.startsWith("#!/bin/sh\n"));
    EXPECT_TRUE(shipped.contains("--play \"$0\""));
}

// The shipped launcher with its program changed for a stand-in in the test's
// folder that notes its arguments: run as a program, the written file hands
// the play mode its own path, and that path reads back as the show.
TEST_F(SelfPlayFileTest, LauncherHandsThePlayModeTheFileItHeads)
{
    const QString fake = Path("fake_lumiquad");
    const QString noted = Path("args.txt");
    Put(fake, QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$1\" \"$2\" > '%1'\n").arg(noted).toUtf8());
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QByteArray launcher = ReadAll(QStringLiteral(LQ_SHIPPED_STUB));
    const QByteArray program = "'" + QFile::encodeName(QStringLiteral(LQ_PROGRAM_PATH)) + "'";
    ASSERT_EQ(launcher.count(program), 1) << launcher.toStdString();
    launcher.replace(program, "'" + QFile::encodeName(fake) + "'");

    const QString out = Path("show with blanks.EXE");
    QString why;
    ASSERT_TRUE(WriteSelfPlayFile(out, launcher, show, OneFlow(), SelfPlayMusic{}, &why)) << why.toStdString();
    QProcess p;
    p.start(out, {});
    ASSERT_TRUE(p.waitForFinished(kHangMs));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QList<QByteArray> args = ReadAll(noted).split('|');
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(args[0], QByteArray("--play"));
    SelfPlayShow back;
    ASSERT_TRUE(ReadSelfPlayFile(QFile::decodeName(args[1]), back, &why)) << why.toStdString();
    EXPECT_EQ(back.Flows, OneFlow());
}

TEST_F(SelfPlayFileTest, PlayModeSessionComesFromTheShowAlone)
{
    SelfPlayShow s;
    s.Play = show;
    s.Flows = OneFlow();
    MainData().TotalZhen = 99;
    UseSelfPlayShow(s);
    EXPECT_EQ(PlayData(), show);
    EXPECT_EQ(FlowList(), OneFlow());
    EXPECT_EQ(MainData().TotalZhen, 3);
    EXPECT_EQ(MainData().SpeedIndex, 2);
    EXPECT_EQ(FramePeriodMs(), 59);  // 1000 / 17 frames per second
    EXPECT_NE(MainData().Groups(1).Enabled, 0);
    EXPECT_EQ(Grouping().ZuType(5), PlayZuType::FlowStrip);
    EXPECT_TRUE(FlowLineGroups::FromProject(MainData()).Shown(5));
    EXPECT_EQ(MainData().Groups(2).Enabled, 0);
}

TEST_F(SelfPlayFileTest, PlayWindowLoopsTheShowUntilEsc)
{
    SelfPlayShow s;
    s.Play = show;
    UseSelfPlayShow(s);
    auto clock = std::make_unique<ManualClock>();
    ManualClock* c = clock.get();
    FrmSelfPlay w({}, {}, std::move(clock));
    std::vector<int32_t> frames;
    QObject::connect(&w.Player(), &zlAniNewPlayClass::ZenChange, [&](int32_t zen) { frames.push_back(zen); });
    w.show();
    ASSERT_TRUE(w.Start());
    for (int i = 0; i < 200 && frames.size() < 5; ++i)
        c->Step();
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 3, 1, 2}));
    EXPECT_EQ(qRed(w.PicPlay().Image().pixel(0, 0)), 80);
    EXPECT_TRUE(w.MusicPath().isEmpty());

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &esc);
    for (int i = 0; i < 10 && c->Pending(); ++i)
        c->Step();
    EXPECT_FALSE(w.Player().IsPlaying());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SelfPlayFileTest, PlayWindowCoversTheScreenEvenWhereFullScreenIsNotHonoured)
{
    SelfPlayShow s;
    s.Play = show;
    UseSelfPlayShow(s);
    FrmSelfPlay w({}, {}, std::make_unique<ManualClock>());
    w.ShowFullScreen();
    QApplication::processEvents();
    const QRect screen = w.screen()->geometry();
    EXPECT_EQ(w.geometry(), screen);
    EXPECT_TRUE(w.isFullScreen());
    // A desktop that ignores the request leaves the window as placed: over
    // the whole screen (the offscreen desktop then adds its frame's offset).
    w.setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_EQ(w.size(), screen.size());
    // The show sits in the middle, black around it.
    EXPECT_EQ(w.PicPlay().geometry().center(), w.rect().center());
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(Qt::black));
}

TEST_F(SelfPlayFileTest, PlayModeRefusesADamagedFileWithAMessage)
{
    const QString out = Path("bad.EXE");
    Put(out, QByteArray(100100, 'x'));
    EXPECT_EQ(RunSelfPlay(out), 1);
    ASSERT_EQ(prompts->Messages().size(), 1);
    EXPECT_TRUE(prompts->Messages().front().contains(out));
}

// "是" to the play question with the program's own starter: the written file
// runs as a program of its own. Its stub here is a script that notes the
// path it was started as.
TEST_F(SelfPlayFileTest, PlayQuestionAnsweredYesStartsTheWrittenFile)
{
    SelfPlayStarter() = savedStarter;
    const QString noted = Path("started.txt");
    Put(SelfPlayStubPath(), QStringLiteral("#!/bin/sh\nprintf '%s' \"$0\" > '%1.part'\nmv '%1.part' '%1'\nexit 0\n")
                                .arg(noted)
                                .toUtf8());
    const QString out = Path("show.EXE");
    prompts->messageAnswers.push_back(Prompts::Yes);
    ASSERT_TRUE(Export(out));
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("已经输出动画文件,是否播放此文件?")});
    // The script runs on its own: its note is waited for, a bounded number
    // of rounds.
    for (int round = 0; round < kWaitRounds && !QFileInfo::exists(noted); ++round)
        QThread::msleep(kRoundMs);
    EXPECT_EQ(QFile::decodeName(ReadAll(noted)), out);
}

// The built program's play mode, as the launcher runs it, offscreen with this
// test's user folders.
class PlayModeProgram : public SelfPlayFileTest {
protected:
    void Start(const QString& file, QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
    {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.setReadChannel(QProcess::StandardError);
        program.start(QStringLiteral(LQ_PROGRAM_PATH), {QStringLiteral("--play"), file});
        ASSERT_TRUE(program.waitForStarted(kWaitRounds * kRoundMs));
    }
    // Waits, a bounded number of rounds, until the program has taken over
    // SIGTERM (its bit in the caught signals of /proc/<pid>/status).
    bool WaitUntilItCatchesSigterm()
    {
        const QString status = QStringLiteral("/proc/%1/status").arg(program.processId());
        for (int round = 0; round < kWaitRounds && program.state() == QProcess::Running; ++round) {
            for (const QByteArray& line : ReadAll(status).split('\n'))
                if (line.startsWith("SigCgt:") && (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1)
                    return true;
            QThread::msleep(kRoundMs);
        }
        return false;
    }
    // Waits, a bounded number of rounds, until the program has loaded a
    // media back end (its code mapped, see /proc/<pid>/maps); the file names
    // of the back ends loaded by then.
    QStringList WaitForMediaBackEnds()
    {
        const QString maps = QStringLiteral("/proc/%1/maps").arg(program.processId());
        for (int round = 0; round < kWaitRounds && program.state() == QProcess::Running; ++round) {
            QStringList loaded;
            for (const QByteArray& line : ReadAll(maps).split('\n')) {
                const QList<QByteArray> fields = line.simplified().split(' ');
                if (fields.size() >= 6 && fields[1].contains('x') && fields[5].contains("/multimedia/")) {
                    const QString name = QFileInfo(QFile::decodeName(fields[5])).fileName();
                    if (!loaded.contains(name))
                        loaded << name;
                }
            }
            if (!loaded.isEmpty())
                return loaded;
            QThread::msleep(kRoundMs);
        }
        return {};
    }
    // Sends SIGTERM and waits for the end; the rest of stderr.
    QByteArray Quit()
    {
        program.terminate();
        EXPECT_TRUE(program.waitForFinished(kWaitRounds * kRoundMs));
        return program.readAllStandardError();
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
        SelfPlayFileTest::TearDown();
    }

    QProcess program;
};

// A damaged file: the message on stderr (and in a box, which the quit
// ends), exit code 1.
TEST_F(PlayModeProgram, DamagedFileEndsWithItsMessageAndExitCodeOne)
{
    const QString bad = Path("bad.EXE");
    Put(bad, QByteArray(100100, 'x'));
    Start(bad);
    const QString message = QStringLiteral("无法播放动画文件:\n") + bad + QStringLiteral("\nno self-playing show marker\n");
    QByteArray raw;
    for (int round = 0; round < kWaitRounds && !QString::fromLocal8Bit(raw).contains(message)
                        && program.state() == QProcess::Running;
         ++round) {
        program.waitForReadyRead(kRoundMs);
        raw += program.readAllStandardError();
    }
    const QString err = QString::fromLocal8Bit(raw + Quit());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(message)) << err.toStdString();
}

// A good file plays until the program is told to quit; it then ends as a
// closed show does, with exit code 0 and no message.
TEST_F(PlayModeProgram, GoodFilePlaysUntilItIsToldToQuit)
{
    const QString out = Path("show.EXE");
    QString why;
    ASSERT_TRUE(WriteSelfPlayFile(out, stub, show, OneFlow(), SelfPlayMusic{}, &why)) << why.toStdString();
    Start(out);
    ASSERT_TRUE(WaitUntilItCatchesSigterm()) << program.readAllStandardError().toStdString();
    const QString err = QString::fromLocal8Bit(Quit());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("无法播放动画文件"))) << err.toStdString();
}

// The program chooses the media back end before anything of Qt Multimedia is
// loaded: where the user named none (QT_MEDIA_BACKEND unset), the music of
// the play mode loads the FFmpeg back end, though another back end's plugin
// comes first on the plugin path (which would be loaded if any would do).
TEST_F(PlayModeProgram, MusicLoadsTheFfmpegBackEndWhereTheUserNamedNone)
{
    const QString other = QLibraryInfo::path(QLibraryInfo::PluginsPath)
        + QStringLiteral("/multimedia/libgstreamermediaplugin.so");
    ASSERT_TRUE(QFileInfo::exists(other)) << "Qt Multimedia's back ends (Debian package libqt6multimedia6)";
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("plugins/multimedia")));
    ASSERT_TRUE(QFile::link(other, Path("plugins/multimedia/libgstreamermediaplugin.so")));
    Put(Path("tone.wav"), "RIFF");
    const QString out = Path("show.EXE");
    QString why;
    ASSERT_TRUE(WriteSelfPlayFile(out, stub, show, OneFlow(), CheckSelfPlayMusic(Path("tone.wav")), &why))
        << why.toStdString();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_MEDIA_BACKEND"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), Path("plugins"));
    Start(out, env);
    const QStringList loaded = WaitForMediaBackEnds();
    const QString err = QString::fromLocal8Bit(Quit());
    EXPECT_EQ(loaded.join(u' ').toStdString(), "libffmpegmediaplugin.so") << err.toStdString();
}

}  // namespace
