// The menu bar and the group tree's pop-up menu: every item named as the
// menu item, with its caption and shortcut.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "mainwindow/widgets/frmMain.h"

// Appends an action with the caption to the menu and returns it, so callers can make it checkable.
// With a non-null name, the action also gets that object name and is registered in actions_ under
// it, which is how Action(name) finds it later. An action built with a null name cannot be looked
// up at all.
QAction* frmMain::AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key)
{
    QAction* a = menu->addAction(caption);
    if (name) {
        const QString n = QString::fromLatin1(name);
        a->setObjectName(n);
        actions_.insert(n, a);
    }
    // Only a non-empty key sequence gets a shortcut, so an item that passes none keeps its caption
    // only.
    if (!key.isEmpty()) {
        a->setShortcut(key);
        // The shortcut works while the menu bar is hidden in a dialog's
        // shadow too (the window's own shortcuts).
        a->setShortcutContext(Qt::WindowShortcut);
    }
    return a;
}

// A null parent puts the menu on the window's menu bar; otherwise it becomes a sub-menu of the
// parent. Either way it is registered in menus_ under its name for Menu(name), which
// ConnectShapeCommands uses for mnuPolygon.
QMenu* frmMain::AddMenu(QMenu* parent, const char* name, const QString& caption)
{
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    const QString n = QString::fromLatin1(name);
    m->setObjectName(n);
    menus_.insert(n, m);
    // The sub-menu's entry in its parent carries the same object name, so it can be found by name
    // among widgets. It is not put in actions_, so Action(name) does not return it.
    m->menuAction()->setObjectName(n);
    return m;
}

