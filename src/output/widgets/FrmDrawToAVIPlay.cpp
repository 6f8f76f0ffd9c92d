// The output window's playing: the toolbar's Play, Pause and Stop, the
// player's events, speed and layer options, the music and the exports.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "animation/zlAniDesignClass.h"
#include "core/MainData.h"
#include "core/SharedHelpers.h"
#include "core/SharedViewState.h"
#include "core/zlFileDlg.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"
#include "output/OutputWindowState.h"
#include "output/widgets/FrmDrawToAVI.h"
#include "output/widgets/FrmOutSetup.h"
#include "output/widgets/MusicPlay.h"
#include "player/PlayData.h"
#include "player/widgets/PictureBox.h"
#include "player/zlAniNewPlayClass.h"
#include "player/zlLoadPlayDataClass.h"

void FrmDrawToAVI::TbrAni_ButtonClick(const QString& key)
{
    // During an export the toolbar does nothing, and only CmdBreakAVI can end the pass.
    if (exporting_)
        return;
    if (key == QLatin1String("Play"))
        Play();
    else if (key == QLatin1String("Pause"))
        Pause();
    else if (key == QLatin1String("Stop"))
        Stop();
}

void FrmDrawToAVI::PressOnly(const QString& key)
{
    // The three buttons behave as a radio group: only the one matching key stays checked, and a
    // key that matches none unchecks all three.
    for (const char* k : {"Play", "Pause", "Stop"})
        if (QAction* a = Button(QString::fromLatin1(k)))
            a->setChecked(key == QLatin1String(k));
}

void FrmDrawToAVI::Play()
{
    // Mode 1 is set first, so the player's frame events update the slider and the frame label.
    PlayMode() = 1;
    PicPlay->setFocus();
    const int32_t total = MainData().TotalZhen;
    if (total == 0) {
        // With no frames, the buttons are set back to match what the player is doing and nothing
        // starts.
        PressOnly(zlPlay_->IsPlaying() ? QStringLiteral("Play") : QStringLiteral("Stop"));
        return;
    }
    // A second Play while the show runs starts no second loop, and the play
    // data the running player reads are left alone.
    if (zlPlay_->IsPlaying()) {
        // Only the button is re-pressed; the mode and focus set above stay as they are.
        Button(QStringLiteral("Play"))->setChecked(true);
        return;
    }
    if (NeedsReload) {
        // Only the bitmaps are captured again here, while LoadAniPlayData below runs on every
        // Play.
        OutLoadPlayData().LoadBmpData(*polarAVI_, PicAVI->size());
        NeedsReload = false;
    }
    SlidAniPlay->setMaximum(total);
    PressOnly(QStringLiteral("Play"));
    SetBackColor(Qt::black);
    OutLoadPlayData().LoadAniPlayData();
    zlPlay_->FlowZoom = TryRoundHalfEven(polarAVI_->Zoom()).value_or(OutputSizing::kMostZoom);
    SlidAniPlay->show();
    LabRem->hide();
    // The session's music starts, and StartMusic first drops any preview that is still playing.
    StartMusic(OutputState().MusicFile);
    stopped_ = false;
    // false starts a show pass, not an export, and the call returns at once while the frames run
    // from the event loop.
    zlPlay_->Play(*PicAVI, false);
}

void FrmDrawToAVI::Pause()
{
    // Pause toggles: while playing and unpaused it pauses, and in every other case, including when
    // nothing plays, it clears the pause and the button.
    if (zlPlay_->IsPlaying() && !zlPlay_->Pause) {
        Button(QStringLiteral("Pause"))->setChecked(true);
        zlPlay_->Pause = true;
    } else {
        zlPlay_->Pause = false;
        Button(QStringLiteral("Pause"))->setChecked(false);
    }
}

void FrmDrawToAVI::Stop()
{
    stopped_ = true;
    // The frame-0 still is shown only when the player was running, but the buttons, slider, colour
    // and music are reset in every case.
    if (zlPlay_->IsPlaying()) {
        zlPlay_->StopPlay();
        OutLoadPlayData().ShowBmp(*PicAVI, 0);
    }
    PressOnly(QStringLiteral("Stop"));
    {
        // The blocker keeps the reset from sending valueChanged, so no slot connected to the
        // slider acts on it.
        const QSignalBlocker block(SlidAniPlay);
        SlidAniPlay->setValue(0);
    }
    SlidAniPlay->hide();
    LabRem->show();
    PlayPos() = 0;
    SetBackColor(savedBackColor_);
    StopMusic();
}

void FrmDrawToAVI::StopPlay()
{
    Stop();
}

void FrmDrawToAVI::zlPlay_ZenChange(int32_t Zen)
{
    // Any mode other than 1 is taken as the export pass, where each frame event is written to the
    // file first and the progress is updated after.
    if (PlayMode() == 1) {
        LabZen->setText(OutputText::FrameLabel(Zen, MainData().TotalZhen));
        const QSignalBlocker block(SlidAniPlay);
        SlidAniPlay->setValue(Zen);
        return;
    }
    WriteAviFrame(Zen);
    LabOut->setText(OutputText::ExportProgress(Zen, MainData().TotalZhen));
    ProBarAVI->setValue(Zen);
}

void FrmDrawToAVI::zlPlay_ZenSpeed(int32_t Speed)
{
    // The speed label is updated only during on-screen play.
    if (PlayMode() == 1)
        LabZenSpeed->setText(OutputText::SpeedLabel(Speed));
}

