/*
 * Checks a source tree against the layer table. Reach expands each row's direct uses into every
 * library it may reach. TableFaults uses that result to find cycles, and Faults uses it to judge
 * each quoted include. Faults walks every .h and .cpp under srcRoot, finds each file's library by
 * exact folder match and reads its #include lines. Angle includes are checked only for window
 * headers; quoted ones only when they name a file under srcRoot. Folders with no library are
 * reported once each, and the sorted result does not depend on traversal order.
 */
#include "LayerCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <map>
#include <set>
#include <string>

namespace {

using Closure = std::map<std::string, std::set<std::string>>;

// Every library each one may reach (the uses, followed to the bottom).
// A library on a cycle reaches itself.
Closure Reach(const std::vector<LayerRow>& table)
{
    // operator[] makes an empty entry for a use the table does not list, so the walk below simply
    // stops there.
    std::map<std::string, std::vector<std::string>> uses;
    for (const LayerRow& row : table)
        for (const char* u : row.uses)
            uses[row.library].push_back(u);
    Closure reach;
    for (const LayerRow& row : table) {
        std::set<std::string>& seen = reach[row.library];
        // The walk starts from the direct uses, not the library itself, so a library lands in its
        // own set only when uses lead back to it. With a→b and b→a, a's set is {b, a}.
        std::vector<std::string> todo(uses[row.library].begin(), uses[row.library].end());
        while (!todo.empty()) {
            const std::string lib = todo.back();
            todo.pop_back();
            // insert's second is false for a library already seen, which ends the walk on cycles
            // and keeps shared targets from being expanded twice.
            if (!seen.insert(lib).second)
                continue;
            for (const std::string& next : uses[lib])
                todo.push_back(next);
        }
    }
    return reach;
}

// Returns the first row that lists this exact folder. A subfolder matches only if it is listed
// itself, since rows name folders, not trees.
const LayerRow* LibraryOfFolder(const std::vector<LayerRow>& table, const QString& folder)
{
    for (const LayerRow& row : table)
        for (const char* f : row.folders)
            if (folder == QLatin1String(f))
                return &row;
    return nullptr;
}

// Widget headers are known by their module prefix, or by existing in one of the given include
// folders, which catches unprefixed forms such as <QDialog>.
bool IsWindowHeader(const QString& header, const QStringList& windowHeaderDirs)
{
    if (header.startsWith(QLatin1String("QtWidgets/")) || header.startsWith(QLatin1String("QtPrintSupport/")))
        return true;
    for (const QString& dir : windowHeaderDirs)
        if (QFileInfo(dir + QLatin1Char('/') + header).isFile())
            return true;
    return false;
}

}  // namespace

QStringList LayerCheck::TableFaults(const std::vector<LayerRow>& table)
{
    QStringList faults;
    std::set<std::string> names;
    for (const LayerRow& row : table)
        names.insert(row.library);
    for (const LayerRow& row : table)
        for (const char* u : row.uses)
            if (!names.count(u))
                faults << QStringLiteral("%1 uses %2, which the table does not list").arg(row.library, u);
    // reach.at cannot throw here, because Reach made an entry for every row.
    const Closure reach = Reach(table);
    for (const LayerRow& row : table)
        if (reach.at(row.library).count(row.library))
            faults << QStringLiteral("%1 is on a cycle of uses").arg(row.library);
    return faults;
}

QStringList LayerCheck::Faults(const QString& srcRoot, const std::vector<LayerRow>& table,
                               const QStringList& windowHeaderDirs)
{
    // Group 1 is the opening delimiter and group 2 the path. MultilineOption lets ^ match at each
    // line start, so indented includes and "# include" are found.
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"),
                                            QRegularExpression::MultilineOption);
    const Closure reach = Reach(table);
    const QDir root(srcRoot);
    QStringList faults;
    QSet<QString> unclaimed;
    QDirIterator it(srcRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = root.relativeFilePath(path);
        // The folder is relative to srcRoot; a file directly in srcRoot gives ".", which no row
        // lists.
        const QString folder = QFileInfo(file).path();
        const LayerRow* lib = LibraryOfFolder(table, folder);
        if (!lib) {
            unclaimed.insert(folder);
            continue;
        }
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            faults << QStringLiteral("%1: cannot be read").arg(file);
            continue;
        }
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = include.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            const QString header = match.captured(2);
            if (match.captured(1) == QLatin1String("<")) {
                if (!lib->windows && IsWindowHeader(header, windowHeaderDirs))
                    faults << QStringLiteral("%1: #include <%2>: a window header in the logic library %3")
                                  .arg(file, header, lib->library);
                continue;
            }
            // The quoted path is resolved against srcRoot, not the including file's folder, so
            // only paths written from srcRoot are checked.
            if (!QFileInfo(root.filePath(header)).isFile())
                continue;  // not a header of src/ (a test's own, a generated one)
            const LayerRow* target = LibraryOfFolder(table, QFileInfo(header).path());
            if (!target || target == lib)
                continue;  // an unclaimed folder is reported once, below
            // Includes within the same library were skipped above; any other library must be in
            // this one's reach.
            if (!reach.at(lib->library).count(target->library))
                faults << QStringLiteral("%1: #include \"%2\": %3 may not use %4")
                              .arg(file, header, lib->library, target->library);
        }
    }
    // unclaimed is a set, so each folder is reported once however many files it holds.
    for (const QString& folder : unclaimed)
        faults << QStringLiteral("src/%1: a source folder no library of the layer table claims").arg(folder);
    faults.sort();
    return faults;
}
