// The output window's AVI export: the save and compression dialogs, the
// player's export pass writing every frame, and the end of the pass.
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QUrl>

#include "core/MainData.h"
#include "core/SharedViewState.h"
#include "core/zlFileDlg.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"
#include "output/widgets/FrmAviCompression.h"
#include "output/widgets/FrmDrawToAVI.h"
#include "output/zlDrawToAviClass.h"
#include "player/FrameBuffer.h"
#include "player/widgets/PictureBox.h"
#include "player/zlAniNewPlayClass.h"
#include "player/zlLoadPlayDataClass.h"

namespace {
// The writer's reason, when it has one, on a line of its own.
void ShowCreateError(const QString& why = QString())
{
    QString text = QStringLiteral("写入AVI文件错误.");
    if (!why.isEmpty())
        text += QLatin1Char('\n') + why;
    MsgBox(text, Prompts::Ok, Prompts::Icon::Information, kTitle2003());
}
}  // namespace

// The writer is made lazily and then reused by StartDrawToAVI, AVICreate, WriteAviFrame and
// FinishDrawToAVI, so its FPS, Compression and file name carry over from one export to the next in
// the same window.
zlDrawToAviClass& FrmDrawToAVI::DrawToAvi()
{
    if (!drawToAvi_)
        drawToAvi_ = std::make_unique<zlDrawToAviClass>();
    return *drawToAvi_;
}

void FrmDrawToAVI::StartDrawToAVI()
{
    const int32_t total = MainData().TotalZhen;
    // An empty show, an export already running or a show still playing returns before any state
    // changes, so nothing needs undoing.
    if (total == 0 || exporting_ || zlPlay_->IsPlaying())
        return;
    // The capture is redone only when the output size changed, so the frames match PicAVI's
    // current size.
    if (NeedsReload)
        ReloadOutputData();
    // The window colour is kept before it turns black, so EndExport can restore it on every way
    // out, a cancelled dialog included.
    exportBackColor_ = palette().color(QPalette::Window);
    SetBackColor(Qt::black);
    SetExporting(true);
    zlPlay_->ClsBitMap();
    LabOut->clear();
    // Mode 2 makes zlPlay_ZenChange write each frame to the file and not to the slider and frame
    // label.
    PlayMode() = 2;
    zlDrawToAviClass& avi = DrawToAvi();
    // The frame rate comes from the speed box's text as it stands when the export starts.
    avi.FPS = zlDrawToAviClass::FpsOfSpeedText(CmbZenSpeed->currentText());
    // A false result covers a cancelled save dialog, a cancelled compression dialog and a failed
    // create, and all three end with EndExport and no pass.
    if (!AVICreate()) {
        EndExport();
        return;
    }
    ProBarAVI->setMaximum(total);
    ProBarAVI->setValue(0);
    zlLoadPlayDataClass& builder = OutLoadPlayData();
    if (builder.IsZoomChange)
        builder.LoadBmpData(*polarAVI_, PicAVI->size());
    builder.LoadAniPlayData();
    // If TryRoundHalfEven gives no value for the canvas zoom, the largest output zoom is used.
    zlPlay_->FlowZoom = TryRoundHalfEven(polarAVI_->Zoom()).value_or(OutputSizing::kMostZoom);
    // A step of 1 draws and writes every frame, whatever the double-speed check says.
    zlPlay_->nStep = 1;
    exportAborted_ = false;
    framesWritten_ = 0;
    // If the export pass cannot start, the file that was already created is closed as incomplete
    // and the error box is shown.
    if (!zlPlay_->Play(*PicAVI, true)) {
        avi.AVIClose(false);
        ShowCreateError();
        EndExport();
    }
    // The pass runs from the event loop; FinishDrawToAVI ends it.
}

bool FrmDrawToAVI::AVICreate()
{
    zlDrawToAviClass& avi = DrawToAvi();
    zlFileDlg dlg;
    dlg.SetDefaultExt(QStringLiteral("AVI"));
    dlg.SetDlgTitle(QStringLiteral("选择输出文件名和文件夹..."));
    dlg.SetFilter(QStringLiteral("Windows 视频文件(AVI)|*.AVI"));
    dlg.SetOwnerHwnd(this);
    dlg.SetInitDirectorySpecial(zlFileDlg::CSIDL_PERSONAL);
    dlg.SetOverwritePrompt(true);
    avi.szOutputAVIFile = zlDrawToAviClass::ProposedName();
    QString file = avi.szOutputAVIFile;
    if (!dlg.DlgGetSaveFileName(file))
        return false;
    avi.szOutputAVIFile = file;
    // Nothing is created before the codec is chosen.
    FrmAviCompression compression(avi.Compression, this);
    if (compression.exec() != QDialog::Accepted)
        return false;
    if (!avi.AVICreate(PicAVI->size())) {
        ShowCreateError(avi.ErrorText());
        return false;
    }
    return true;
}

void FrmDrawToAVI::WriteAviFrame(int32_t Zen)
{
    // Frame events count from 1 but the writer's index starts at 0, so Zen 1 is written at index
    // 0. framesWritten_ keeps the last frame number for the completeness check.
    DrawToAvi().AVIWrite(FramePixels(), int64_t(Zen) - 1);
    framesWritten_ = Zen;
}

void FrmDrawToAVI::FinishDrawToAVI()
{
    zlDrawToAviClass& avi = DrawToAvi();
    // For example, with 120 frames the pass is complete when the last Zen is 120, and it is
    // incomplete if it stopped at 57 or was aborted. The play offer further down needs AVIClose to
    // report the file as placed.
    const bool complete = !exportAborted_ && framesWritten_ >= MainData().TotalZhen;
    const bool placed = avi.AVIClose(complete);
    // A window that is closing asks nothing more.
    if (!closed_) {
        // A writer error comes before the other messages unless the user aborted, in which case
        // the abort message is shown.
        if (avi.Error() != 0 && !exportAborted_) {
            MsgBox(QStringLiteral("There was an error writing the file."), Prompts::Ok, Prompts::Icon::Information,
                   kTitle2003());
        } else if (!complete) {
            MsgBox(QStringLiteral("已中止输出AVI文件,未保存任何文件。"), Prompts::Ok, Prompts::Icon::Information);
        } else if (placed
                   && MsgBox(QStringLiteral("已经输出AVI文件,是否播放此文件?"), Prompts::Yes | Prompts::No,
                             Prompts::Icon::Question)
                          == Prompts::Yes) {
            OpenExportedVideo(avi.szOutputAVIFile);
        }
    }
    // EndExport runs even while the window is closing, so the exporting state and the colour are
    // always given back.
    EndExport();
}

void OpenExportedVideo(const QString& path)
{
    // When the desktop cannot open the file, the message shows the path with native separators.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
    MsgBox(QStringLiteral("没有找到可以播放AVI文件的程序。视频文件已保存在:\n%1").arg(QDir::toNativeSeparators(path)),
           Prompts::Ok, Prompts::Icon::Information);
}

void FrmDrawToAVI::EndExport()
{
    SetExporting(false);
    SetBackColor(exportBackColor_);
}
