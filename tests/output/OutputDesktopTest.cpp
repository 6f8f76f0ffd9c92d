// The output window with the desktop's real services, no stand-ins: the
// music through the media back end as the program chooses it, on whatever
// audio this machine has (on the CI machine: no sound card, no sound
// server), and the desktop's launcher for the exported video (offscreen:
// none). The output window and the play mode of a self-playing file play a
// short WAV with the show, stop, play again and close without a crash or a
// hang, and the frames advance. The frames are stepped by hand; the back
// end's own events run between them. (Where a sound device exists, Qt 6.4's
// FFmpeg back end leaks a few bytes at every music start, the options of its
// decoder; the suite runs MusicBackEndTest as CTest's output.media with
// whole call stacks, where test.sh's suppression, tests/lsan.supp, finds the
// plugin. The CI machine has no sound device.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <memory>
#include <vector>

#include "ManualClock.h"
#include "MusicFiles.h"
#include "OutputFixture.h"
#include "anidesign/FlowModule.h"
#include "canvas/Canvas.h"
#include "canvas/model/ShapeTypes.h"
#include "core/MainCanvasObjects.h"
#include "core/SharedHelpers.h"
#include "core/SharedViewState.h"
#include "core/zlDrawClass.h"
#include "foundation/ScriptedPrompts.h"
#include "output/OutputWindowState.h"
#include "output/SelfPlayFile.h"
#include "output/SelfPlaySession.h"
#include "output/widgets/FrmDrawToAVI.h"
#include "output/widgets/FrmSelfPlay.h"
#include "output/widgets/OutputMusic.h"
#include "player/PlayData.h"
#include "player/zlAniNewPlayClass.h"
#include "player/zlLoadPlayDataClass.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// About a second of show at the project's 25 frames per second.
constexpr int kSecondOfFrames = 25;

// One second of a 440 Hz tone: 8000 samples a second, mono, 16 bits.
QByteArray ShortWav()
{
    constexpr int kRate = 8000;
    QByteArray pcm(kRate * 2, '\0');
    for (int i = 0; i < kRate; ++i)
        qToLittleEndian<int16_t>(int16_t(8000 * std::sin(2 * M_PI * 440 * i / kRate)), pcm.data() + 2 * i);
    QByteArray w("RIFF");
    auto put32 = [&w](int32_t v) {
        char b[4];
        qToLittleEndian<int32_t>(v, b);
        w.append(b, 4);
    };
    auto put16 = [&w](int16_t v) {
        char b[2];
        qToLittleEndian<int16_t>(v, b);
        w.append(b, 2);
    };
    put32(36 + int32_t(pcm.size()));
    w += "WAVEfmt ";
    put32(16);
    put16(1);          // PCM
    put16(1);          // mono
    put32(kRate);
    put32(kRate * 2);  // bytes a second
    put16(2);          // bytes a frame
    put16(16);         // bits a sample
    w += "data";
    put32(int32_t(pcm.size()));
    return w + pcm;
}

constexpr char kBackEnd[] = "QT_MEDIA_BACKEND";

// Puts QT_MEDIA_BACKEND back as qgetenv gave it (null: unset).
void RestoreBackEnd(const QByteArray& saved)
{
    if (saved.isNull())
        qunsetenv(kBackEnd);
    else
        qputenv(kBackEnd, saved);
}

