#pragma once
// The shipped border styles: the folder "边框样式" beside the program, the
// list of its style documents, and the document of a listed style. A style
// is a drawing document named after the style with ".zfr"; the list shows
// every file of the folder whose name ends in "zfr" without its last four
// characters, "1-矩形边框" first and the others by name. Only names found in
// the folder are ever turned into a path.
#include <QString>
#include <QStringList>
#include <optional>

class BorderStyleFolder {
public:
    static QString FolderName() { return QStringLiteral("边框样式"); }
    // The style the list starts with.
    static QString FirstStyle() { return QStringLiteral("1-矩形边框"); }
    static QString Suffix() { return QStringLiteral(".zfr"); }

    // The folder in use: the shipped one, or the one set for tests.
    static QString Path();
    static void SetPathForTests(const QString& path);

    // The styles of the folder (empty when it is missing or holds none).
    static QStringList List(const QString& folder);
    // The document of a style of the list; nothing for a name the folder
    // does not list.
    static std::optional<QString> DocumentPath(const QString& folder, const QString& style);
};
