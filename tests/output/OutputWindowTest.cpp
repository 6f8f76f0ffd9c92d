// The output window offscreen on a small project: two rectangles of group 1
// with a 20-frame show, played by a hand-stepped clock, with a recorder in
// place of the music.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <memory>

#include "DesktopUrlRecorder.h"
#include "ManualClock.h"
#include "ModalAnswers.h"
#include "MusicFiles.h"
#include "OutputFixture.h"
#include "canvas/Canvas.h"
#include "canvas/model/ShapeTypes.h"
#include "core/MainCanvasObjects.h"
#include "core/SharedHelpers.h"
#include "core/SharedViewState.h"
#include "core/zlDrawClass.h"
#include "foundation/ScriptedPrompts.h"
#include "output/OutputWindowState.h"
#include "output/widgets/FrmAviCompression.h"
#include "output/widgets/FrmDrawToAVI.h"
#include "output/widgets/FrmOutSetup.h"
#include "output/widgets/OutputMusic.h"
#include "output/widgets/ZoomScrollBar.h"
#include "player/PlayData.h"
#include "player/widgets/PictureBox.h"
#include "player/zlAniNewPlayClass.h"
#include "player/zlLoadPlayDataClass.h"

namespace {

using music_test::MusicLog;
using music_test::RecordedMusic;

// Each test builds its own window through Open, so a test can first change the project state the
// window reads at construction. The fields script the modal dialogs and message boxes and log
// every music call; clock points at the window's own clock and is valid only while w holds the
// window.
class OutputWindowTest : public OutputFixture {
protected:
    void SetUp() override
    {
        // The base fixture runs first; then each music player the window makes becomes a
        // RecordedMusic writing into `music`, and the show's page is 400 x 200, so 50 % gives the
        // "200x100" checked below.
        OutputFixture::SetUp();
        // What the window asks of the music.
        OutputMusic::Maker = [this] { return std::make_unique<RecordedMusic>(music); };
        MakeTwoLampShow(400, 200);
    }
    void TearDown() override
    {
        // The window and its player go first, while the music maker, the export hook and the show
        // they were built on still stand; only then are those cleared and released.
        w.reset();
        OutputMusic::Maker = nullptr;
        FrmDrawToAVI::StartOutZorlantAniFilesHook.Clear();
        ReleaseTwoLampShow();
        OutputFixture::TearDown();
    }

    void Open()
    {
        // The window takes ownership of the clock; the raw pointer lets tests step time by hand
        // and dangles once w is reset.
        auto owned = std::make_unique<ManualClock>();
        clock = owned.get();
        w = std::make_unique<FrmDrawToAVI>(nullptr, std::move(owned));
        w->show();
        // Lets the events queued by show() run, so sizes and the first picture are in place before
        // any check.
        QApplication::processEvents();
    }
    // Steps the player until frame `zen` is shown (or nothing is pending).
    void StepTo(int32_t zen)
    {
        // Stops at frame zen, when the clock has nothing pending (play ended), or after 10000
        // steps, so a player that never reaches zen cannot hang the test; callers check PlayPos
        // themselves.
        for (int guard = 0; guard < 10000 && PlayPos() < zen && clock->Pending(); ++guard)
            clock->Step();
    }
    // Buttons are looked up by their Latin-1 key and triggered as actions, the same path as a user
    // click.
    void Click(const char* key) { w->Button(QString::fromLatin1(key))->trigger(); }
    // Answers the set-up dialog when it shows: the options given, then "输出".
    void AnswerSetup(bool avi, bool withMusic)
    {
        // Registers a handler that runs when the next FrmOutSetup shows. The music box is clicked
        // only when its state differs, so the click's own handlers see a real change; CmdStartOut
        // then closes the dialog.
        answers.Next<FrmOutSetup>([avi, withMusic](FrmOutSetup& d) {
            (avi ? d.OptionAVI : d.OptionZL)->click();
            if (d.ChkMusic->isChecked() != withMusic)
                d.ChkMusic->click();
            d.CmdStartOut->click();
        });
    }
    // Answers the compression dialog when it shows: uncompressed frames.
    void AnswerCompression(bool ok)
    {
        // Same pattern for the compression dialog; ok picks OK or Cancel after choosing the first
        // codec entry.
        answers.Next<FrmAviCompression>([ok](FrmAviCompression& d) {
            d.CmbCodec->setCurrentIndex(0);
            (ok ? d.OKButton : d.CancelButton)->click();
        });
    }

