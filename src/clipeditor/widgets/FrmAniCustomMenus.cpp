// The clip editor's menus, main toolbar, top strip and body, and their
// commands on the document.
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "canvas/model/CanvasUnits.h"
#include "clipeditor/ClipGridPainter.h"
#include "clipeditor/ClipGridRules.h"
#include "clipeditor/widgets/ClipEditorPictures.h"
#include "clipeditor/widgets/ClipPicture.h"
#include "clipeditor/widgets/FrmAniCustom.h"
#include "clipeditor/widgets/FrmTemplate.h"

namespace {

// Heights of the three top strips and width of the frame-ruler panel, in
// pixels (twips / 15).
constexpr int kPicture1Height = 30;
constexpr int kPicture2Height = 27;
constexpr int kPicStylesHeight = 25;
constexpr int kPicListWidth = 52;
// The channel swatch is 20 x 20 pixels, and the pen colour swatch is twice as wide.
constexpr int kSwatchSize = 20;

// The eight commands that need a selection.
const char* const kSelectionCommands[] = {"mnuCopy", "mnuCut", "mnuDelete", "mnuFull",
                                          "mnuPaste", "mnuUnSelect", "mnuTurn", "mnuDeleteFrame"};

// One toolbar button: the object name of its action, its tooltip, and whether it stays pressed
// (checkable).
struct ToolKey {
    const char* key;
    const char* tip;
    bool sticky;
};
// The main toolbar's buttons in order; "粘帖" is the paste button's tooltip.
const ToolKey kToolKeys[] = {
    {"Play", "播放动画", true},   {"Pause", "暂停播放", true}, {"Stop", "停止播放", false},
    {"Open", "打开动画片断", false}, {"Save", "保存动画片断", false}, {"Cut", "剪切", false},
    {"Copy", "复制", false},      {"Paste", "粘帖", false},    {"Delete", "删除", false},
    {"Full", "填充", false},      {"Undo", "撤销操作", false}, {"Pen", "编辑", true},
    {"Select", "选择", true},
};

}  // namespace

// Searches children recursively by object name, so it finds menu and toolbar actions alike; it
// returns null when no action has the name. Menu names start with "mnu" and toolbar names do not,
// so the two never clash.
QAction* FrmAniCustom::Action(const QString& name) const
{
    return findChild<QAction*>(name);
}