// The back end the program chooses at start-up: Qt Multimedia's FFmpeg back
// end, unless the user named one.
TEST(OutputDesktop, ChoosesTheFfmpegBackEndUnlessTheUserNamedOne)
{
    const QByteArray saved = qgetenv(kBackEnd);
    struct Case {
        const char* name;
        QByteArray before;  // null: unset
        QByteArray chosen;
    };
    const Case cases[] = {
        {"none named", QByteArray(), "ffmpeg"},
        {"named empty", QByteArray(""), "ffmpeg"},
        {"the user's", "gstreamer", "gstreamer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreBackEnd(c.before);
        OutputMusic::ChooseBackEnd();
        EXPECT_EQ(qgetenv(kBackEnd), c.chosen);
    }
    RestoreBackEnd(saved);
}

class MusicBackEndTest : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        // As the program starts: Qt Multimedia loads its back end on first use.
        savedBackEnd = qgetenv(kBackEnd);
        OutputMusic::ChooseBackEnd();
        OutputMusic::Maker = nullptr;
        MakeTwoLampShow(200, 100);
        ASSERT_TRUE(dir.isValid());
        wav = dir.filePath(QStringLiteral("tone.wav"));
        QFile f(wav);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ShortWav());
    }
    void TearDown() override
    {
        ReleaseTwoLampShow();
        RestoreBackEnd(savedBackEnd);
        OutputFixture::TearDown();
    }

    // The output window, its player on a clock the test steps; framesShown
    // counts the frames it shows.
    std::unique_ptr<FrmDrawToAVI> OpenWindow(ManualClock*& clock)
    {
        auto owned = std::make_unique<ManualClock>();
        clock = owned.get();
        auto w = std::make_unique<FrmDrawToAVI>(nullptr, std::move(owned));
        framesShown = 0;
        QObject::connect(&w->zlPlay(), &zlAniNewPlayClass::ZenChange, [this](int32_t) { ++framesShown; });
        w->show();
        QApplication::processEvents();
        return w;
    }
    // "选择音乐" with path chosen in the dialog: the music starts at once.
    void ChooseMusic(FrmDrawToAVI& w, const QString& path)
    {
        Prompts::FileAnswer a;
        a.accepted = true;
        a.files = {path};
        prompts->fileAnswers.push_back(a);
        w.CmdSelectMusic->click();
    }
    // Steps the player's clock until n more frames were shown, letting the
    // media back end's events run after each step.
    void ShowFrames(ManualClock& clock, const int& shown, int n)
    {
        const int until = shown + n;
        for (int guard = 0; guard < 1000 && shown < until && clock.Pending(); ++guard) {
            clock.Step();
            QApplication::processEvents();
        }
        EXPECT_GE(shown, until);
    }
    // Lets a stopped player's last step run, as the program's clock does.
    static void RunOut(ManualClock& clock)
    {
        for (int guard = 0; guard < 100 && clock.Pending(); ++guard) {
            clock.Step();
            QApplication::processEvents();
        }
    }
    // Where music can play here, stderr never says the show plays without
    // it (where none can, it says so once a run, at the first music).
    static void ExpectSilentOnlyWhereNoMusicCanPlay(const std::string& err)
    {
        if (err.find("lumiquad: the show plays without music") != std::string::npos) {
            EXPECT_FALSE(OutputMusic::CanPlay()) << err;
        }
    }

    ScriptedPromptsGuard prompts;
    QTemporaryDir dir;
    QString wav;
    int framesShown = 0;
    QByteArray savedBackEnd;
};

TEST_F(MusicBackEndTest, OutputWindowPlaysStopsAndPlaysAgainWithMusic)
{
    testing::internal::CaptureStderr();
    ManualClock* clock = nullptr;
    auto w = OpenWindow(clock);

    ChooseMusic(*w, wav);
    QApplication::processEvents();
    w->TbrAni_ButtonClick(QStringLiteral("Play"));
    ShowFrames(*clock, framesShown, kSecondOfFrames);
    w->TbrAni_ButtonClick(QStringLiteral("Stop"));
    RunOut(*clock);
    EXPECT_FALSE(w->zlPlay().IsPlaying());

    w->TbrAni_ButtonClick(QStringLiteral("Play"));
    ShowFrames(*clock, framesShown, kSecondOfFrames);
    w->close();
    RunOut(*clock);
    EXPECT_FALSE(w->zlPlay().IsPlaying());
    w.reset();
    QApplication::processEvents();
    ExpectSilentOnlyWhereNoMusicCanPlay(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(prompts->Messages().empty());
}

TEST_F(MusicBackEndTest, PlayModeOfAShowFileWithMusic)
{
    // The show as the output window captures it, into a file with the WAV.
    OutLoadPlayData().LoadBmpData(*canvas, QSize(100, 50));
    OutLoadPlayData().LoadAniPlayData();
    const QString file = dir.filePath(QStringLiteral("show.EXE"));
    QString why;
    ASSERT_TRUE(WriteSelfPlayFile(file, QByteArray("#!/bin/sh\n"), PlayData(), FlowList(), CheckSelfPlayMusic(wav), &why))
        << why.toStdString();
    SelfPlayShow show;
    ASSERT_TRUE(ReadSelfPlayFile(file, show, &why)) << why.toStdString();
    ASSERT_EQ(show.MusicType, QByteArray("wav"));
    UseSelfPlayShow(show);

    testing::internal::CaptureStderr();
    for (int run = 0; run < 2; ++run) {
        auto owned = std::make_unique<ManualClock>();
        ManualClock& clock = *owned;
        FrmSelfPlay w(show.MusicType, show.Music, std::move(owned));
        int shown = 0;
        QObject::connect(&w.Player(), &zlAniNewPlayClass::ZenChange, [&shown](int32_t) { ++shown; });
        w.show();
        ASSERT_TRUE(w.Start());
        EXPECT_FALSE(w.MusicPath().isEmpty());
        ShowFrames(clock, shown, kSecondOfFrames);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &esc);
        RunOut(clock);
        EXPECT_FALSE(w.Player().IsPlaying());
        EXPECT_FALSE(w.isVisible());
    }
    QApplication::processEvents();
    ExpectSilentOnlyWhereNoMusicCanPlay(testing::internal::GetCapturedStderr());
}

