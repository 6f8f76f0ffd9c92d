/*
 * Runs the Open and Save dialogs through Prompts and writes their answers back into the instance's
 * properties, so each dialog starts from what the previous one returned. Every public dialog call
 * goes through showDialog. It takes the flags from DialogFlags, splits the filter text with
 * FilterPairs, lists each pair with DialogFilterText, and on acceptance rewrites flags_,
 * filterIndex_, filter_ (through GetNullSeparatedItem), readOnly_ and initDirectory_. A cancel
 * resets the flags, the filter and the index instead. The remaining static helpers answer folder
 * and file-name questions without showing a dialog.
 */
#include "core/zlFileDlg.h"

#include "foundation/Folders.h"
#include "foundation/Prompts.h"

#include <QFileInfo>
#include <QStringList>

zlFileDlg::zlFileDlg()
    : initDirectory_(GetSpecialFolderLocation(CSIDL_PERSONAL))
    , dlgTitle_(kTitle2003())
{
}

int32_t zlFileDlg::DialogFlags(bool save) const
{
    // The caller's flags keep every bit except the hook and template bits, which never reach the
    // request.
    const int32_t callerFlags = flags_ & ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE);
    // Save ignores fileMustExist_, multiSelect_ and readOnly_ and always hides the read-only box;
    // with the defaults Save gives 0x2 | 0x4 = 0x6 and Open gives 0x1000 | 0x4 = 0x1004.
    if (save)
        return (overwritePrompt_ ? OFN_OVERWRITEPROMPT : 0) | callerFlags | OFN_HIDEREADONLY;
    return (fileMustExist_ ? OFN_FILEMUSTEXIST : 0) | (multiSelect_ ? OFN_ALLOWMULTISELECT : 0)
        | (hideReadOnly_ ? OFN_HIDEREADONLY : 0) | (readOnly_ ? OFN_READONLY : 0) | callerFlags;
}

QList<zlFileDlg::FilterPair> zlFileDlg::FilterPairs(const QString& filter)
{
    QStringList fields;
    QString field;
    // Each separator closes a field, so "Text|*.txt|All|*.*" gives four fields and two separators
    // in a row give an empty field.
    for (const QChar c : filter) {
        if (c == QLatin1Char('|') || c == QLatin1Char(':') || c == QChar(0)) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    // The list is ended by two empty fields.
    fields << QString() << QString();

    QList<FilterPair> pairs;
    // Fields are taken two at a time; the two appended empties give an odd last field a partner
    // and end the loop, so "Text|*.txt|Odd" yields (Text, *.txt) and (Odd, empty).
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        if (fields.at(i).isEmpty())
            break;
        pairs.append({fields.at(i), fields.at(i + 1)});
    }
    return pairs;
}

