#pragma once
// The pictures of the main window's tool buttons, drawn at run time.
#include <QIcon>
#include <QString>

class ToolIcons {
public:
    // The picture of a toolbar button by its key ("New", "Select", "JX",
    // "EYEX", ...); a key without a picture of its own shows its tool tip's
    // first character.
    static QIcon ForKey(const QString& key, const QString& toolTip = QString());
};
