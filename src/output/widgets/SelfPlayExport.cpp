/*
 * Runs the self-playing export from the save dialog to the play question. StartOutZorlantAniFiles
 * asks for the file name first, then checks the stub before the music, so a stub that cannot be
 * used ends the export before any question about music. From just after the dialog on, ExportScope
 * keeps the owner disabled and the progress window up. Its End runs before each message box and
 * again from the destructor on every return.
 */
#include "output/widgets/SelfPlayExport.h"

#include <QProcess>
#include <QWidget>

#include "core/SharedHelpers.h"
#include "core/widgets/FrmProgress.h"
#include "core/zlFileDlg.h"
#include "foundation/Folders.h"
#include "foundation/Prompts.h"
#include "output/SelfPlayFile.h"

namespace {

constexpr int kProgressMax = 15;

// Re-enables the owner and closes the progress window however the export
// ends.
class ExportScope {
public:
    // The owner is disabled on construction, so it stays disabled from just after the save dialog
    // until End.
    explicit ExportScope(QWidget* owner) : owner_(owner)
    {
        if (owner_)
            owner_->setEnabled(false);
    }
    ~ExportScope() { End(); }
    void Progress(int value)
    {
        FrmProgress& w = ProgressWindow();
        // The progress window is set up on its first value only, so an export that ends before any
        // progress never shows it.
        if (!shown_) {
            w.SetMax(kProgressMax);
            w.ShowText(QStringLiteral("正在输出,请稍候..."));
            shown_ = true;
        }
        w.SetProValue(value);
    }
    void End()
    {
        // A second call does nothing, because shown_ is false and owner_ is null; this lets the
        // destructor follow an explicit End.
        if (shown_)
            FrmProgress::Unload();
        shown_ = false;
        if (owner_)
            owner_->setEnabled(true);
        owner_ = nullptr;
    }

private:
    QWidget* owner_;
    bool shown_ = false;
};

// The stub's fault as the user is told it; empty when it is ready.
QString stubFault(SelfPlayStubState state, const QString& path)
{
    switch (state) {
    case SelfPlayStubState::Ready:
        return {};
    case SelfPlayStubState::Missing:
        return QStringLiteral("生成所需的文件丢失!\n%1").arg(path);
    case SelfPlayStubState::TooLarge:
        return QStringLiteral("生成所需的文件不能使用!\n%1\n文件超过 %2 字节。")
            .arg(path)
            .arg(SelfPlayLayout::kStubArea);
    case SelfPlayStubState::Unreadable:
        return QStringLiteral("生成所需的文件无法读取!\n%1").arg(path);
    }
    // Reached only with a state outside the four enumerators.
    return {};
}

// False when the export is to end: the music cannot go in and the user
// does not want the show without it.
bool settleMusic(SelfPlayMusic& music)
{
    QString why;
    // Only a playlist and a file over the limit stop to ask; every other state goes on unchanged.
    if (music.state == SelfPlayMusic::State::Playlist)
        why = QStringLiteral("音乐文件是播放列表,不能加入动画文件:\n%1").arg(music.Path);
    else if (music.state == SelfPlayMusic::State::TooLarge)
        why = QStringLiteral("音乐文件超过 2 GB,不能加入动画文件:\n%1").arg(music.Path);
    else
        return true;
    const Prompts::Button answer = MsgBox(why + QStringLiteral("\n是否不加音乐输出动画文件?"),
                                          Prompts::Yes | Prompts::No, Prompts::Icon::Warning);
    if (answer != Prompts::Yes)
        return false;
    // An empty SelfPlayMusic, so the show is written with no music.
    music = SelfPlayMusic{};
    return true;
}

}  // namespace

std::function<bool(const QString&)>& SelfPlayStarter()
{
    // A static slot returned by reference, so tests can assign their own starter; the default
    // starts the file with no arguments.
    static std::function<bool(const QString&)> start = [](const QString& path) {
        return QProcess::startDetached(path, {});
    };
    return start;
}

QString SelfPlayStubPath()
{
    const QString soft = Folders::ShippedFolder(Folders::ProgrammerFolderName());
    return soft.isEmpty() ? QString() : soft + QStringLiteral("/zlanimain.bin");
}

bool StartOutZorlantAniFiles(QWidget* owner, const QString& MusicFile, bool includeMusic,
                             const PlayDataRecord& play, const FlowTable& flows, int32_t SpeedIndex)
{
    zlFileDlg dlg;
    dlg.SetDefaultExt(QStringLiteral("EXE"));
    dlg.SetDlgTitle(QStringLiteral("选择输出文件名和文件夹..."));
    dlg.SetFilter(QStringLiteral("Zorlant自播放动画文件(EXE)|*.EXE"));
    dlg.SetOwnerHwnd(owner);
    QString OutFileName = QStringLiteral("Zorlant自播放动画文件");
    // Cancelling returns before the owner is disabled or the stub is read.
    if (!dlg.DlgGetSaveFileName(OutFileName))
        return false;

    WaitMs(100);
    ExportScope scope(owner);

    // The stub first: nothing is touched when it cannot be used.
    const QString stubPath = SelfPlayStubPath();
    QByteArray stub;
    const QString fault = stubFault(ReadSelfPlayStub(stubPath, stub), stubPath);
    if (!fault.isEmpty()) {
        // The scope ends first, so the owner is enabled again and the progress window closed while
        // the box shows.
        scope.End();
        MsgBox(fault, Prompts::Ok, Prompts::Icon::Warning);
        return false;
    }
    SelfPlayMusic music = includeMusic ? CheckSelfPlayMusic(MusicFile) : SelfPlayMusic{};
    if (!settleMusic(music))
        return false;

    // The bar runs to 10 before the write; the writer's callback moves it during the write, and 15
    // marks a whole file.
    for (int step = 0; step <= 10; ++step)
        scope.Progress(step);
    QString why;
    const bool written = WriteSelfPlayFile(OutFileName, stub, play, flows, music, &why,
                                           [&scope](int value) { scope.Progress(value); }, SpeedIndex);
    if (written)
        scope.Progress(kProgressMax);
    scope.End();
    if (!written) {
        MsgBox(QStringLiteral("输出动画文件失败!\n%1\n%2").arg(OutFileName, why), Prompts::Ok,
               Prompts::Icon::Critical);
        return false;
    }
    // Asked only after a whole file. A starter that fails is reported, but the export still counts
    // as written.
    if (MsgBox(QStringLiteral("已经输出动画文件,是否播放此文件?"), Prompts::Yes | Prompts::No) == Prompts::Yes
        && !SelfPlayStarter()(OutFileName))
        MsgBox(QStringLiteral("无法播放动画文件:\n%1").arg(OutFileName), Prompts::Ok, Prompts::Icon::Critical);
    return true;
}
