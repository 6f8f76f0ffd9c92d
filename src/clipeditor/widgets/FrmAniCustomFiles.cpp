// The clip editor's two save commands: the planes as a clip file and the
// selected block as a template file, each through the editor's own save
// dialog.
#include <QAction>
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
    PrepareSave(FileDlg, this, QStringLiteral("保存动画片断文件"), QStringLiteral("Lumiquad动画片断文件|*.zlc"),
                ClipDocument::ClipSaveFolder());
    QString file;
    if (FileDlg.DlgGetSaveFileName(file))
        Doc.SaveClipAs(file);
    FocusGrid();
}

void FrmAniCustom::SaveTemplate()
{
    if (!Doc.TemplateSelectionReady())
        return;
    PrepareSave(FileDlg, this, QStringLiteral("保存动画模板文件"), QStringLiteral("Lumiquad动画模板文件|*.zlp"),
                ClipDocument::TemplateSaveFolder());
    QString file;
    if (FileDlg.DlgGetSaveFileName(file))
        Doc.SaveTemplateAs(file);
    FocusGrid();
}
