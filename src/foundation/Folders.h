#pragma once
// The program's folders on this system.
// - Shipped data (border styles, preset styles, templates, clips, examples,
//   Soft, music): read-only, found beside the program (build tree or install
//   prefix).
// - User data: the user's writable copies of styles, templates and clips, the
//   programmer exchange folder and small settings files.
// - Work folder: private per-user folder (mode 0700) for work files.
// - Documents: projects default to ~/Documents/Lumiquad.
// A Windows-style program path such as "\Temp\Temp01" or "\soft\com.sys"
// names one of these; see ProgramPath.
#include <QString>
#include <optional>

class Folders {
public:
    // Folder of the shipped data ("data" beside the program). Empty when none
    // was found.
    static QString ShippedDataDir();
    // A shipped folder by its name, e.g. "工程范例"; one whose name differs
    // only in case is found too. May not exist.
    static QString ShippedFolder(const QString& name);
    // The user's writable data folder (created on demand).
    static QString UserDataDir();
    // A writable folder under the user's data folder (created on demand).
    static QString UserFolder(const QString& name);
    // The private work folder; created with mode 0700 by EnsureWorkDir.
    static QString WorkDir();
    // Creates the work folder when missing (mode 0700). On failure returns
    // false and describes the reason in *error; the caller may fall back.
    static bool EnsureWorkDir(QString* error = nullptr);
    // Points the work folder elsewhere (start-up fallback, tests).
    static void SetWorkDir(const QString& dir);
    // The user's documents folder.
    static QString DocumentsDir();

    // The programmer folder's name, shipped and under the user's data: the
    // chip programmer's bridge, its settings and exchange files, the chip
    // timing tables and the self-playing show's launcher.
    static QString ProgrammerFolderName() { return QStringLiteral("Soft"); }

    // Maps a program path written Windows-style ("\Temp\Draw.tmp",
    // "\soft\com.sys", "\预设样式\a.zsl") onto this system: "Temp" (any case)
    // is the work folder, "Soft" (any case) the user's programmer folder,
    // other first components the user's folder of that name. Backslashes and
    // slashes both separate. Empty when the path would leave its folder.
    // The user's programmer folder is "Soft", or the folder the user made
    // under a name that differs only in case.
    static QString ProgramPath(const QString& windowsPath);

    // The folder name in base as it is on disk: name itself when it exists,
    // else an existing folder whose name differs from it only in case, else
    // name (not created).
    static QString FolderAnyCase(const QString& base, const QString& name);

    // base + "/" + relative (either separator), or nothing when the result
    // would lie outside base ("..", an absolute relative part).
    static std::optional<QString> SafeJoin(const QString& base, const QString& relative);
};
