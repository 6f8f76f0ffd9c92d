#pragma once
// The output window: the whole show full screen at an output size the user
// sets with the zoom bar, played by the window's own player with music, and
// the start of the two exports. The music player exists only while music
// plays (see MusicPlay).
//
// The window works on its own in-memory copy of the main drawing (the
// output canvas PolarAVI, never shown, IDs kept), painted at the output
// zoom into the output picture PicAVI and captured from there into the
// program-wide PlayData() by OutLoadPlayData(). The size arithmetic is
// OutputSizing's; the music choice lives in the session (OutputState()).
//
// Playing is timer-driven: Play returns at once and the player's steps run
// from the event loop, so the window stays live. Closing stops the player
// first; the player and the window are then deleted by whoever opened it
// (deleteLater), never inside a frame step. While an export runs the control
// bar stays hidden and inert: only "中止输出" ends an export.
//
// While the window is open the still picture sizes flow lamps at the output
// zoom; the answer that stood before is given back when it closes.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

#include "canvas/Canvas.h"
#include "foundation/Hook.h"
#include "output/OutputSizing.h"
#include "output/ZorlantExportRequest.h"
#include "player/PlayerClock.h"

class MusicPlay;
class PictureBox;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QToolBar;
class zlAniNewPlayClass;
class zlDrawToAviClass;
class ZoomScrollBar;

class FrmDrawToAVI : public QDialog {
    Q_OBJECT
public:
    // clock: the player's (tests step one of their own); none: the program's.
    explicit FrmDrawToAVI(QWidget* owner = nullptr, std::unique_ptr<PlayerClock> clock = nullptr);
    ~FrmDrawToAVI() override;

    // The self-playing export (set by start-up once it is built). Unset, its
    // option in the set-up dialog is disabled.
    static inline Hook<void(const ZorlantExportRequest&)> StartOutZorlantAniFilesHook;

    // ---- controls
    PictureBox* PicAVI = nullptr;      // output picture
    QWidget* PicPlay = nullptr;        // control bar
    QToolBar* TbrAni = nullptr;        // "Play", "Pause", "Stop"
    QSlider* SlidAniPlay = nullptr;
    QLabel* LabRem = nullptr;
    QLineEdit* TxtZoom = nullptr;
    ZoomScrollBar* VScrZoom = nullptr;  // its top end is the largest zoom
    QComboBox* CmbZenSpeed = nullptr;
    QCheckBox* ChkDoubSpeedPlay = nullptr;
    QCheckBox* ChkPlayBlue = nullptr;
    QPushButton* CmdSelectMusic = nullptr;
    QPushButton* CmdStartOut = nullptr;
    QPushButton* CmdExit = nullptr;
    QWidget* PicOut = nullptr;         // export bar
    QLabel* LabOut = nullptr;
    QProgressBar* ProBarAVI = nullptr;
    QPushButton* CmdBreakAVI = nullptr;
    QLabel* LabZen = nullptr;
    QLabel* LabZenSpeed = nullptr;

    // The toolbar's button of a key ("Play", "Pause", "Stop").
    QAction* Button(const QString& key) const;

    // ---- state
    Canvas& PolarAVI() { return *polarAVI_; }
    zlAniNewPlayClass& zlPlay() { return *zlPlay_; }
    const OutputSizing& Sizing() const { return sizing_; }
    // The play data must be captured again (the output size changed).
    bool NeedsReload = true;
    // "加入音乐文件" of the last set-up dialog.
    bool zlIsOutMusic = true;
    // An export runs: the control bar stays hidden and inert.
    bool IsExporting() const { return exporting_; }
    void SetExporting(bool on);

    // ---- commands
    void TbrAni_ButtonClick(const QString& key);
    // Stops the player and the music and shows the still picture.
    void StopPlay();
    void VScrZoom_Change(int value);
    void CmbZenSpeed_Click(int index);
    void ChkDoubSpeedPlay_Click();
    void ChkPlayBlue_Click();
    void CmdSelectMusic_Click();
    void CmdStartOut_Click();
    void CmdExit_Click();
    void CmdBreakAVI_Click();
    // The exports, on the play data as captured for the current size.
    void StartOutZorlantAniFiles();
    // The AVI export: save and compression dialogs, then the player's export
    // pass writes every frame; the pass ends in FinishDrawToAVI.
    void StartDrawToAVI();
    // The window's AVI writer (made on first use, gone with the window).
    zlDrawToAviClass& DrawToAvi();
    // Captures the play data again at the output size and shows the still
    // picture.
    void ReloadOutputData();

    void zlPlay_ZenChange(int32_t Zen);
    void zlPlay_ZenSpeed(int32_t Speed);

public slots:
    void done(int r) override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void BuildControlBar();
    void BuildExportBar();
    void SetupOutputCanvas();
    void ApplyCanvasSize();
    void CenterOutputCanvas();
    void PaintCanvasToPicture();
    void Play();
    void Pause();
    void Stop();
    void SetBackColor(const QColor& c);
    // The music player is made when music starts and dropped when it stops.
    void StartMusic(const QString& file);
    void StopMusic();
    void PressOnly(const QString& key);
    bool AVICreate();
    void WriteAviFrame(int32_t Zen);
    void FinishDrawToAVI();
    void EndExport();

    std::unique_ptr<Canvas> polarAVI_;
    std::unique_ptr<zlAniNewPlayClass> zlPlay_;
    std::unique_ptr<MusicPlay> music_;  // only while music plays
    std::unique_ptr<zlDrawToAviClass> drawToAvi_;
    QColor exportBackColor_;
    bool exportAborted_ = false;
    int32_t framesWritten_ = 0;
    OutputSizing sizing_;
    Hook<int32_t()> savedStillZoom_;
    bool zoomReady_ = false;
    bool exporting_ = false;
    bool closed_ = false;
    bool stopped_ = true;  // Stop was the last of Play and Stop
    QColor savedBackColor_;
};

// Opens the exported video with the desktop's program for it; where the
// desktop has none, a message says so and where the file is.
void OpenExportedVideo(const QString& path);

// The output chain from the quality dialog on: FrmSetOutQual modal over
// owner; on OK the output window, modal, maximised, owned by owner.
void ShowSetOutQual(QWidget* owner);
