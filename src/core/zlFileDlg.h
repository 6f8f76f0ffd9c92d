#pragma once
// The Open and Save dialogs behind properties, and a few folder and file
// look-ups. An instance remembers what its last dialog returned (path,
// filter, filter index, flags) and feeds it into the next one unless the
// caller sets the properties again; callers that reuse an instance set
// Filter, DlgTitle and DefaultExt before every call. The dialogs are shown
// through Prompts, so tests script them.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

class zlFileDlg {
public:
    // Flag bits of the Flags property.
    static constexpr int32_t OFN_READONLY = 0x1;
    static constexpr int32_t OFN_OVERWRITEPROMPT = 0x2;
    static constexpr int32_t OFN_HIDEREADONLY = 0x4;
    static constexpr int32_t OFN_ENABLEHOOK = 0x20;
    static constexpr int32_t OFN_ENABLETEMPLATE = 0x40;
    static constexpr int32_t OFN_ALLOWMULTISELECT = 0x200;
    static constexpr int32_t OFN_FILEMUSTEXIST = 0x1000;

    // Special folder ids of GetSpecialFolderLocation.
    static constexpr int32_t CSIDL_PERSONAL = 5;  // the documents folder
    static constexpr int32_t CSIDL_RECENT = 8;    // recent documents

    // Longest pre-filled name and title a dialog takes.
    static constexpr int kPathChars = 1024;
    static constexpr int kTitleChars = 512;

    // One entry of a filter list.
    struct FilterPair {
        QString description;
        QString pattern;  // patterns separated by ";"
        bool operator==(const FilterPair&) const = default;
    };

    // Starts in the documents folder, with the program's title as caption,
    // the overwrite question on and the read-only box hidden.
    zlFileDlg();

    // The window that owns the dialogs; none (null) by default.
    QObject* OwnerHwnd() const { return ownerHwnd_.data(); }
    void SetOwnerHwnd(QObject* owner) { ownerHwnd_ = owner; }
    // Open dialogs accept only existing files.
    bool FileMustExist() const { return fileMustExist_; }
    void SetFileMustExist(bool v) { fileMustExist_ = v; }
    // Open dialogs let the user pick several files.
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool v) { multiSelect_ = v; }
    // The read-only box: True once an Open dialog returned with it checked.
    bool ReadOnly() const { return readOnly_; }
    // Open dialogs hide the read-only box.
    bool HideReadOnly() const { return hideReadOnly_; }
    void SetHideReadOnly(bool v) { hideReadOnly_ = v; }
    // Descriptions and patterns in turn, separated by "|" (or ":"). After a
    // dialog that succeeded: the chosen description, a NUL and its pattern;
    // after a cancelled one: one NUL (an empty list).
    QString Filter() const { return filter_; }
    void SetFilter(const QString& v) { filter_ = v; }
    // 1-based filter to select; after a dialog, the one chosen (-1 after a
    // cancelled Open, 0 after a cancelled Save).
    int32_t FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int32_t v) { filterIndex_ = v; }
    // Initial folder of the next dialog; after a dialog that succeeded, the
    // path it returned (the next dialog opens in that file's folder).
    QString InitDirectory() const { return initDirectory_; }
    void SetInitDirectory(const QString& v) { initDirectory_ = v; }
    // InitDirectory = GetSpecialFolderLocation(CSIDL).
    void SetInitDirectorySpecial(int32_t CSIDL) { initDirectory_ = GetSpecialFolderLocation(CSIDL); }
    QString DlgTitle() const { return dlgTitle_; }
    void SetDlgTitle(const QString& v) { dlgTitle_ = v; }
    // Extension appended to a name typed without one.
    QString DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const QString& v) { defaultExt_ = v; }
    // Extra flag bits from the caller; after a dialog, the flags it returned
    // (0 after a cancelled one).
    int32_t Flags() const { return flags_; }
    void SetFlags(int32_t v) { flags_ = v; }
    // The Save dialog asks before replacing an existing file.
    bool OverwritePrompt() const { return overwritePrompt_; }
    void SetOverwritePrompt(bool v) { overwritePrompt_ = v; }

    // The dialogs. filename is the name shown pre-filled (may be empty).
    // True when the user chose: filename is the chosen path and FileTitle
    // its name without the folder (several files chosen: filename is their
    // folder, FileTitle empty). False on cancel, with both empty; also,
    // without a dialog, for a pre-filled name longer than kPathChars or a
    // title longer than kTitleChars.
    bool DlgGetOpenFileName(QString& filename, QString& FileTitle);
    bool DlgGetOpenFileName(QString& filename);
    // The same Open dialog (files are not previewed on this system).
    bool DlgGetOpenFileNamePreview(QString& filename, QString& FileTitle);
    bool DlgGetOpenFileNamePreview(QString& filename);
    bool DlgGetSaveFileName(QString& filename, QString& FileTitle);
    bool DlgGetSaveFileName(QString& filename);

    // The flags the next Open (save False) or Save dialog is shown with.
    int32_t DialogFlags(bool save) const;

    // The pairs of a filter text: "|", ":" and NUL all separate, and the
    // list ends at the first empty description.
    static QList<FilterPair> FilterPairs(const QString& filter);
    // A pair as the dialog lists it: "description (patterns)"; "*.*" lists
    // every file.
    static QString DialogFilterText(const FilterPair& pair);

    // Path of a special folder: 5 the documents folder; empty for the
    // folders that have no counterpart here.
    static QString GetSpecialFolderLocation(int32_t CSIDL);
    // True when sSpec names a file whose length can be read.
    static bool ExistFile(const QString& sSpec);
    // The name part of a path; empty for a path that names no file (empty,
    // ending in "/", ".", "..", holding a NUL) or whose name does not fit
    // kPathChars - 1 characters.
    static QString DlgGetFileTitle(const QString& sFile);
    // The system folder of control registration: none on this system.
    static QString GetSysDir();
    // The recent-documents folder: none on this system.
    static QString GetRecentDir();

private:
    enum class Kind { Open, Save };
    bool showDialog(Kind kind, QString& filename, QString& FileTitle);
    // The kth (1-based) pair as description, NUL, pattern; empty outside the
    // list.
    static QString GetNullSeparatedItem(const QList<FilterPair>& pairs, int32_t index);

    QPointer<QObject> ownerHwnd_;
    bool fileMustExist_ = true;
    bool multiSelect_ = false;
    bool readOnly_ = false;
    bool hideReadOnly_ = true;
    QString filter_;
    int32_t filterIndex_ = 0;
    QString initDirectory_;
    QString dlgTitle_;
    QString defaultExt_;
    int32_t flags_ = 0;
    bool overwritePrompt_ = true;
};