// Builds the menu bar. Each item's action gets an object name so that Action() and
// EnableSelectionCommands can find it later, and a window-wide shortcut. An item with no handler
// starts disabled.
void FrmAniCustom::BuildMenus()
{
    MenuBar = new QMenuBar(this);
    const auto item = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& keys,
                             std::function<void()> act) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        if (act)
            connect(a, &QAction::triggered, this, std::move(act));
        else
            a->setEnabled(false);  // comes with the clip and template files
        return a;
    };
    QMenu* files = MenuBar->addMenu(QStringLiteral("文件(&F)"));
    files->setObjectName(QStringLiteral("mnuFiles"));
    // Applies the clip and then closes the editor.
    item(files, "mnuSave", QStringLiteral("应用自定义动画..."), QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
        Apply();
        close();
    });
    files->addSeparator();
    item(files, "mnuOpenCustom", QStringLiteral("打开动画片断..."), {}, nullptr);
    item(files, "mnuLoadTemplate", QStringLiteral("选择填充模板..."), {}, nullptr);
    item(files, "mnuSaveCustom", QStringLiteral("保存动画片断..."), {}, nullptr);
    item(files, "mnuSaveTemplate", QStringLiteral("将选择保存为模板..."), {}, nullptr);
    // A hidden, checkable item; its handler reads the new check state back through Action().
    QAction* preview = item(files, "mnuPreView", QStringLiteral("预览"), {}, [this] {
        Doc.State.ShowOnCanvas = Action(QStringLiteral("mnuPreView"))->isChecked();
        if (Doc.State.ShowOnCanvas)
            ShowClipFrame();
    });
    preview->setCheckable(true);
    preview->setVisible(false);
    files->addSeparator();
    item(files, "mnuSetZen", QStringLiteral("设置片断帧数..."), {}, [this] { Doc.AskFrameCount(); });
    item(files, "mnuDelAniFirstEndZen", QStringLiteral("删除头尾空白帧..."), {}, [this] { TrimBlankFrames(); });
    files->addSeparator();
    item(files, "mnuExit", QStringLiteral("退出编辑"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] { close(); });

    mnuPop = MenuBar->addMenu(QStringLiteral("编辑(&E)"));
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    // Undo starts disabled; the document's UndoEnabled callback switches both this item and the
    // toolbar button.
    item(mnuPop, "mnuUndo", QStringLiteral("撤销操作"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] {
        Doc.RestoreUndo();
    })->setEnabled(false);
    mnuPop->addSeparator();
    item(mnuPop, "mnuFull", QStringLiteral("填充"), QKeySequence(Qt::CTRL | Qt::Key_T), [this] { Doc.FillBlock(); });
    item(mnuPop, "mnuDelete", QStringLiteral("清除"), QKeySequence(Qt::Key_Delete), [this] { Doc.ClearBlock(); });
    mnuPop->addSeparator();
    item(mnuPop, "mnuCut", QStringLiteral("剪切"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { Doc.CopyBlock(true); });
    item(mnuPop, "mnuCopy", QStringLiteral("复制"), QKeySequence(Qt::CTRL | Qt::Key_C),
         [this] { Doc.CopyBlock(false); });
    item(mnuPop, "mnuPaste", QStringLiteral("粘贴"), QKeySequence(Qt::CTRL | Qt::Key_V),
         [this] { Doc.PasteBlock(false); });
    item(mnuPop, "mnuBlendPaste", QStringLiteral("混合粘贴"), {}, [this] { Doc.PasteBlock(true); });
    mnuPop->addSeparator();
    QMenu* turn = mnuPop->addMenu(QStringLiteral("翻转"));
    // The submenu's own action is named, so turning the selection commands on or off covers the
    // whole flip submenu.
    turn->menuAction()->setObjectName(QStringLiteral("mnuTurn"));
    item(turn, "mnuHTurn", QStringLiteral("水平翻转"), QKeySequence(Qt::CTRL | Qt::Key_O),
         [this] { Doc.FlipBlockLamps(); });
    item(turn, "mnuVTurn", QStringLiteral("垂直翻转"), {}, [this] { Doc.FlipBlockFrames(); });
    item(mnuPop, "mnuDeleteFrame", QStringLiteral("删除选择的帧"), {}, [this] { Doc.DeleteSelectedFrames(); });
    mnuPop->addSeparator();
    item(mnuPop, "mnuSelectAll", QStringLiteral("选择全部"), QKeySequence(Qt::CTRL | Qt::Key_A), [this] {
        SetSelectTool();
        Doc.SelectWholeClip();
    });
    item(mnuPop, "mnuUnSelect", QStringLiteral("取消选择"), QKeySequence(Qt::CTRL | Qt::Key_D),
         [this] { Doc.ClearSelection(); });
    // The menu bar's shortcuts work while the grid has the focus.
    for (QAction* a : findChildren<QAction*>())
        addAction(a);
}

// Builds the main toolbar from kToolKeys. Separators go before Open, Cut and Undo, and each click
// passes the button's key to ToolbarClick.
void FrmAniCustom::BuildToolbar()
{
    TbrMain = new QToolBar(this);
    TbrMain->setObjectName(QStringLiteral("TbrMain"));
    TbrMain->setIconSize(QSize(16, 16));
    TbrMain->setFocusPolicy(Qt::NoFocus);
    for (const ToolKey& k : kToolKeys) {
        const QString key = QString::fromLatin1(k.key);
        if (key == QLatin1String("Open") || key == QLatin1String("Cut") || key == QLatin1String("Undo"))
            TbrMain->addSeparator();
        QAction* a = TbrMain->addAction(ClipEditorPictures::ToolIcon(key), QString::fromUtf8(k.tip));
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(k.tip));
        a->setCheckable(k.sticky);
        connect(a, &QAction::triggered, this, [this, key] { ToolbarClick(key); });
    }
    // The preview and the clip files come later: Play and the file buttons
    // wait for them; Pause and Stop show only while a preview plays.
    for (const char* k : {"Play", "Open", "Save"})
        Action(QString::fromLatin1(k))->setEnabled(false);
    for (const char* k : {"Pause", "Stop"})
        Action(QString::fromLatin1(k))->setVisible(false);
    Action(QStringLiteral("Undo"))->setEnabled(false);
}

