#pragma once
// The group tree's picture list, drawn at run time: 1 a closed group,
// 2 an open group, 3 a number, 5 a hidden number, 6 a locked number
// (4 is not used and gives an empty picture).
#include <QIcon>

class TreeIcons {
public:
    static QIcon Picture(int index);
};