void FrmDrawToAVI::CmbZenSpeed_Click(int index)
{
    int32_t i = index;
    SetPlaySpeed(i);
}

void FrmDrawToAVI::ChkDoubSpeedPlay_Click()
{
    // Unticking goes back to single steps with no question, while ticking asks first, and Cancel
    // unticks the box so the box and nStep agree.
    if (!ChkDoubSpeedPlay->isChecked()) {
        zlPlay_->nStep = 1;
        return;
    }
    const Prompts::Button answer = MsgBox(QStringLiteral("注意:使用倍速播放会降低播放效果,如果实测速度\n\r"
                                                         "达不到所选择的速度时建议使用。"),
                                          Prompts::Ok | Prompts::Cancel, Prompts::Icon::Information);
    if (answer == Prompts::Ok) {
        zlPlay_->nStep = 2;
    } else {
        zlPlay_->nStep = 1;
        ChkDoubSpeedPlay->setChecked(false);
    }
}

void FrmDrawToAVI::ChkPlayBlue_Click()
{
    // Checked gives -1 and unchecked gives 0.
    PlayData().LayerBlend = ChkPlayBlue->isChecked() ? -1 : 0;
}

void FrmDrawToAVI::CmdSelectMusic_Click()
{
    OutputWindowState& state = OutputState();
    zlFileDlg dlg;
    dlg.SetDlgTitle(QStringLiteral("选择音乐文件名和文件夹..."));
    dlg.SetFilter(QStringLiteral("音频文件(*.mid;*.mp3;*.wav;*.m3u;*.wma)|*.mid;*.mp3;*.wav;*.m3u;*.wma"));
    dlg.SetInitDirectory(state.MusicFolder);
    dlg.SetOwnerHwnd(this);
    dlg.SetFileMustExist(true);
    QString file;
    if (!dlg.DlgGetOpenFileName(file))
        return;
    // The folder is read back from the dialog, so the next selection opens where this one ended.
    state.MusicFolder = dlg.InitDirectory();
    state.MusicFile = file;
    // A preview: it plays on until Stop or the next Play replaces it.
    StartMusic(file);
}

void FrmDrawToAVI::StartMusic(const QString& file)
{
    // Only one music player exists at a time, so the old one is dropped before the new one is
    // made.
    StopMusic();
    music_ = MusicPlay::Start(file);
}

void FrmDrawToAVI::StopMusic()
{
    music_.reset();  // stops it, and a MIDI render with it
}

void FrmDrawToAVI::CmdStartOut_Click()
{
    if (exporting_)
        return;
    // A running show is stopped before the set-up dialog opens, so an export always starts from a
    // stopped player.
    StopPlay();
    if (NeedsReload)
        ReloadOutputData();
    const bool selfPlaying = StartOutZorlantAniFilesHook.IsSet();
    // The AVI option is always enabled; when no self-playing export is set, AVI is checked in
    // advance because the dialog's default option is disabled.
    const bool avi = true;
    FrmOutSetup setup(this);
    setup.OptionZL->setEnabled(selfPlaying);
    setup.OptionAVI->setEnabled(avi);
    if (!selfPlaying && avi)
        setup.OptionAVI->setChecked(true);
    setup.CmdStartOut->setEnabled(selfPlaying || avi);
    if (setup.exec() != QDialog::Accepted)
        return;
    zlIsOutMusic = setup.ChkMusic->isChecked();
    // The self-playing export runs only if its option was chosen and the hook is set, and
    // otherwise a checked AVI option runs the AVI export.
    if (setup.OptionZL->isChecked() && selfPlaying)
        StartOutZorlantAniFiles();
    else if (setup.OptionAVI->isChecked() && avi)
        StartDrawToAVI();
}

void FrmDrawToAVI::StartOutZorlantAniFiles()
{
    ZorlantExportRequest request;
    request.owner = this;
    request.MusicFile = OutputState().MusicFile;
    request.IncludeMusic = zlIsOutMusic;
    // The request carries the address of the program-wide play data as captured at the output
    // size, not a copy of it.
    request.playData = &PlayData();
    StartOutZorlantAniFilesHook(request);
}

void FrmDrawToAVI::ReloadOutputData()
{
    // The animation mode is set up again before the capture that the builder calls below read.
    AniDesign().AniModeInit(true);
    zlLoadPlayDataClass& builder = OutLoadPlayData();
    builder.LoadBmpData(*polarAVI_, PicAVI->size());
    builder.LoadAniPlayData();
    builder.ShowBmp(*PicAVI, 0);
    NeedsReload = false;
}

void FrmDrawToAVI::CmdExit_Click()
{
    // The player is stopped before the window closes.
    zlPlay_->StopPlay();
    close();
}

void FrmDrawToAVI::CmdBreakAVI_Click()
{
    const Prompts::Button answer = MsgBox(QStringLiteral("此操作将中止输出AVI文件,是否中止?"),
                                          Prompts::Yes | Prompts::No, Prompts::Icon::Warning);
    // The abort takes effect only if an export still runs after the question, so an export that
    // ended while the box was open is left alone. The flag makes FinishDrawToAVI treat the pass as
    // incomplete.
    if (answer == Prompts::Yes && exporting_) {
        exportAborted_ = true;
        zlPlay_->StopPlay();
    }
}