// Runs a toolbar command on the document. Keys not tested here, such as Play, Open or Save, only
// resync the tool and refocus the grid.
void FrmAniCustom::ToolbarClick(const QString& key)
{
    if (key == QLatin1String("Cut"))
        Doc.CopyBlock(true);
    else if (key == QLatin1String("Copy"))
        Doc.CopyBlock(false);
    else if (key == QLatin1String("Paste"))
        Doc.PasteBlock(false);
    else if (key == QLatin1String("Delete"))
        Doc.ClearBlock();
    else if (key == QLatin1String("Full"))
        Doc.FillBlock();
    else if (key == QLatin1String("Undo"))
        Doc.RestoreUndo();
    else if (key == QLatin1String("Pen"))
        SetPenTool(true);
    else if (key == QLatin1String("Select"))
        SetSelectTool();
    // Clicking a checkable button toggles it, so the Pen and Select states are reset from ToolMode
    // after every click: pressing a checked Pen would otherwise uncheck it.
    SyncTool();
    FocusGrid();
}

// Builds the top strip: the toolbar, a hidden play slider, and the channel, pen colour, pen level,
// pen mode and zoom controls. Each choice updates the document's state and hands focus back to the
// grid.
void FrmAniCustom::BuildTopStrip()
{
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedHeight(kPicture1Height);
    auto* row = new QHBoxLayout(Picture1);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(4);
    row->addWidget(TbrMain);

    PicPlay = new QWidget(Picture1);
    PicPlay->setObjectName(QStringLiteral("PicPlay"));
    auto* playRow = new QHBoxLayout(PicPlay);
    playRow->setContentsMargins(0, 0, 0, 0);
    SlidAniPlay = new QSlider(Qt::Horizontal, PicPlay);
    SlidAniPlay->setObjectName(QStringLiteral("SlidAniPlay"));
    playRow->addWidget(SlidAniPlay);
    PicPlay->setVisible(false);  // only while a preview plays
    row->addWidget(PicPlay);

    // Each combo gets this dialog as its event filter, so its keys reach eventFilter. Editable
    // ones add no typed text as items.
    const auto combo = [this](const char* name, const QStringList& items, bool editable) {
        auto* c = new QComboBox(Picture1);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        if (editable) {
            // Shows a text of its own until a choice (the pen list's default
            // is not one of its items).
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
        }
        c->installEventFilter(this);
        return c;
    };
    row->addWidget(new QLabel(QStringLiteral("色彩通道"), Picture1));
    CmbCannels = combo("CmbCannels",
                       {QStringLiteral("红绿蓝通道"), QStringLiteral("红色通道"), QStringLiteral("绿色通道"),
                        QStringLiteral("蓝色通道")},
                       false);
    row->addWidget(CmbCannels);
    PicCannels = new QLabel(Picture1);
    PicCannels->setObjectName(QStringLiteral("PicCannels"));
    PicCannels->setFixedSize(kSwatchSize, kSwatchSize);
    PicCannels->setFrameShape(QFrame::Box);
    PicCannels->installEventFilter(this);
    row->addWidget(PicCannels);
    row->addWidget(new QLabel(QStringLiteral("画笔颜色"), Picture1));
    PicPenColor = new QLabel(Picture1);
    PicPenColor->setObjectName(QStringLiteral("PicPenColor"));
    PicPenColor->setFixedSize(kSwatchSize * 2, kSwatchSize);
    PicPenColor->setFrameShape(QFrame::Box);
    PicPenColor->setAutoFillBackground(true);
    row->addWidget(PicPenColor);
    QStringList levels{QStringLiteral("无画笔渐变")};
    // The first entry turns gradients off, followed by nine gradient levels.
    for (int l : {4, 8, 12, 16, 24, 32, 48, 64, 96})
        levels << QStringLiteral("%1级 渐变笔").arg(l);
    CmbPenLevel = combo("CmbPenLevel", levels, true);
    row->addWidget(CmbPenLevel);
    CmbPenMode = combo("CmbPenMode", {QStringLiteral("混合绘图"), QStringLiteral("覆盖绘图")}, false);
    row->addWidget(CmbPenMode);
    CmbZoom = combo("CmbZoom", ClipGridRules::ZoomList(), true);
    row->addWidget(CmbZoom);
    row->addStretch(1);
    // The text of these editable combos can be shown but not typed.
    for (QComboBox* c : {CmbPenLevel, CmbZoom})
        c->lineEdit()->setReadOnly(true);

    connect(CmbCannels, &QComboBox::activated, this, [this](int i) {
        SetChannel(i);
        FocusGrid();
    });
    connect(CmbPenLevel, &QComboBox::activated, this, [this](int i) {
        Doc.ChoosePenLevel(CmbPenLevel->itemText(i));
        FocusGrid();
        SetPenTool(true);
    });
    connect(CmbPenMode, &QComboBox::activated, this, [this](int i) {
        // Pen mode is stored 1-based: the first entry gives 1, the second gives 2.
        Doc.State.PenMode = i + 1;
        FocusGrid();
    });
    connect(CmbZoom, &QComboBox::activated, this, [this](int i) {
        // Zoom changes only the cell width; the relayout then resizes and redraws the grid.
        Doc.State.CellWidth = ClipGridRules::CellWidthForZoom(CmbZoom->itemText(i));
        LayoutControls();
        FocusGrid();
    });
    layout()->addWidget(Picture1);

    // The step-fill strip and the template strip; their controls come with
    // the step fill.
    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFixedHeight(kPicture2Height);
    layout()->addWidget(Picture2);
    PicStyles = new QWidget(this);
    PicStyles->setObjectName(QStringLiteral("PicStyles"));
    PicStyles->setFixedHeight(kPicStylesHeight);
    PicTemplate = new QWidget(PicStyles);
    PicTemplate->setObjectName(QStringLiteral("PicTemplate"));
    PicTemplate->setGeometry(90, 2, 10, kPicStylesHeight - 4);
    layout()->addWidget(PicStyles);
}