    ModalAnswers answers;
    ScriptedPromptsGuard prompts;
    MusicLog music;
    std::unique_ptr<FrmDrawToAVI> w;
    ManualClock* clock = nullptr;
};

TEST_F(OutputWindowTest, OpensAtTheBoxSizeOnTheCopy)
{
    Open();
    const OutputSizing& s = w->Sizing();
    // The offscreen screen is 800 x 600: the page fits at 200 %, the box too.
    EXPECT_EQ(w->VScrZoom->MostZoom(), s.FitZoomValue());
    EXPECT_EQ(w->VScrZoom->LeastZoom(), 10);
    EXPECT_EQ(w->TxtZoom->text(), s.SizeText());
    EXPECT_EQ(w->PicAVI->size(), QSize(s.OutputWidth(), s.OutputHeight()));
    EXPECT_EQ(OutZoom(), s.Zoom());
    // The output canvas is a copy: same IDs, the main drawing untouched.
    EXPECT_EQ(w->PolarAVI().Page().Shapes().Count(), 2);
    // The main drawing's first shape ID is found in the copy, so the copy keeps IDs rather than
    // numbering shapes anew.
    EXPECT_TRUE(w->PolarAVI().Page().Shapes().ItemByID(canvas->Page().Shapes().Item(1).ID()).IsValid());
    // The drawing is painted into the picture (green fill somewhere).
    const QImage& img = w->PicAVI->Image();
    bool lit = false;
    // Samples every fourth pixel in both directions and stops at the first with a green channel
    // above 200.
    for (int y = 0; y < img.height() && !lit; y += 4)
        for (int x = 0; x < img.width() && !lit; x += 4)
            lit = qGreen(img.pixel(x, y)) > 200;
    EXPECT_TRUE(lit);

    // Zooming out: the size text follows and a new capture is due.
    w->VScrZoom->SetZoom(50);
    EXPECT_EQ(w->TxtZoom->text(), QStringLiteral("200x100"));
    EXPECT_EQ(OutZoom(), 50);
}

TEST_F(OutputWindowTest, SizeArrowsWheelAndKeysGoTheWayTheyPoint)
{
    Open();
    ZoomScrollBar& bar = *w->VScrZoom;
    // The bar's parts as its style places them.
    const auto partRect = [&bar](QStyle::SubControl part) {
        // Builds the option from the bar's own range, position, steps and inverted look, so the
        // style returns the same part rectangles it uses for hit tests, even on an inverted bar.
        QStyleOptionSlider opt;
        opt.initFrom(&bar);
        opt.orientation = Qt::Vertical;
        opt.minimum = bar.minimum();
        opt.maximum = bar.maximum();
        opt.sliderPosition = bar.sliderPosition();
        opt.sliderValue = bar.value();
        opt.singleStep = bar.singleStep();
        opt.pageStep = bar.pageStep();
        opt.upsideDown = bar.invertedAppearance();
        opt.subControls = QStyle::SC_All;
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, &bar);
    };
    const auto press = [&](QStyle::SubControl part) {
        const QRect r = partRect(part);
        ASSERT_TRUE(r.isValid());
        // Press and release at the part's centre make one click on that arrow.
        QTest::mousePress(&bar, Qt::LeftButton, {}, r.center());
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, r.center());
    };
    const auto wheel = [&bar](int delta) {
        // Vertical angle delta of 120 is one wheel notch; positive means up.
        QWheelEvent e(QPointF(bar.rect().center()), QPointF(bar.mapToGlobal(bar.rect().center())), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bar, &e);
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        bool grows;
    };
    // The rule under test: every "up" gesture (top arrow, wheel up, Up key) makes the output
    // larger, every "down" one smaller.
    const Case cases[] = {
        {"top arrow", [&] { press(QStyle::SC_ScrollBarSubLine); }, true},
        {"bottom arrow", [&] { press(QStyle::SC_ScrollBarAddLine); }, false},
        {"wheel up", [&] { wheel(120); }, true},
        {"wheel down", [&] { wheel(-120); }, false},
        {"Up key", [&] { QTest::keyClick(&bar, Qt::Key_Up); }, true},
        {"Down key", [&] { QTest::keyClick(&bar, Qt::Key_Down); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from 100 %, inside 10 to the fit zoom, so both directions have room and
        // the width comparison has a fixed base.
        bar.SetZoom(100);
        const int width = w->Sizing().OutputWidth();
        c.act();
        EXPECT_EQ(bar.Zoom() > 100, c.grows) << bar.Zoom();
        EXPECT_EQ(w->Sizing().OutputWidth() > width, c.grows) << w->Sizing().OutputWidth();
        EXPECT_EQ(w->TxtZoom->text(), w->Sizing().SizeText());
    }
}

TEST_F(OutputWindowTest, RemembersTheZoomWithinTheBarsRange)
{
    // 900 lies above this page's fit zoom; Open must clamp both the bar and the remembered zoom to
    // the top, as in the sizing table's "remembered above fit" case.
    OutZoom() = 900;  // accepted once for a smaller page
    Open();
    EXPECT_EQ(w->VScrZoom->Zoom(), w->Sizing().FitZoomValue());
    EXPECT_LE(OutZoom(), w->Sizing().FitZoomValue());
}

// The music player exists only while music plays: none while the window
// stands, one from Play, none after Stop.
TEST_F(OutputWindowTest, PlaysPausesStopsWithMusic)
{
    // The path need not exist: RecordedMusic only logs what it is told.
    OutputState().MusicFile = QStringLiteral("/nowhere/song.mp3");
    Open();
    EXPECT_TRUE(music.calls.isEmpty());
    Click("Play");
    ASSERT_TRUE(w->zlPlay().IsPlaying());
    // Order matters: the player is made, given the file, then started, all from the one Play
    // click.
    EXPECT_EQ(music.calls, QStringList({QStringLiteral("made"), QStringLiteral("file /nowhere/song.mp3"),
                                        QStringLiteral("play")}));
    // Play captures the play data at the output size, not the page size.
    EXPECT_EQ(PlayData().Width, w->Sizing().OutputWidth());
    StepTo(10);
    EXPECT_EQ(PlayPos(), 10);
    EXPECT_EQ(w->LabZen->text(), QStringLiteral("10/20帧"));
    EXPECT_EQ(w->SlidAniPlay->value(), 10);
    EXPECT_TRUE(w->SlidAniPlay->isVisibleTo(w.get()));
    EXPECT_FALSE(w->LabRem->isVisibleTo(w.get()));

    // Pause holds the frame; the music plays on.
    Click("Pause");
    EXPECT_TRUE(w->zlPlay().Pause);
    // Twenty clock steps while paused leave the frame at 10, and no call beyond the first three
    // reaches the music, so it keeps playing.
    for (int k = 0; k < 20; ++k)
        clock->Step();
    EXPECT_EQ(PlayPos(), 10);
    EXPECT_EQ(music.calls.size(), 3);
    Click("Pause");
    EXPECT_FALSE(w->zlPlay().Pause);

    // Stop: still picture, slider hidden, position 0, music stopped.
    Click("Stop");
    // Drains every pending timer so Stop's effects are complete before checking.
    while (clock->Pending())
        clock->Step();
    EXPECT_FALSE(w->zlPlay().IsPlaying());
    EXPECT_EQ(PlayPos(), 0);
    EXPECT_FALSE(w->SlidAniPlay->isVisibleTo(w.get()));
    // Only the calls after the first three: stop, then the player destroyed.
    EXPECT_EQ(music.calls.mid(3), QStringList({QStringLiteral("stop"), QStringLiteral("gone")}));
    EXPECT_TRUE(w->Button(QStringLiteral("Stop"))->isChecked());
    EXPECT_FALSE(w->Button(QStringLiteral("Play"))->isChecked());

    // Pause while stopped stays released.
    Click("Pause");
    EXPECT_FALSE(w->Button(QStringLiteral("Pause"))->isChecked());
    EXPECT_EQ(music.Players(), 0);
}

TEST_F(OutputWindowTest, ClosingDuringPlayIsSafe)
{
    // The hook is saved and given a value of its own; while the window is open it reports the
    // window's zoom, after the close it must report 33 again, and it is restored at the end.
    const Hook<int32_t()> before = zlLoadPlayDataClass::StillPictureZoomHook;
    zlLoadPlayDataClass::StillPictureZoomHook.Set([] { return 33; });
    Open();
    EXPECT_EQ(zlLoadPlayDataClass::StillPictureZoomHook(), w->Sizing().Zoom());
    Click("Play");
    StepTo(3);
    ASSERT_TRUE(w->zlPlay().IsPlaying());
    EXPECT_EQ(music.Players(), 1);
    // Closing by the exit button hides the window but keeps the object, so the checks can look at
    // its player.
    w->CmdExit->click();
    EXPECT_FALSE(w->isVisible());
    // The music went with the close, before the window object.
    EXPECT_EQ(music.Players(), 0);
    // Whatever the clock still holds ends play without drawing.
    while (clock->Pending())
        clock->Step();
    EXPECT_FALSE(w->zlPlay().IsPlaying());
    // Timers still pending after the close end play without drawing; the play data's quality is
    // left at 0.
    EXPECT_EQ(PlayData().OutputQuality, 0);
    // The still picture's zoom is the one that stood before.
    EXPECT_EQ(zlLoadPlayDataClass::StillPictureZoomHook(), 33);
    w.reset();
    zlLoadPlayDataClass::StillPictureZoomHook = before;
}

TEST_F(OutputWindowTest, ClosingWithAFrameDueIsSafe)
{
    Open();
    Click("Play");
    StepTo(2);
    // The window goes while the player waits for its next frame.
    w->close();
    // Either play has ended or the player is marked stopped; a pending frame must not keep it
    // running.
    EXPECT_FALSE(w->zlPlay().IsPlaying() && !w->zlPlay().IsStop);
    w.reset();  // the pending call goes with the player
}

TEST_F(OutputWindowTest, NoFramesOnlySetsThePlayMode)
{
    // A show of zero frames: Play only switches the play mode to 1, with no player run and no
    // music made.
    MainData().TotalZhen = 0;
    PlayMode() = 0;
    Open();
    Click("Play");
    EXPECT_EQ(PlayMode(), 1);
    EXPECT_FALSE(w->zlPlay().IsPlaying());
    EXPECT_TRUE(music.calls.isEmpty());
}

TEST_F(OutputWindowTest, DoubleSpeedWarningCancelled)
{
    Open();
    // Message answers are taken in order: Cancel refuses double speed and leaves nStep at 1; the
    // second click's Ok sets it to 2.
    prompts->messageAnswers = {Prompts::Cancel, Prompts::Ok};
    w->ChkDoubSpeedPlay->click();
    EXPECT_FALSE(w->ChkDoubSpeedPlay->isChecked());
    EXPECT_EQ(w->zlPlay().nStep, 1);
    w->ChkDoubSpeedPlay->click();
    EXPECT_TRUE(w->ChkDoubSpeedPlay->isChecked());
    EXPECT_EQ(w->zlPlay().nStep, 2);
}

TEST_F(OutputWindowTest, SpeedListSetsThePlaySpeed)
{
    Open();
    // The speed box opens on index 1; index 0 gives a 20 ms frame period.
    EXPECT_EQ(w->CmbZenSpeed->currentIndex(), 1);
    w->CmbZenSpeed_Click(0);
    EXPECT_EQ(MainData().SpeedIndex, 0);
    EXPECT_EQ(FramePeriodMs(), 20);
}

TEST_F(OutputWindowTest, ChosenMusicPlaysAtOnceAndIsKept)
{
    Open();
    Prompts::FileAnswer a;
    a.accepted = true;
    a.files = {QStringLiteral("/music/b.wav")};
    prompts->fileAnswers.push_back(a);
    w->CmdSelectMusic->click();
    EXPECT_EQ(OutputState().MusicFile, QStringLiteral("/music/b.wav"));
    EXPECT_EQ(music.calls, QStringList({QStringLiteral("made"), QStringLiteral("file /music/b.wav"),
                                        QStringLiteral("play")}));
    // Cancel changes nothing.
    prompts->fileAnswers.push_back(Prompts::FileAnswer{});
    w->CmdSelectMusic->click();
    EXPECT_EQ(OutputState().MusicFile, QStringLiteral("/music/b.wav"));
}

TEST_F(OutputWindowTest, MusicSwitchReachesTheSelfPlayingExport)
{
    OutputState().MusicFile = QStringLiteral("/music/a.mp3");
    std::vector<ZorlantExportRequest> calls;
    // The hook records each self-playing export request instead of writing a file.
    FrmDrawToAVI::StartOutZorlantAniFilesHook.Set([&](const ZorlantExportRequest& r) { calls.push_back(r); });
    Open();
    // Two passes through the set-up dialog, without music and then with it.
    for (const bool withMusic : {false, true}) {
        AnswerSetup(false, withMusic);
        w->CmdStartOut->click();
    }
    EXPECT_EQ(answers.Answered(), 2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].IncludeMusic);
    EXPECT_TRUE(calls[1].IncludeMusic);
    EXPECT_EQ(calls[1].MusicFile, QStringLiteral("/music/a.mp3"));
    EXPECT_EQ(calls[1].owner, w.get());
    EXPECT_EQ(calls[1].playData, &PlayData());
    // The play data were captured at the output size before the dialog.
    EXPECT_FALSE(w->NeedsReload);
    EXPECT_EQ(PlayData().Width, w->Sizing().OutputWidth());
    // The AVI choice goes to the AVI export (its save dialog, cancelled here).
    AnswerSetup(true, true);
    w->CmdStartOut->click();
    EXPECT_EQ(answers.Answered(), 3);
    EXPECT_EQ(calls.size(), 2u);
    ASSERT_FALSE(prompts->calls.empty());
    EXPECT_EQ(prompts->calls.back().file.title, QStringLiteral("选择输出文件名和文件夹..."));
    EXPECT_FALSE(w->IsExporting());
}

