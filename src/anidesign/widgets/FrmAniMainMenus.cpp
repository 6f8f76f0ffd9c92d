// The File and Edit menus of the animation workspace. The Edit menu is also
// the pop-up menu of both lists.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "anidesign/widgets/FrmAniMain.h"

namespace {

// One menu row. name becomes the action's object name and must never be null, since Fill reads its
// first character; a null shortcut means none.
struct MenuEntry {
    const char* name;     // empty: a separator
    const char* caption;
    const char* shortcut;
};

// Rows appear in this order, and each entry with an empty name becomes a separator.
const MenuEntry kFileEntries[] = {
    {"mnuSave", "保存工程...", "Ctrl+S"},
    {"mnuUpDrawChange", "更新绘图改变到动画...", nullptr},
    {"mnuDeleteAll", "清除所有片断", nullptr},
    {"", nullptr, nullptr},
    {"WriteRom", "写入控制器芯片", nullptr},
    {"", nullptr, nullptr},
    {"mnuOutANI", "全屏播放/输出动画...", "F5"},
    {"", nullptr, nullptr},
    {"mnuExit", "退出动画设计", nullptr},
};

// BuildMenus hides the first three rows by index, so the undo pair and its separator must stay at
// the top of this table.
const MenuEntry kEditEntries[] = {
    {"mnuUnDo", "撤销", "Ctrl+Z"},
    {"mnuReDo", "重做", "Ctrl+U"},
    {"", nullptr, nullptr},
    {"mnuCopy", "复制片断", "Ctrl+C"},
    {"mnuCut", "剪切片断", "Ctrl+X"},
    {"mnuPaste", "粘贴片断", "Ctrl+V"},
    {"mnuPasteTo", "复制并粘贴到...", nullptr},
    {"", nullptr, nullptr},
    {"mnuInsert", "插入片断", nullptr},
    {"mnuAdd", "追加片断", nullptr},
    {"mnuInsSpaceZhen", "插入帧序列...", nullptr},
    {"mnuCaudalFill", "结尾补齐...", nullptr},
    {"", nullptr, nullptr},
    {"mnuCopyGroup", "复制组", nullptr},
    {"mnuPasteGroup", "粘贴组", nullptr},
    {"", nullptr, nullptr},
    {"mnuDelete", "删除片断", "Del"},
    {"mnuDeleteRow", "整列删除...", nullptr},
    {"mnuDeleteZuAni", "整组删除片断...", nullptr},
    {"", nullptr, nullptr},
    {"mnuZuReName", "重命名本组...", nullptr},
    {"mnuChangeZuType", "更改组类型...", nullptr},
    {"", nullptr, nullptr},
    {"mnuEditAni", "编辑片断...", nullptr},
};

template <size_t N>
void Fill(QMenu* menu, const MenuEntry (&entries)[N])
{
    for (const MenuEntry& e : entries) {
        if (*e.name == '\0') {
            QAction* sep = menu->addSeparator();
            // The number is the action count after adding. So the File menu's first separator,
            // after three items, is named sep4.
            sep->setObjectName(QStringLiteral("sep%1").arg(menu->actions().size()));
            continue;
        }
        // Captions are read as UTF-8 and names and shortcuts as Latin-1.
        QAction* a = menu->addAction(QString::fromUtf8(e.caption));
        a->setObjectName(QString::fromLatin1(e.name));
        if (e.shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
        // Acting entries are connected by the window; the others stay off.
        a->setEnabled(false);
    }
}

}  // namespace

// ConnectCommands runs last, once every action exists. Only the exit action is enabled and
// connected here, to close the window.
void FrmAniMain::BuildMenus()
{
    mnuFiles = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    mnuFiles->setObjectName(QStringLiteral("mnuFiles"));
    Fill(mnuFiles, kFileEntries);
    mnuEdit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    Fill(mnuEdit, kEditEntries);
    // The undo pair and the separator after it are kept but never shown.
    const QList<QAction*> edit = mnuEdit->actions();
    for (int i = 0; i < 3; ++i)
        edit[i]->setVisible(false);

    QAction* exit = Action(QStringLiteral("mnuExit"));
    exit->setEnabled(true);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    ConnectCommands();
}