// Builds the body. PicList holds the frame ruler; PicDesMain holds the lamp ruler, the grid and
// both scroll bars. The widgets' mouse, wheel and paint callbacks are routed to the grid and ruler
// handlers.
void FrmAniCustom::BuildBody()
{
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("PicBody"));
    body->installEventFilter(this);
    const QPalette::ColorRole back = QPalette::Window;
    PicList = new QWidget(body);
    PicList->setObjectName(QStringLiteral("PicList"));
    PicList->resize(kPicListWidth, 10);
    PicList->setAutoFillBackground(true);
    QPalette pal = PicList->palette();
    pal.setColor(back, ClipGridPainter::RulerBack());
    PicList->setPalette(pal);
    PicZenList = new ClipPicture(PicList);
    PicZenList->setObjectName(QStringLiteral("PicZenList"));
    PicDesMain = new QWidget(body);
    PicDesMain->setObjectName(QStringLiteral("PicDesMain"));
    PicDesMain->setAutoFillBackground(true);
    PicDesMain->setPalette(pal);
    PicSnpList = new ClipPicture(PicDesMain);
    PicSnpList->setObjectName(QStringLiteral("PicSnpList"));
    PicSnpList->setToolTip(QStringLiteral("元件序号"));
    PicTable = new ClipPicture(PicDesMain);
    PicTable->setObjectName(QStringLiteral("PicTable"));
    PicTable->setFocusPolicy(Qt::StrongFocus);
    PicTable->installEventFilter(this);
    HScr = new QScrollBar(Qt::Horizontal, PicDesMain);
    HScr->setObjectName(QStringLiteral("HScr"));
    VScr = new QScrollBar(Qt::Vertical, PicDesMain);
    VScr->setObjectName(QStringLiteral("VScr"));
    // Both bars start at -1 in a range of -1 to 0, so the view opens one cell before the first
    // lamp and frame until SetScrollRanges raises the maximum.
    for (QScrollBar* bar : {HScr, VScr}) {
        bar->setRange(-1, 0);
        bar->setPageStep(8);
        bar->setValue(-1);
        bar->setFocusPolicy(Qt::NoFocus);
    }
    // Every scroll redraws the grid; a horizontal scroll also moves the division lines, and a
    // vertical one moves the frame marker.
    connect(HScr, &QScrollBar::valueChanged, this, [this] {
        Redraw();
        PlaceDivisionLines();
    });
    connect(VScr, &QScrollBar::valueChanged, this, [this] {
        Redraw();
        PlaceFrameMarker();
    });
    layout()->addWidget(body);
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(body, 1);

    StaBar = new QStatusBar(this);
    StaBar->setObjectName(QStringLiteral("StaBar"));
    StaPanel1 = new QLabel(StaBar);
    StaBar->addWidget(StaPanel1, 1);
    layout()->addWidget(StaBar);

    PicTable->Overlay = [this](QPainter& p) { PaintOverlayGrid(p); };
    PicSnpList->Overlay = [this](QPainter& p) { PaintOverlayLampRuler(p); };
    PicZenList->Overlay = [this](QPainter& p) { PaintOverlayFrameRuler(p); };
    PicTable->Pressed = [this](QMouseEvent* e) { GridPress(e); };
    PicTable->Moved = [this](QMouseEvent* e) { GridMove(e); };
    PicTable->Released = [this](QMouseEvent* e) { GridRelease(e); };
    PicTable->Wheel = [this](QWheelEvent* e) { GridWheel(e); };
    PicTable->GrabLost = [this] { CarryLost(); };
    // When the pointer leaves the grid, both hover marks are cleared.
    PicTable->Left = [this] {
        hoverLamp_ = hoverFrame_ = 0;
        PicSnpList->update();
        PicZenList->update();
    };
    PicSnpList->Pressed = [this](QMouseEvent* e) { LampRulerPress(e); };
    PicSnpList->Moved = [this](QMouseEvent* e) { LampRulerMove(e); };
    PicSnpList->Released = [this](QMouseEvent* e) { LampRulerRelease(e); };
    PicZenList->Pressed = [this](QMouseEvent* e) { FrameRulerPress(e); };
    PicZenList->Moved = [this](QMouseEvent* e) { FrameRulerMove(e); };
    PicZenList->Released = [this](QMouseEvent* e) { FrameRulerRelease(e); };
    // The wheel over the frame ruler scrolls exactly as it does over the grid.
    PicZenList->Wheel = PicTable->Wheel;
}