TEST_F(OutputWindowTest, UnsetSelfPlayingExportIsDisabled)
{
    Open();
    // Without the export hook set, the self-playing choice is disabled and AVI comes preselected.
    answers.Next<FrmOutSetup>([](FrmOutSetup& d) {
        EXPECT_FALSE(d.OptionZL->isEnabled());
        EXPECT_TRUE(d.OptionAVI->isChecked());
        d.CmdCancel->click();
    });
    w->CmdStartOut->click();
    EXPECT_EQ(answers.Answered(), 1);
}

TEST_F(OutputWindowTest, ExportKeepsTheControlBarAway)
{
    Open();
    // An export swaps the play bar for the output bar and disables it; Play is ignored meanwhile.
    w->SetExporting(true);
    EXPECT_FALSE(w->PicPlay->isVisibleTo(w.get()));
    EXPECT_FALSE(w->PicPlay->isEnabled());
    EXPECT_TRUE(w->PicOut->isVisibleTo(w.get()));
    // Play and Stop do nothing while an export runs.
    Click("Play");
    EXPECT_FALSE(w->zlPlay().IsPlaying());
    w->SetExporting(false);
    EXPECT_TRUE(w->PicPlay->isVisibleTo(w.get()));
}

TEST_F(OutputWindowTest, AviExportWritesEveryFrameOrNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.avi"));
    Open();
    // Index 5 is 8 frames per second, which reaches the AVI writer as FPS 8.
    w->CmbZenSpeed->setCurrentIndex(5);  // "8 帧/秒"
    Prompts::FileAnswer save;
    save.accepted = true;
    save.files = {path};

    // A cancelled compression dialog creates nothing.
    prompts->fileAnswers.push_back(save);
    // The save answer is queued but compression is cancelled, so no file is created.
    AnswerCompression(false);
    w->StartDrawToAVI();
    EXPECT_EQ(answers.Answered(), 1);
    EXPECT_FALSE(w->IsExporting());
    EXPECT_FALSE(QFile::exists(path));

    // A whole pass: every frame written, then the question.
    prompts->fileAnswers.push_back(save);
    // No to the play question, so nothing is opened.
    prompts->messageAnswers.push_back(Prompts::No);
    AnswerCompression(true);
    w->StartDrawToAVI();
    EXPECT_EQ(answers.Answered(), 2);
    ASSERT_TRUE(w->IsExporting());
    EXPECT_EQ(PlayMode(), 2);
    EXPECT_EQ(w->DrawToAvi().FPS, 8);
    EXPECT_FALSE(w->PicPlay->isVisibleTo(w.get()));
    while (clock->Pending())
        clock->Step();
    EXPECT_FALSE(w->IsExporting());
    EXPECT_EQ(w->LabOut->text(), QStringLiteral("正在输出...(20帧/20)"));
    ASSERT_FALSE(prompts->Messages().isEmpty());
    EXPECT_EQ(prompts->Messages().last(), QStringLiteral("已经输出AVI文件,是否播放此文件?"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // 20 is the show's frame count, so every frame was written.
    EXPECT_EQ(qFromLittleEndian<quint32>(f.readAll().constData() + 48), 20u);  // avih dwTotalFrames
    f.close();

    // Aborted half-way: the earlier video stays, nothing is asked but the
    // abort's note.
    const qint64 size = QFileInfo(path).size();
    prompts->fileAnswers.push_back(save);
    prompts->messageAnswers = {Prompts::Yes, Prompts::Ok};
    AnswerCompression(true);
    w->StartDrawToAVI();
    EXPECT_EQ(answers.Answered(), 3);
    // Six steps put the export mid-way before the break button aborts it.
    for (int k = 0; k < 6; ++k)
        clock->Step();
    w->CmdBreakAVI->click();
    while (clock->Pending())
        clock->Step();
    EXPECT_FALSE(w->IsExporting());
    // The earlier video keeps its size, and the folder still holds one file, so no partial file is
    // left beside it.
    EXPECT_EQ(QFileInfo(path).size(), size);
    EXPECT_NE(prompts->Messages().last(), QStringLiteral("已经输出AVI文件,是否播放此文件?"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// "是" to the question after a whole export: the AVI file goes to the
// desktop's program for it.
TEST_F(OutputWindowTest, AviPlayQuestionAnsweredYesOpensTheFileOnTheDesktop)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.avi"));
    // Records the URLs handed to the desktop instead of opening them.
    DesktopUrlRecorder desktop;
    Open();
    Prompts::FileAnswer save;
    save.accepted = true;
    save.files = {path};
    prompts->fileAnswers.push_back(save);
    prompts->messageAnswers.push_back(Prompts::Yes);
    AnswerCompression(true);
    w->StartDrawToAVI();
    EXPECT_EQ(answers.Answered(), 1);
    while (clock->Pending())
        clock->Step();
    EXPECT_FALSE(w->IsExporting());
    EXPECT_TRUE(prompts->Messages().contains(QStringLiteral("已经输出AVI文件,是否播放此文件?")));
    // Exactly one URL, the written file as a local-file URL.
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
}

TEST_F(OutputWindowTest, ClosingDuringAnExportKeepsNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.avi"));
    Open();
    Prompts::FileAnswer save;
    save.accepted = true;
    save.files = {path};
    prompts->fileAnswers.push_back(save);
    AnswerCompression(true);
    w->StartDrawToAVI();
    EXPECT_EQ(answers.Answered(), 1);
    // Four steps leave the export mid-way; closing then must leave no file at all in the folder.
    for (int k = 0; k < 4; ++k)
        clock->Step();
    w->close();
    while (clock->Pending())
        clock->Step();
    w.reset();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