// A MIDI file, alone and in a list, through the real back end: where music
// can play it is rendered and joins the show, and its WAV goes at Stop;
// where none can (the CI machine) nothing is rendered.
TEST_F(MusicBackEndTest, MidiFileAndListThroughTheRealBackEnd)
{
    LQ_SKIP_WITHOUT_MIDI_RENDERER();
    const QString midi = dir.filePath(QStringLiteral("tune.mid"));
    ASSERT_TRUE(music_test::WriteFile(midi, music_test::Midi(4)));
    const QString list = dir.filePath(QStringLiteral("list.m3u"));
    ASSERT_TRUE(music_test::WriteFile(list, "tune.mid\ntone.wav\n"));
    const bool canPlay = OutputMusic::CanPlay();
    testing::internal::CaptureStderr();
    for (const QString& music : {midi, list}) {
        SCOPED_TRACE(music.toStdString());
        OutputState().MusicFile = music;
        ManualClock* clock = nullptr;
        auto w = OpenWindow(clock);
        w->TbrAni_ButtonClick(QStringLiteral("Play"));
        if (canPlay)
            EXPECT_TRUE(music_test::WaitFor(music_test::RenderWritten));
        else
            EXPECT_EQ(music_test::FluidsynthChildren(), 0);
        ShowFrames(*clock, framesShown, kSecondOfFrames);
        EXPECT_EQ(music_test::RenderFiles().size(), canPlay ? 1 : 0);
        w->TbrAni_ButtonClick(QStringLiteral("Stop"));
        EXPECT_TRUE(music_test::RenderFiles().isEmpty());
        RunOut(*clock);
        w.reset();
    }
    QApplication::processEvents();
    ExpectSilentOnlyWhereNoMusicCanPlay(testing::internal::GetCapturedStderr());
}

// A MIDI file is rendered by the real fluidsynth (here for a recorder in the
// player's place, so on any machine); Stop, like a new Play, a new music
// choice and closing, kills a render still running and removes its WAV.
TEST_F(MusicBackEndTest, StopKillsAMidiRenderAndLeavesNoWorkFile)
{
    LQ_SKIP_WITHOUT_MIDI_RENDERER();
    music_test::MusicLog log;
    music_test::RecorderGuard recorder(log);
    // Nearly half an hour of music (a hundred quarters of 16.8 s): its
    // render runs well past Stop.
    const QString midi = dir.filePath(QStringLiteral("long.mid"));
    ASSERT_TRUE(music_test::WriteFile(midi, music_test::Midi(100, 0xFFFFFF)));
    ManualClock* clock = nullptr;
    auto w = OpenWindow(clock);
    ChooseMusic(*w, midi);
    ASSERT_TRUE(music_test::WaitFor([] { return music_test::FluidsynthChildren() == 1; }));
    EXPECT_EQ(music_test::RenderFiles().size(), 1);

    // Play starts the music anew: the first render is gone.
    w->TbrAni_ButtonClick(QStringLiteral("Play"));
    ASSERT_TRUE(music_test::WaitFor([] { return music_test::FluidsynthChildren() == 1; }));
    EXPECT_EQ(music_test::RenderFiles().size(), 1);

    w->TbrAni_ButtonClick(QStringLiteral("Stop"));
    EXPECT_EQ(music_test::FluidsynthChildren(), 0);
    EXPECT_TRUE(music_test::RenderFiles().isEmpty());
    EXPECT_TRUE(log.calls.isEmpty());  // nothing reached the player
    RunOut(*clock);
    w.reset();
}