// Connects the document's callbacks to this editor, so document commands can ask for redraws,
// layout, the frame marker, the selection commands, the undo state, status text and scrolling.
void FrmAniCustom::WireDocument()
{
    FrmTemplate::WireEditor(this);  // the open commands and the template strip's click
    ClipDocument::Callbacks& ev = Doc.Events;
    ev.Redraw = [this] { Redraw(); };
    ev.Layout = [this] { LayoutControls(); };
    ev.ShowClipFrame = [this] { ShowClipFrame(); };
    ev.PlaceFrameMarker = [this] { PlaceFrameMarker(); };
    ev.SelectionCommands = [this](bool on) { EnableSelectionCommands(on); };
    ev.DrawSelection = [this](bool withFrame) { DrawSelection(withFrame); };
    ev.UndoEnabled = [this](bool on) {
        Action(QStringLiteral("mnuUndo"))->setEnabled(on);
        Action(QStringLiteral("Undo"))->setEnabled(on);
    };
    ev.StatusTip = [this](const QString& tip) { StaPanel1->setText(tip); };
    ev.ScrollToFrame = [this](int32_t frame) { KeepFrameInView(frame); };
    ev.DivisionLines = [this] { PlaceDivisionLines(); };
}

// Names with no matching action are skipped.
void FrmAniCustom::EnableSelectionCommands(bool On)
{
    for (const char* name : kSelectionCommands)
        if (QAction* a = Action(QString::fromLatin1(name)))
            a->setEnabled(On);
}