// Builds every menu and pop-up item under a fixed name. The Connect methods look items up by these
// names, so BuildMenus has to run before them. An item they cannot find is left unconnected.
void frmMain::BuildMenus()
{
    // S reads the UTF-8 literals so the Chinese captions come through intact. K parses portable
    // key text such as "Ctrl+N" into a QKeySequence.
    const auto S = [](const char* utf8) { return QString::fromUtf8(utf8); };
    const auto K = [](const char* k) { return QKeySequence(QString::fromLatin1(k)); };

    // File
    QMenu* file = AddMenu(nullptr, "mnuFile", S("文件(&F)"));
    // An "&" in a caption marks the letter that opens the menu or item from the keyboard, for
    // example F in the File menu.
    AddItem(file, "mnuNewFiles", S("新建工程..."), K("Ctrl+N"));
    AddItem(file, "mnuOpen", S("打开工程(&O)..."), K("Ctrl+O"));
    AddItem(file, "mnuSave", S("保存工程(&S)..."), K("Ctrl+S"));
    AddItem(file, "mnuSaveAs", S("工程另存为(&A)..."));
    file->addSeparator();
    AddItem(file, "mnuExport", S("输出图片文件(&O)..."));
    file->addSeparator();
    AddItem(file, "mnuPageSetup", S("页面设置..."));
    AddItem(file, "mnuPrint", S("打印..."), K("Ctrl+P"));
    file->addSeparator();
    AddItem(file, "mnuExit", S("退出(&E)"));

    // Edit
    QMenu* edit = AddMenu(nullptr, "mnuEdit", S("编辑(&E)"));
    AddItem(edit, "mnuUnDo", S("撤销"), K("Ctrl+Z"));
    AddItem(edit, "mnuReDo", S("重做"), K("Ctrl+Y"));
    edit->addSeparator();
    AddItem(edit, "mnuCut", S("剪切"), K("Ctrl+X"));
    AddItem(edit, "mnuCopy", S("复制"), K("Ctrl+C"));
    AddItem(edit, "mnuPaste", S("粘贴"), K("Ctrl+V"));
    AddItem(edit, "mnuDelete", S("删除"), K("Del"));
    edit->addSeparator();
    AddItem(edit, "mnuSelectAll", S("全部选择"), K("Ctrl+A"));
    edit->addSeparator();
    QMenu* align = AddMenu(edit, "mnuAlign", S("对齐"));
    AddItem(align, "mnuAlgLeft", S("左对齐"));
    AddItem(align, "mnuAlgLR_C", S("左右居中"));
    AddItem(align, "mnuAlgRight", S("右对齐"));
    align->addSeparator();
    AddItem(align, "mnuAlgTop", S("上对齐"));
    AddItem(align, "mnuAlgTB_C", S("上下居中"));
    AddItem(align, "mnuAlgBottom", S("下对齐"));
    QMenu* spread = AddMenu(edit, "mnuJunyun", S("均匀排列"));
    AddItem(spread, "mnuJunyunH", S("水平"));
    AddItem(spread, "mnuJunyunV", S("垂直"));
    QMenu* order = AddMenu(edit, "mnuOrder", S("叠放次序"));
    AddItem(order, "mnuBringToFront", S("置于顶层"));
    AddItem(order, "mnuSendToBottom", S("置于底层"));
    AddItem(order, "mnuBringForward", S("上移一层"));
    AddItem(order, "mnuSendBackward", S("下移一层"));
    QMenu* mirror = AddMenu(edit, "mnuMirror", S("镜像"));
    AddItem(mirror, "mnuMirrToLeft", S("左镜像"));
    AddItem(mirror, "mnuMirrToRight", S("右镜像"));
    AddItem(mirror, "mnuMirrToTop", S("上镜像"));
    AddItem(mirror, "mnuMirrToBottom", S("下镜像"));
    edit->addSeparator();
    AddItem(edit, "mnuChangeBH", S("修改编号..."));
    AddItem(edit, "mnuAutoNumber", S("自动编号..."));
    AddItem(edit, "mnuSX", S("元件规格..."));

    // View
    QMenu* view = AddMenu(nullptr, "mnuView", S("视图(&V)"));
    // Rulers and scroll bars start ticked. ShowViewTicks later sets both ticks from the canvas,
    // and mnuRulers_Click relies on Qt having already flipped the tick when it runs.
    QAction* rulers = AddItem(view, "mnuRulers", S("标尺"));
    rulers->setCheckable(true);
    rulers->setChecked(true);
    QAction* scroll = AddItem(view, "mnuScroll", S("滚动条"));
    scroll->setCheckable(true);
    scroll->setChecked(true);
    view->addSeparator();
    AddItem(view, "mnuZoom", S("缩放比例..."));
    // The fit items map onto CanvasWindows().Fit codes in the shape commands: page 0, selection 1,
    // width 2, height 3. The menu order here is not the code order.
    QMenu* fit = AddMenu(view, "mnuFitTo", S("缩放到"));
    AddItem(fit, "mnuFitToPage", S("页面(A)"));
    AddItem(fit, "mnuFitToSelection", S("选择(S)"));
    AddItem(fit, "mnuFitToHeight", S("高度"));
    AddItem(fit, "mnuFitToWidth", S("宽度"));
    AddItem(view, "mnuCenterPage", S("中间      "));

    // Insert
    QMenu* insert = AddMenu(nullptr, "mnuInsert", S("插入(&I)"));
    QMenu* shapes = AddMenu(insert, "mnuShapes", S("图形"));
    AddItem(shapes, "mnuRectangle", S("长方形"));
    AddItem(shapes, "mnuRounded", S("圆角矩形"));
    AddItem(shapes, "mnuEllipse", S("椭圆形"));
    AddItem(shapes, "mnuDiamond", S("菱形"));
    AddItem(shapes, "mnuIsoscelesTriangle", S("等腰三角形"));
    AddItem(shapes, "mnuRightTriangle", S("直角三角形"));
    AddItem(shapes, "mnuParallelogram", S("平行四边形"));
    AddItem(shapes, "mnuTrapezoid", S("梯形"));
    AddItem(shapes, "mnuPentagon", S("五角形"));
    AddItem(shapes, "mnuHexagon", S("六角形"));
    AddItem(shapes, "mnuOctagon", S("八角形"));
    AddItem(shapes, "mnuStar", S("星形"));
    AddItem(shapes, "mnuPlusSign", S("+号"));
    AddItem(shapes, "mnuLArrow", S("左箭头"));
    // The name mnuPolygon is what ConnectShapeCommands watches: just opening this sub-menu arms
    // the polygon tool.
    QMenu* lines = AddMenu(insert, "mnuPolygon", S("线"));
    AddItem(lines, "mnuLineLine", S("直线"));
    AddItem(lines, "mnuArc", S("弧形"));
    AddItem(lines, "mnuCurve", S("曲线"));
    AddItem(lines, "mnuFreeform", S("多边形"));
    AddItem(lines, "mnuScribble", S("自由曲线"));
    AddItem(insert, "mnuPlaintext", S("文字...     "));
    insert->addSeparator();
    QMenu* pictures = AddMenu(insert, "mnuInsPicture", S("插入图片"));
    AddItem(pictures, "mnuInsertPicture", S("普通图片..."));
    AddItem(pictures, "mnuInsertTranPicture", S("透明图片..."));
    AddItem(pictures, "mnuInsertMaskPicture", S("屏蔽图片..."));
    AddItem(pictures, "mnuInsBackPic", S("背景图片..."));
    AddItem(pictures, "mnuInsMengBanPic", S("蒙板图片..."));

    // Format
    QMenu* format = AddMenu(nullptr, "mnuFormat", S("格式(&O)"));
    AddItem(format, "mnuLens", S("滤镜效果..."));
    QMenu* lineStyle = AddMenu(format, "mnuLineStyle", S("线条样式"));
    AddItem(lineStyle, "mnuStyle", S("线型..."));
    AddItem(lineStyle, "mnuArrows", S("箭头..."));
    AddItem(lineStyle, "mnuLineWidth", S("线宽..."));
    QMenu* fill = AddMenu(format, "mnuFill", S("填充效果"));
    AddItem(fill, "mnuSolid", S("实心填充..."));
    AddItem(fill, "mnuShade", S("渐变填充..."));
    AddItem(fill, "mnuPattern", S("图案填充..."));
    AddItem(fill, "mnuTexture", S("材质填充..."));
    AddItem(fill, "mnuPicture", S("图片填充..."));
    format->addSeparator();
    AddItem(format, "mnuEditFont", S("字体..."));
    AddItem(format, "mnuEditText", S("内容..."));

    // Animation
    QMenu* ani = AddMenu(nullptr, "mnuAni", S("动画(&M)"));
    AddItem(ani, "mnuDH", S("动画设计..."), K("Ctrl+M"));
    AddItem(ani, "mnuAniStartPlay", S("全屏播放/输出动画..."), K("F5"));
    ani->addSeparator();
    // This name has no mnu prefix. The same spelling must be used in ConnectProjectCommands and
    // UpdateHookCommands, or the item is neither connected nor enabled.
    AddItem(ani, "WriteRom", S("写入控制器芯片"));

    // Tools
    QMenu* tools = AddMenu(nullptr, "mnuTools", S("工具(&T)"));
    AddItem(tools, "mnuAutoAdd", S("自动布局..."));
    AddItem(tools, "mnuZuType", S("更改分组类型..."));
    tools->addSeparator();
    AddItem(tools, "mnuLock", S("锁定元件"), K("Ctrl+L"));
    AddItem(tools, "mnuAllUnlock", S("全部解除锁定"), K("Ctrl+U"));
    AddItem(tools, "mnuHideYj", S("隐藏元件"));
    AddItem(tools, "mnuShowAllyj", S("显示所有元件"));
    tools->addSeparator();
    AddItem(tools, "mnuGroup", S("组合"), K("Ctrl+G"));
    AddItem(tools, "mnuUngroup", S("取消组合"));
    AddItem(tools, "mnuConvertToCurve", S("转换成多边形"));
    tools->addSeparator();
    AddItem(tools, "mnuAddText", S("在图形中加入文本..."));
    AddItem(tools, "mnuSetPageFromPicture", S("将页面设为图片规格"));

    // Help
    QMenu* help = AddMenu(nullptr, "mnuHelp", S("帮助(&H)"));
    AddItem(help, "mnuHelpTopics", S("帮助主题..."), K("F1"));
    AddItem(help, "mnuOpenExample", S("打开工程实例..."));

    // The group tree's pop-up menu (not on the menu bar).
    auto* pop = new QMenu(this);
    // The pop-up is owned by the window but not added to the menu bar, which is why it is
    // registered in menus_ by hand instead of through AddMenu.
    pop->setObjectName(QStringLiteral("mnuPop2"));
    menus_.insert(QStringLiteral("mnuPop2"), pop);
    AddItem(pop, "mnuSelectZu", S("选择本组"));
    // Only this first separator is named and put in actions_, so code can reach it by name. The
    // later separators are anonymous.
    QAction* sep = pop->addSeparator();
    sep->setObjectName(QStringLiteral("mnuPop2Sep1"));
    actions_.insert(sep->objectName(), sep);
    AddItem(pop, "mnuLockZu", S("锁定元件"));
    AddItem(pop, "mnuUnlockZu", S("解锁元件"));
    AddItem(pop, "mnuHide", S("隐藏元件"));
    AddItem(pop, "mnuShow", S("显示元件"));
    pop->addSeparator();
    AddItem(pop, "mnuChangeZu", S("重命名..."));
    AddItem(pop, "mnuAniAutoNumber", S("自动编号..."));
    AddItem(pop, "mnuChangeZuType", S("更改组类型..."));
    pop->addSeparator();
    AddItem(pop, "mnuPop2Del", S("删除元件"));
    AddItem(pop, "mnuDeleteZu", S("删除本组"));
    AddItem(pop, "mnuTreeSX", S("元件规格..."));

    // The commands of windows that may not be there follow their hooks.
    for (QMenu* m : {ani, tools})
        connect(m, &QMenu::aboutToShow, this, &frmMain::UpdateHookCommands);
}

