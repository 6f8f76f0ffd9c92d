#pragma once
// The template browser without its window ("装入模板" and "打开动画片断"):
// the folders and files of the two libraries, the ordered choice of template
// files and the strip it makes, the clip read for insertion, and renaming
// and deleting the user's own files.
//
// Both libraries list their sub-folders: the shipped one first (read-only:
// its files are neither renamed nor deleted), then the user's. An item's key
// is "F" + its path; a file is listed by its name less the four characters
// of its extension (".zlp" for templates, ".zlc" for clips).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "clipeditor/TemplateBrowserState.h"

class ClipDocument;

class TemplateBrowser {
public:
    // The two uses (ShowType).
    static constexpr int kTemplates = 1;
    static constexpr int kClip = 2;
    // The repeat control's range.
    static constexpr int32_t kMaxRepeats = 20;

    struct Entry {
        QString Text;
        QString Key;
        bool Shipped = false;
        bool operator==(const Entry&) const = default;
    };

    TemplateBrowserState State;
    // The window's title follows the reload (each chosen file's path).
    std::function<void(const QString&)> TitleChanged;

    // The path of a key (the key less its first character).
    static QString PathOf(const QString& key) { return key.mid(1); }
    static QString KeyOf(const QString& path) { return QStringLiteral("F") + path; }
    // ".zlp" or ".zlc".
    static QString Extension(int ShowType);
    // The shipped and the user's library of a use.
    static QString ShippedBase(int ShowType);
    static QString UserBase(int ShowType);
    // The sub-folders of both libraries: shipped first, each sorted by name.
    static std::vector<Entry> ListFolders(int ShowType);
    // The files of a folder (by its key) whose names end in the use's
    // extension, sorted by name.
    static std::vector<Entry> ListFiles(const QString& folderKey, int ShowType);
    // The path lies in the shipped library.
    static bool IsShipped(const QString& path);

    // ---- the choice (template use)
    // Reads the chosen files in order and rebuilds the strip of those that
    // can be laid. A file that cannot be read, or has no name or no cells
    // (damaged, deleted, or saved over since it was chosen), is passed over
    // without a word and stays in the choice: the files after it are laid
    // all the same. True when every chosen file was laid.
    bool Reload();
    // Appends the file to the choice and reloads; a file that cannot be
    // read ("打开文件失败!") or has no name or no cells is not chosen, and the
    // choice is left as it was (false).
    bool Add(const QString& key);
    // Removes the last chosen file and reloads; false when none was chosen.
    bool RemoveLast();
    // The strip of BrowserTemplates with Repeats and Shrink.
    void BuildStrip();
    // The strip laid as the clip editor's active template (an empty strip
    // leaves none); ConfirmedTemplates takes the choice. True when a strip
    // is active.
    bool ApplyStrip(ClipDocument& doc);

    // ---- the clip (clip use)
    // Reads the clip of the key; on failure the message, ClipLoaded false,
    // the clip read before kept.
    bool ReadClip(const QString& key);
    // Insertion start typed as text, held to 999 - ClipFrames; returns the
    // held value when it was held.
    std::optional<int32_t> TypeInsertStart(const QString& text);

    // ---- the user's files
    // Renames the file of the key to newText + the use's extension in its
    // folder. The new key, or nothing when the name is refused (empty,
    // separators, "." or "..", shipped file, name in use) or the rename
    // failed; the file then stays where it is.
    static std::optional<QString> Rename(const QString& key, const QString& newText, int ShowType);
    // Deletes the file of the key after "确定要删除文件吗?"; a shipped file is
    // refused with a message. True when it was deleted.
    static bool Delete(const QString& key);
    // The choice follows a renamed file (to its new key) and forgets a
    // deleted one (no new key), so that a later reload finds every file.
    void FileMoved(const QString& key, const std::optional<QString>& newKey);
};
