// The clip editor's two save commands: the planes as a clip file and the
// selected block as a template file, each through the editor's own save
// dialog.
#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "clipeditor/widgets/FrmAniCustom.h"

namespace {

// Prepares a save dialog as both commands show it: the overwrite question,
// an empty name, the first filter, no default extension (the document
// appends the extension to a name typed without it).
void PrepareSave(zlFileDlg& dlg, QObject* owner, const QString& title, const QString& filter,
                 const QString& folder)
{
    dlg.SetOwnerHwnd(owner);
    dlg.SetDlgTitle(title);
    dlg.SetFilter(filter);
    dlg.SetFilterIndex(1);
    dlg.SetInitDirectory(folder);
    dlg.SetDefaultExt(QString());
    dlg.SetOverwritePrompt(true);
    dlg.SetFlags(0);
}

// The dialog asks before replacing the name as typed; the document then
// appends the extension to a name without it, so a file of that longer name
// is asked about here. True when the save may go ahead.
bool MayReplace(const QString& chosen, const QString& extension, const QString& title)
{
    const QString target = ClipDocument::WithExtension(chosen, extension);
    if (target == chosen || !QFileInfo::exists(target))
        return true;
    return MsgBox(QStringLiteral("%1 已存在。\n要替换它吗?").arg(QFileInfo(target).fileName()),
                  Prompts::Yes | Prompts::No, Prompts::Icon::Warning, title)
        == Prompts::Yes;
}

}  // namespace

void FrmAniCustom::BuildFileCommands()
{
    for (const char* name : {"mnuSaveCustom", "Save"}) {
        QAction* a = Action(QString::fromLatin1(name));
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this] { SaveCustom(); });
    }
    QAction* t = Action(QStringLiteral("mnuSaveTemplate"));
    t->setEnabled(true);
    connect(t, &QAction::triggered, this, [this] { SaveTemplate(); });
}

void FrmAniCustom::SaveCustom()
{
    const QString title = QStringLiteral("保存动画片断文件");
    PrepareSave(FileDlg, this, title, QStringLiteral("Lumiquad动画片断文件|*.zlc"), ClipDocument::ClipSaveFolder());
    QString file;
    if (FileDlg.DlgGetSaveFileName(file) && MayReplace(file, QStringLiteral(".zlc"), title))
        Doc.SaveClipAs(file);
    FocusGrid();
}

void FrmAniCustom::SaveTemplate()
{
    if (!Doc.TemplateSelectionReady())
        return;
    const QString title = QStringLiteral("保存动画模板文件");
    PrepareSave(FileDlg, this, title, QStringLiteral("Lumiquad动画模板文件|*.zlp"), ClipDocument::TemplateSaveFolder());
    QString file;
    if (FileDlg.DlgGetSaveFileName(file) && MayReplace(file, QStringLiteral(".zlp"), title))
        Doc.SaveTemplateAs(file);
    FocusGrid();
}
