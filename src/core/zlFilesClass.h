#pragma once
// The project-file object: opens and saves the project (the main canvas's
// document and the project record) and tells whether the project changed.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "foundation/Hook.h"
#include "foundation/Session.h"

class zlFilesClass {
public:
    // Full path of the current project file; empty for a project never saved.
    QString strFileName;
    // File name of the opened project without its folder.
    QString filename;

    // Reads a project file into the main canvas and the project record,
    // converting a project of the previous version on the way. The file is
    // decoded whole before anything is replaced. On failure: the message
    // "打开文件失败!", no current file, no change flag, an empty canvas and a
    // new project; returns false.
    bool OpenMainFiles(const QString& path);
    // Writes the main canvas's document and the project record as a project
    // file, replacing the file at path only once it is written whole. On
    // failure (no document, a text too long, a file that cannot be written)
    // shows "保存文件失败!", leaves the old file as it was and returns false;
    // the change flags are never touched here.
    bool SaveMainFiles(const QString& path);
    // The project changed since it was opened, saved or created: the flag of
    // the group model, of the animation store or of the canvas wrapper.
    bool isChange() const;
    // Marks the project unchanged (clears the three flags).
    void InitChange();
    // Deletes a file if it exists; errors are ignored.
    void DeleteFiles(const QString& path);

    // ---- preset styles and the style copy buffer (one AniStyleRecord each)
    // Reads a style file into StyleBuffer and passes its preview switches,
    // in-phase flag and parameter blocks 1..3 (every field but ParaZhen) into
    // AniEditState; block 0 passes too when its effect type is a real one
    // (1..23 or 99), so styles work for single-colour groups while files
    // that carry an empty block 0 leave the editor's own. A style of the
    // other colour kind (IsRGB) is refused with "组类型不同,无法进行要求的操作!":
    // StyleBuffer holds the file, AniEditState is unchanged, false. A file
    // that is missing or not a whole style record: "打开文件失败!", nothing
    // changes, false.
    bool AniOpenStyles(const QString& path);
    // Passes the same fields of all four blocks from AniEditState into
    // StyleBuffer and writes StyleBuffer whole, replacing the file only once
    // it is written. On failure: "保存文件失败!", StyleBuffer and the old file
    // as they were, false.
    bool AniSaveStyles(const QString& path);
    // The style copy buffer in the work folder.
    static QString StyleCopyBufferPath();

    // ---- members that nothing calls yet
    // Every group 1..upper bound of Groups without elements: Enabled False,
    // no name, its segments cut back to element 0.
    void MainDataClsForDisbleData();
    // The recent-files list: raw path bytes, empty entries unused.
    std::array<QByteArray, 11> NewlyFiles;
    // Reads NewlyFiles from "NewlyFiles.dat" in the user's data folder (eleven
    // texts in the record encoding); false, the list unchanged, when the file
    // is missing or damaged.
    bool OpenNewlyFiles();
    // Writes NewlyFiles to that file; false when it could not be written
    // (the old file stays whole).
    bool SaveNewlyFiles();
    static QString NewlyFilesPath();

    // The main canvas's document in its own format; nothing when the canvas
    // cannot produce it.
    static inline Hook<std::optional<QByteArray>()> SaveDocumentHook;
    // Loads a document into the main canvas, replacing the page content;
    // false when the bytes are not a document it can read (the canvas is
    // then unchanged).
    static inline Hook<bool(const QByteArray&)> LoadDocumentHook;
    // Deletes every shape of the main canvas.
    static inline Hook<void()> DeleteAllShapesHook;
    // The change flags of the group model, the animation store and the
    // canvas wrapper (null while their owner is not there).
    static inline Hook<bool*()> GroupingChangeFlag;
    static inline Hook<bool*()> AniDesignChangeFlag;
    static inline Hook<bool*()> DrawChangeFlag;
    // Loads a file of the previous version into the canvas and the project
    // record: 1 when it did, 0 when it could not (unset: 0).
    static inline Hook<int32_t(const QString&)> UpgradeOldProjectHook;
    // Rebuilds the play-order tables of the animation store.
    static inline Hook<void()> MakeTableHook;

private:
    // -1: the file carries the current version tag (nothing loaded yet);
    // 1: an old project, loaded and converted; 0: neither.
    int32_t CheckVersionAndUpgrade(const QString& path);
    void OpenFailed();
};

// The program-wide project-file object of the current session.
inline zlFilesClass& Files()
{
    return Session::Current().Get<zlFilesClass>();
}
