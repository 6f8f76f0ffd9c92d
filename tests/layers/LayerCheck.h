#pragma once
// Reads every #include of a source tree and reports each one that breaks the
// layer table: a library reaching a header of a library it may not use, a
// logic library including a header of Qt Widgets or Qt Print Support, a
// source folder that no library claims, and a table with a cycle.
#include <QString>
#include <QStringList>
#include <vector>

#include "LayerTable.h"

struct LayerCheck {
    // srcRoot: the tree's src/ folder. windowHeaderDirs: the include folders
    // of Qt Widgets and Qt Print Support. Returns one line per fault, naming
    // the file (relative to srcRoot) and the include; empty when all is well.
    static QStringList Faults(const QString& srcRoot, const std::vector<LayerRow>& table,
                              const QStringList& windowHeaderDirs);
    // The table's own faults: a cycle, or a use of a library it does not list.
    static QStringList TableFaults(const std::vector<LayerRow>& table);
};