// The play mode's music as a show file holds it: a MIDI file is rendered and
// its WAV loops; a music list is not followed.
TEST_F(MusicBackEndTest, PlayModeRendersMidiAndFollowsNoList)
{
    LQ_SKIP_WITHOUT_MIDI_RENDERER();
    music_test::MusicLog log;
    music_test::RecorderGuard recorder(log);
    OutLoadPlayData().LoadBmpData(*canvas, QSize(100, 50));
    OutLoadPlayData().LoadAniPlayData();
    testing::internal::CaptureStderr();
    {
        FrmSelfPlay w(QByteArray("mid"), music_test::Midi(), std::make_unique<ManualClock>());
        ASSERT_TRUE(w.Start());
        ASSERT_TRUE(music_test::WaitFor([&log] { return log.calls.size() == 4; }));
        EXPECT_EQ(log.calls.mid(0, 2), QStringList({QStringLiteral("made"), QStringLiteral("looping")}));
        EXPECT_TRUE(log.calls[2].startsWith(QStringLiteral("file ") + Folders::WorkDir() + QStringLiteral("/Midi-")))
            << log.calls[2].toStdString();
        EXPECT_EQ(log.calls[3], QStringLiteral("play"));
        EXPECT_EQ(music_test::RenderFiles().size(), 1);
        // Played to its end, it starts again.
        ASSERT_TRUE(log.live);
        log.live->Finished(true);
        QApplication::processEvents();
        EXPECT_EQ(log.calls.mid(4), QStringList{QStringLiteral("play")});
        w.close();
    }
    EXPECT_EQ(log.calls.mid(5), QStringList({QStringLiteral("stop"), QStringLiteral("gone")}));
    EXPECT_TRUE(music_test::RenderFiles().isEmpty());
    {
        FrmSelfPlay w(QByteArray("m3u"), QByteArray("/music/a.mp3\n"), std::make_unique<ManualClock>());
        ASSERT_TRUE(w.Start());
        w.close();
    }
    EXPECT_EQ(log.calls.size(), 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "lumiquad: the show plays without music: its music is a music list\n");
}

// The FFmpeg back end reads music through the FFmpeg libraries the program
// links: the containers and decoders of the music files offered are there.
TEST(OutputDesktop, FfmpegReadsTheMusicFormatsOffered)
{
    struct Format {
        const char* container;
        std::vector<AVCodecID> decoders;
    };
    const Format formats[] = {{"mp3", {AV_CODEC_ID_MP3}},
                              {"wav", {AV_CODEC_ID_PCM_S16LE, AV_CODEC_ID_ADPCM_MS}},
                              {"asf", {AV_CODEC_ID_WMAV1, AV_CODEC_ID_WMAV2}}};  // ".wma"
    for (const Format& f : formats) {
        EXPECT_NE(av_find_input_format(f.container), nullptr) << f.container;
        for (AVCodecID id : f.decoders)
            EXPECT_NE(avcodec_find_decoder(id), nullptr) << f.container << " " << avcodec_get_name(id);
    }
}

TEST(OutputDesktop, ExportedVideoWithoutAProgramForItGetsAMessage)
{
    ScriptedPromptsGuard prompts;
    // The offscreen desktop opens no file.
    OpenExportedVideo(QStringLiteral("/videos/DidiZER.AVI"));
    ASSERT_EQ(prompts->Messages().size(), 1);
    EXPECT_EQ(prompts->Messages().front(),
              QStringLiteral("没有找到可以播放AVI文件的程序。视频文件已保存在:\n/videos/DidiZER.AVI"));
}

}  // namespace