void FrmAniCustom::TrimBlankFrames()
{
    // The dialog returns whether to trim the blank frames at the head and at the tail, and both
    // flags go to the document.
    const auto [IsTop, isEnd] = AskTrimEnds(this);
    Doc.TrimBlankFrames(IsTop, isEnd);
}

void FrmAniCustom::SetPenTool(bool On)
{
    Doc.SetPenTool(On);
    SyncTool();
}

void FrmAniCustom::SetSelectTool()
{
    Doc.SetSelectTool();
    SyncTool();
}

// ToolMode 2 counts as the pen, and any other value counts as select for the buttons and the
// cursor.
void FrmAniCustom::SyncTool()
{
    const bool pen = Doc.State.ToolMode == 2;
    Action(QStringLiteral("Pen"))->setChecked(pen);
    Action(QStringLiteral("Select"))->setChecked(!pen);
    if (pen)
        SetPenCursor();
    else
        PicTable->setCursor(Qt::ArrowCursor);
}

void FrmAniCustom::SetPenCursor()
{
    // The pen cursor depends on the channel, so it is set again whenever the channel changes.
    if (Doc.State.ToolMode == 2)
        PicTable->setCursor(ClipEditorPictures::PenCursor(Doc.State.Channels));
}

void FrmAniCustom::SetChannel(int32_t ch)
{
    // Values outside 0..3 are ignored.
    if (ch < 0 || ch > 3)
        return;
    ClipEditorState& s = Doc.State;
    s.Channels = ch;
    SetPenCursor();
    PaintSwatch();
    {
        // The combo's signals are blocked while its index is set from code.
        QSignalBlocker block(CmbCannels);
        CmbCannels->setCurrentIndex(ch);
    }
    // The pen colour swatch, the grid and the canvas frame are all redrawn for the new channel.
    ShowPenColor();
    Redraw();
    ShowClipFrame();
}

void FrmAniCustom::ShowPenColor()
{
    const ClipEditorState& s = Doc.State;
    QPalette pal = PicPenColor->palette();
    // Each channel keeps its own pen colour, indexed by the channel number.
    pal.setColor(QPalette::Window, CanvasUnits::ToQColor(s.PenColors[static_cast<size_t>(s.Channels)].Color));
    PicPenColor->setPalette(pal);
}

void FrmAniCustom::PaintSwatch()
{
    // The swatch is at least 3 x 3 pixels, so each third in the all-channel view is at least one
    // pixel wide. While the swatch is disabled, it shows only the window colour.
    QPixmap pm(PicCannels->contentsRect().size().expandedTo(QSize(3, 3)));
    pm.fill(palette().color(QPalette::Window));
    if (PicCannels->isEnabled()) {
        QPainter p(&pm);
        const int w = pm.width();
        switch (Doc.State.Channels) {
        case 0:
            p.fillRect(0, 0, w / 3, pm.height(), Qt::red);
            p.fillRect(w / 3, 0, w / 3, pm.height(), Qt::green);
            // The blue band takes whatever the two thirds leave: with a width of 20, the bands are
            // 6, 6 and 8 pixels.
            p.fillRect(2 * (w / 3), 0, w - 2 * (w / 3), pm.height(), Qt::blue);
            break;
        case 1: pm.fill(Qt::red); break;
        case 2: pm.fill(Qt::green); break;
        default: pm.fill(Qt::blue); break;
        }
    }
    PicCannels->setPixmap(pm);
}
