// The effect editor's preset styles and style copy buffer.
#include "anidesign/AniEditFlags.h"
#include "anidesign/AniEditModel.h"
#include "core/AniStyleDialogs.h"
#include "core/zlFilesClass.h"

// AniEditLoaded is held false while the chosen style is shown and generated. It is set true again
// even when the dialog is cancelled. StylePath takes whatever path the dialog left, and
// ReadEditControls runs in both cases.
void AniEditModel::CmdOpenStylesClick(QObject* owner)
{
    AniEditLoaded() = false;
    QString name;
    QString path = StylePath();
    if (AniStyleDialogs::CmdOpenStyles(owner, name, &path)) {
        Controls.TxtStyles = name;
        ShowEditParams();
        GenerateClip();
        EditParaChanged() = true;
    }
    StylePath() = path;
    AniEditLoaded() = true;
    ReadEditControls();
}

void AniEditModel::CmdSaveStylesClick(QObject* owner)
{
    QString name;
    QString path = StylePath();
    if (AniStyleDialogs::CmdSaveStyles(owner, name, &path))
        Controls.TxtStyles = name;
    StylePath() = path;
}

// Copy and Paste both use the fixed copy-buffer file, so Paste reads whatever the last Copy saved
// there.
bool AniEditModel::Copy()
{
    return Files().AniSaveStyles(zlFilesClass::StyleCopyBufferPath());
}

bool AniEditModel::Paste()
{
    return Files().AniOpenStyles(zlFilesClass::StyleCopyBufferPath());
}