QString zlFileDlg::DialogFilterText(const FilterPair& pair)
{
    QStringList patterns;
    for (const QString& part : pair.pattern.split(QLatin1Char(';'))) {
        const QString p = part.trimmed();
        if (p.isEmpty())
            continue;
        // For example ("All", "*.*; *.txt") is listed as "All (* *.txt)"; blank parts between
        // semicolons are dropped.
        patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    }
    return pair.description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString zlFileDlg::GetNullSeparatedItem(const QList<FilterPair>& pairs, int32_t index)
{
    // The index is 1-based, matching filterIndex_, so 0 and anything past the list give an empty
    // string.
    if (index < 1 || index > pairs.size())
        return {};
    const FilterPair& p = pairs.at(index - 1);
    return p.description + QChar(0) + p.pattern;
}

bool zlFileDlg::DlgGetOpenFileName(QString& filename, QString& FileTitle)
{
    return showDialog(Kind::Open, filename, FileTitle);
}

bool zlFileDlg::DlgGetOpenFileName(QString& filename)
{
    QString title;
    return showDialog(Kind::Open, filename, title);
}

bool zlFileDlg::DlgGetOpenFileNamePreview(QString& filename, QString& FileTitle)
{
    return showDialog(Kind::Open, filename, FileTitle);
}

bool zlFileDlg::DlgGetOpenFileNamePreview(QString& filename)
{
    QString title;
    return showDialog(Kind::Open, filename, title);
}

bool zlFileDlg::DlgGetSaveFileName(QString& filename, QString& FileTitle)
{
    return showDialog(Kind::Save, filename, FileTitle);
}

bool zlFileDlg::DlgGetSaveFileName(QString& filename)
{
    QString title;
    return showDialog(Kind::Save, filename, title);
}

bool zlFileDlg::showDialog(Kind kind, QString& filename, QString& FileTitle)
{
    // A pre-filled text that does not fit the dialog: nothing is shown.
    if (filename.size() > kPathChars || FileTitle.size() > kTitleChars) {
        filename.clear();
        FileTitle.clear();
        return false;
    }

    const bool save = kind == Kind::Save;
    const int32_t flags = DialogFlags(save);
    const QList<FilterPair> pairs = FilterPairs(filter_);

    Prompts::FileRequest request;
    request.mode = save ? Prompts::FileRequest::Mode::Save : Prompts::FileRequest::Mode::Open;
    request.title = dlgTitle_;
    for (const FilterPair& p : pairs)
        request.filters << DialogFilterText(p);
    request.hideFilterDetails = true;
    // Index 0, or one beyond the list, selects the first filter.
    request.filterIndex = (filterIndex_ >= 1 && filterIndex_ <= pairs.size()) ? filterIndex_ - 1 : 0;
    request.directory = initDirectory_;
    request.fileName = filename;
    request.defaultSuffix = defaultExt_;
    // Each option comes from the computed flags, so a caller's Flags bit can switch on a behaviour
    // even when the matching property is off.
    request.overwritePrompt = save && (flags & OFN_OVERWRITEPROMPT);
    request.fileMustExist = flags & OFN_FILEMUSTEXIST;
    request.multiSelect = !save && (flags & OFN_ALLOWMULTISELECT);
    request.readOnlyBox = !save && !(flags & OFN_HIDEREADONLY);
    request.readOnly = flags & OFN_READONLY;
    request.owner = ownerHwnd_;

    const Prompts::FileAnswer answer = Prompts::Current().File(request);

    // An accepted answer whose first path is empty is handled as a cancel.
    if (!answer.accepted || answer.files.isEmpty() || answer.files.first().isEmpty()) {
        // Cancelled: the filter list is emptied and the caller's names too.
        filename.clear();
        FileTitle.clear();
        flags_ = 0;
        filter_ = QString(QChar(0));
        filterIndex_ = save ? 0 : -1;
        return false;
    }

    if (answer.files.size() == 1) {
        filename = answer.files.first();
        FileTitle = QFileInfo(filename).fileName();
    } else {
        // Several files: the path is the folder they were chosen in.
        filename = QFileInfo(answer.files.first()).absolutePath();
        FileTitle.clear();
    }

    // The read-only bit follows the box only when the box was shown; otherwise the bit from
    // DialogFlags is kept.
    int32_t returned = flags;
    if (request.readOnlyBox)
        returned = answer.readOnly ? (returned | OFN_READONLY) : (returned & ~OFN_READONLY);
    flags_ = returned;
    if (pairs.isEmpty()) {
        filterIndex_ = 0;
    } else {
        // The answer's index is 0-based and stored 1-based (answer 2 becomes filterIndex_ 3); an
        // index outside the list falls back to the first filter.
        const int index = (answer.filterIndex >= 0 && answer.filterIndex < pairs.size()) ? answer.filterIndex : 0;
        filterIndex_ = index + 1;
    }
    // filter_ now holds only the chosen pair, so a reused instance offers just that filter unless
    // the caller sets Filter again.
    filter_ = GetNullSeparatedItem(pairs, filterIndex_);
    if (!save && (returned & OFN_READONLY))
        readOnly_ = true;
    // For one file this is the full file path, for several files their folder.
    initDirectory_ = filename;
    return true;
}

QString zlFileDlg::GetSpecialFolderLocation(int32_t CSIDL)
{
    if (CSIDL == CSIDL_PERSONAL)
        return Folders::DocumentsDir();
    return {};
}

bool zlFileDlg::ExistFile(const QString& sSpec)
{
    if (sSpec.isEmpty() || sSpec.contains(QChar(0)))
        return false;
    return QFileInfo(sSpec).isFile();
}

QString zlFileDlg::DlgGetFileTitle(const QString& sFile)
{
    if (sFile.isEmpty() || sFile.contains(QChar(0)) || sFile.endsWith(QLatin1Char('/')))
        return {};
    // A path without "/" is returned whole, since lastIndexOf gives -1 and mid starts at 0.
    const QString name = sFile.mid(sFile.lastIndexOf(QLatin1Char('/')) + 1);
    // A name of kPathChars characters or more is refused, so the longest name returned has 1023
    // characters.
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.size() >= kPathChars)
        return {};
    return name;
}

QString zlFileDlg::GetSysDir()
{
    return {};
}

QString zlFileDlg::GetRecentDir()
{
    return GetSpecialFolderLocation(CSIDL_RECENT);
}