// Connects the project and animation items to their handlers by name. Qt drops the triggered
// signal's bool for the argument-less slots. Other items are wired in the shape and picture
// command files.
void frmMain::ConnectProjectCommands()
{
    // The name has to match one given in BuildMenus exactly, otherwise Action finds nothing and
    // the handler is never reached.
    const auto on = [this](const char* name, void (frmMain::*handler)()) {
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    };
    on("mnuNewFiles", &frmMain::mnuNewFiles_Click);
    on("mnuOpen", &frmMain::mnuOpen_Click);
    on("mnuSave", &frmMain::mnuSave_Click);
    on("mnuSaveAs", &frmMain::mnuSaveAs_Click);
    on("mnuExport", &frmMain::mnuExport_Click);
    on("mnuPageSetup", &frmMain::mnuPageSetup_Click);
    on("mnuPrint", &frmMain::mnuPrint_Click);
    on("mnuExit", &frmMain::mnuExit_Click);
    // mnuDH leads to SetMainMode(5), which does nothing unless the animation workspace hook is
    // set.
    on("mnuAniStartPlay", &frmMain::mnuAniStartPlay_Click);
    on("WriteRom", &frmMain::WriteRom_Click);
    on("mnuOpenExample", &frmMain::mnuOpenExample_Click);
    on("mnuDH", &frmMain::mnuDH_Click);
}
