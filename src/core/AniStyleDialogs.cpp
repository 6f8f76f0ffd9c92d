/*
 * Builds the Open and Save dialogs for preset-style files from one shared setup, runs them and
 * passes the chosen path to the files object to read or write. Each command stores the chosen path
 * before the file operation runs, so a caller sees the path even when reading or writing fails.
 * styleName is set only after that operation succeeds.
 */
#include "core/AniStyleDialogs.h"

#include <algorithm>

#include "foundation/Folders.h"
#include "core/zlFileDlg.h"
#include "core/zlFilesClass.h"

namespace {

// Shared dialog setup: filter index 1 selects the single *.zsl entry of StyleFilter, and the
// dialog starts in the preset-style folder.
zlFileDlg StyleDialog(QObject* owner, const QString& title)
{
    zlFileDlg dlg;
    dlg.SetOwnerHwnd(owner);
    dlg.SetDlgTitle(title);
    dlg.SetFilter(AniStyleDialogs::StyleFilter());
    dlg.SetFilterIndex(1);
    dlg.SetInitDirectory(AniStyleDialogs::StylesFolder());
    return dlg;
}

QString StyleName(const QString& fileTitle)
{
    // Drops the last four characters, so "red.zsl" gives "red". std::max keeps the count from
    // going below 0, so a title shorter than four characters, such as "ab", gives an empty name.
    return fileTitle.left(std::max<qsizetype>(0, fileTitle.size() - 4));
}

} // namespace

QString AniStyleDialogs::StylesFolder()
{
    return Folders::UserFolder(QStringLiteral("预设样式"));
}

QString AniStyleDialogs::StyleFilter()
{
    return QStringLiteral("Lumiquad预设样式 (*.zsl)|*.zsl");
}

bool AniStyleDialogs::CmdOpenStyles(QObject* owner, QString& styleName, QString* chosenPath)
{
    zlFileDlg dlg = StyleDialog(owner, QStringLiteral("打开预设样式"));
    dlg.SetFileMustExist(true);
    QString path;
    QString title;
    if (!dlg.DlgGetOpenFileName(path, title))
        return false;
    // The path is reported before AniOpenStyles runs, so a file that fails to read still leaves
    // its path in chosenPath.
    if (chosenPath)
        *chosenPath = path;
    if (!Files().AniOpenStyles(path))
        return false;
    // Reached only after a successful read, so a failed read leaves styleName as it was.
    styleName = StyleName(title);
    return true;
}

bool AniStyleDialogs::CmdSaveStyles(QObject* owner, QString& styleName, QString* chosenPath)
{
    zlFileDlg dlg = StyleDialog(owner, QStringLiteral("保存当前参数"));
    dlg.SetOverwritePrompt(true);
    dlg.SetDefaultExt(QStringLiteral("zsl"));
    QString path;
    QString title;
    if (!dlg.DlgGetSaveFileName(path, title))
        return false;
    if (chosenPath)
        *chosenPath = path;
    if (!Files().AniSaveStyles(path))
        return false;
    styleName = StyleName(title);
    return true;
}
