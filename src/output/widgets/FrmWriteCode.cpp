/*
 * Builds the chip-writing window and passes every change through to the session's WriteCodeData,
 * then redraws from it. Tree nodes carry their kind, group and controller number in item data
 * roles, so a click maps straight back to the model's SelectedZu or SelectedController.
 * ShowControllerPanel then fits the right-hand boxes to that selection. Writing runs through a
 * queue of controller numbers: WriteNext starts one chip, the writer's Finished callback refreshes
 * the tree and calls WriteNext again, and the commands stay disabled until the queue is empty.
 * Closing and Esc are refused while the writer reports Busy.
 */
#include "output/widgets/FrmWriteCode.h"

#include <QCloseEvent>
#include <algorithm>
#include <map>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/MainData.h"
#include "foundation/Prompts.h"
#include "output/ProgrammerPort.h"
#include "output/WriteCodeData.h"
#include "output/widgets/ChipTreeIcons.h"
#include "player/QtPlayerClock.h"

namespace {

// The window: 9810 by 5640 twips at 15 twips a pixel.
constexpr int kWidth = 654;
constexpr int kHeight = 376;
constexpr int kRightColumnWidth = 150;

// Three data roles on each TreeZu item: node kind, group number and controller number, read back
// by NodeClick.
constexpr int kKindRole = Qt::UserRole;
constexpr int kZuRole = Qt::UserRole + 1;
constexpr int kControllerRole = Qt::UserRole + 2;
constexpr int kGroupNode = 0;
constexpr int kControllerNode = 1;

// The program's own setup: the library default with the project's chip folder as KeepFolder.
ChipWriterSetup ProgramSetup()
{
    ChipWriterSetup s = DefaultChipWriterSetup();
    s.KeepFolder = WriteCodeData::ChipFolder();
    return s;
}

ChipWriterSetup CurrentSetup()
{
    // A set SetupHook replaces the program's setup entirely; it is asked again before each chip,
    // so a hook may answer differently between writes.
    return FrmWriteCode::SetupHook ? FrmWriteCode::SetupHook() : ProgramSetup();
}

QComboBox* MakeCombo(QWidget* parent, const char* name, const QStringList& items, bool editable)
{
    // Items are added before editability is set, so an editable box still starts with its first
    // item as text.
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    box->setEditable(editable);
    if (editable) {
        // A typed number stays as typed: no completion to an item.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
    }
    return box;
}

QGroupBox* Framed(QWidget* parent, const QString& caption, QWidget* content)
{
    auto* frame = new QGroupBox(caption, parent);
    auto* lay = new QVBoxLayout(frame);
    // The content is reparented into the frame, so it is destroyed with the frame.
    content->setParent(frame);
    lay->addWidget(content);
    return frame;
}

}  // namespace

FrmWriteCode::FrmWriteCode(QWidget* parent, PlayerClock* clock)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FrmWriteCode"));
    setWindowTitle(QStringLiteral("写入控制器芯片程序"));
    // Without a clock the window makes and owns one. ownClock_ is declared before writer_, so the
    // writer, which holds a reference to the clock, is destroyed first.
    if (!clock) {
        ownClock_ = std::make_unique<QtPlayerClock>();
        clock = ownClock_.get();
    }
    writer_ = std::make_unique<ChipWriter>(WriteCode().Model, *clock);
    // The callback captures this; writer_ is owned by the window and dies with it. Every finished
    // write refreshes the tree and moves on to the next controller in the queue.
    writer_->Finished = [this](int32_t, bool) { WriteFinished(); };
    // The exchange folder is fixed for the window's life: port reads and writes and each chip
    // write use this value.
    exchangeFolder_ = CurrentSetup().ExchangeFolder;

    BuildControls();
    BuildMenus();
    // The window is at least kWidth by kHeight and larger if its contents need it, then fixed.
    setFixedSize(sizeHint().expandedTo(QSize(kWidth, kHeight)));

    // The version is reset before the version box is filled and before Load, so Load builds from
    // the reset version.
    WriteCode().ResetVersion();
    cmbCPUversion_->setCurrentText(WriteCode().VersionText);
    Load();
}

FrmWriteCode::~FrmWriteCode() = default;

void FrmWriteCode::ShowWriteCode(QWidget* owner)
{
    // The dialog lives on the stack for the span of exec, so each showing builds and loads a fresh
    // window.
    FrmWriteCode w(owner);
    w.exec();
}

void FrmWriteCode::ClsData()
{
    WriteCode().ClsData();
}

void FrmWriteCode::BuildControls()
{
    labTree_ = new QLabel(QStringLiteral("每组控制器连接列表"), this);
    labTree_->setObjectName(QStringLiteral("LabTree"));
    treeZu_ = new QTreeWidget(this);
    treeZu_->setObjectName(QStringLiteral("TreeZu"));
    treeZu_->setHeaderHidden(true);
    treeZu_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(treeZu_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { NodeClick(item, Qt::LeftButton); });
    // Right-clicking makes the item under the pointer current. A click on empty space still
    // reaches NodeClick with a null item, which ignores it.
    connect(treeZu_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QTreeWidgetItem* item = treeZu_->itemAt(p);
        if (item)
            treeZu_->setCurrentItem(item);
        NodeClick(item, Qt::RightButton);
    });

    auto* listTitle = new QLabel(QStringLiteral("控制器每路接线列表"), this);
    listContrl_ = new QTreeWidget(this);
    listContrl_->setObjectName(QStringLiteral("ListContrl"));
    listContrl_->setRootIsDecorated(false);
    listContrl_->setHeaderLabels({QStringLiteral("路"), QStringLiteral("分组"), QStringLiteral("编号"),
                                  QStringLiteral("编号"), QStringLiteral("颜色")});
    listContrl_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    frameCon_ = new QGroupBox(QStringLiteral("控制器设置"), this);
    frameCon_->setObjectName(QStringLiteral("FrameCon"));
    auto* conLay = new QVBoxLayout(frameCon_);
    cmbConCount_ = MakeCombo(frameCon_, "CmbConCount", WriteCodeData::WaysItems(), true);
    cmbMultiAdd_ = MakeCombo(frameCon_, "CmbMultiAdd", WriteCodeData::ParallelItems(), false);
    conLay->addWidget(new QLabel(QStringLiteral("控制器路数"), frameCon_));
    conLay->addWidget(cmbConCount_);
    conLay->addWidget(new QLabel(QStringLiteral("多路并联"), frameCon_));
    conLay->addWidget(cmbMultiAdd_);

    cmbDefConCount_ = MakeCombo(this, "CmbDefConCount", WriteCodeData::WaysItems(), true);
    cmbCPUversion_ = MakeCombo(this, "CmbCPUversion", ChipEncodingTexts(), false);
    cmbComNo_ = MakeCombo(this, "CmbComNo", {QStringLiteral("COM1口"), QStringLiteral("COM2口")}, false);
    cmdWriteAll_ = new QPushButton(QStringLiteral("按顺序写片"), this);
    cmdWriteAll_->setObjectName(QStringLiteral("CmdWriteAll"));
    command4_ = new QPushButton(QStringLiteral("退出"), this);
    command4_->setObjectName(QStringLiteral("Command4"));
    for (QPushButton* b : {cmdWriteAll_, command4_})
        b->setAutoDefault(false);

    auto* right = new QVBoxLayout;
    right->addWidget(frameCon_);
    right->addWidget(Framed(this, QStringLiteral("全部控制器路数"), cmbDefConCount_));
    right->addWidget(Framed(this, QStringLiteral("控制器版本"), cmbCPUversion_));
    right->addWidget(Framed(this, QStringLiteral("编程器端口设置"), cmbComNo_));
    right->addStretch(1);
    right->addWidget(cmdWriteAll_);
    right->addWidget(command4_);
    for (QWidget* w : {static_cast<QWidget*>(frameCon_), static_cast<QWidget*>(cmdWriteAll_),
                       static_cast<QWidget*>(command4_)})
        w->setFixedWidth(kRightColumnWidth);

    auto* left = new QVBoxLayout;
    left->addWidget(labTree_);
    left->addWidget(treeZu_, 1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(listTitle);
    middle->addWidget(listContrl_, 1);
    auto* lay = new QHBoxLayout(this);
    // Tree and ways list share the width evenly; the right column keeps its fixed 150 pixels.
    lay->addLayout(left, 5);
    lay->addLayout(middle, 5);
    lay->addLayout(right, 0);

    connect(cmbComNo_, &QComboBox::activated, this, &FrmWriteCode::CmbComNo_Click);
    connect(cmbCPUversion_, &QComboBox::activated, this, &FrmWriteCode::CmbCPUversion_Click);
    connect(cmbDefConCount_, &QComboBox::activated, this, &FrmWriteCode::CmbDefConCount_Click);
    connect(cmbConCount_, &QComboBox::activated, this, &FrmWriteCode::CmbConCount_Click);
    // The Enter key of the ways box is the window's: the box's own
    // handling of it would pick an item.
    cmbConCount_->lineEdit()->installEventFilter(this);
    connect(cmbMultiAdd_, &QComboBox::activated, this, &FrmWriteCode::CmbMultiAdd_Click);
    connect(cmdWriteAll_, &QPushButton::clicked, this, &FrmWriteCode::CmdWriteAll_Click);
    connect(command4_, &QPushButton::clicked, this, &FrmWriteCode::close);
}

void FrmWriteCode::BuildMenus()
{
    mnuA_ = new QMenu(this);
    mnuA_->setObjectName(QStringLiteral("mnuA"));
    mnuOneWriteCode_ = mnuA_->addAction(QStringLiteral("单个写片"));
    mnuOneWriteCode_->setObjectName(QStringLiteral("mnuOneWriteCode"));
    connect(mnuOneWriteCode_, &QAction::triggered, this, &FrmWriteCode::mnuOneWriteCode_Click);

    mnuPopB_ = new QMenu(this);
    mnuPopB_->setObjectName(QStringLiteral("mnuPopB"));
    QMenu* share = mnuPopB_->addMenu(QStringLiteral("控制器接法"));
    share->setObjectName(QStringLiteral("mnuIsShareA"));
    const QString shareTexts[2] = {QStringLiteral("每组使用独立控制器"), QStringLiteral("与其它组共享控制器")};
    for (int i = 0; i < 2; ++i) {
        mnuIsShare_[i] = share->addAction(shareTexts[i]);
        mnuIsShare_[i]->setCheckable(true);
        connect(mnuIsShare_[i], &QAction::triggered, this, [this, i] { mnuIsShare_Click(i); });
    }
    mnuPopB_->addSeparator();
    QMenu* tubes = mnuPopB_->addMenu(QStringLiteral("灯管接法"));
    tubes->setObjectName(QStringLiteral("mnuXandLine"));
    const QString tubeTexts[2] = {QStringLiteral("一管接一路"), QStringLiteral("两管接一路")};
    // The tube actions are numbered 1 and 2, the count of tubes on a way, and stored at 0 and 1.
    // The share actions pass 0 for own controller and 1 for shared.
    for (int i = 1; i <= 2; ++i) {
        mnuXadd_[i - 1] = tubes->addAction(tubeTexts[i - 1]);
        mnuXadd_[i - 1]->setCheckable(true);
        connect(mnuXadd_[i - 1], &QAction::triggered, this, [this, i] { mnuXadd_Click(i); });
    }
}

// ---- load and the views of the model

void FrmWriteCode::Load()
{
    WriteCodeData& d = WriteCode();
    // The model is reloaded before anything is shown, so the tree, the all-ways box and the port
    // reflect the current data.
    d.Reload();
    RefreshControllerTree();
    SetComboText(cmbDefConCount_, QString::number(d.Model.DefaultWays) + QStringLiteral(" 路"));
    const uint8_t port = ReadProgrammerPort(exchangeFolder_);
    // The stored port is 1-based, the list 0-based: port 2 selects index 1, "COM2口", and is
    // written back as 2. A port of 0 gives index -1, which leaves the list unselected and writes
    // nothing.
    cmbComNo_->setCurrentIndex(port - 1);
    CmbComNo_Click(port - 1);
}

void FrmWriteCode::RefreshControllerTree()
{
    ShowTree(WriteCode().RefreshControllerTree());
    ShowControllerPanel();
}

void FrmWriteCode::ShowTree(const ControllerTree& tree)
{
    treeZu_->clear();
    // Group items by Zu. A child whose group has not been seen earlier in Nodes is skipped, so
    // groups must come before their controllers.
    std::map<int32_t, QTreeWidgetItem*> groups;
    for (const ControllerTreeNode& n : tree.Nodes) {
        QTreeWidgetItem* item = nullptr;
        if (n.Parent) {
            const auto parent = groups.find(n.Parent->Zu);
            if (parent == groups.end())
                continue;
            item = new QTreeWidgetItem(parent->second);
        } else {
            item = new QTreeWidgetItem(treeZu_);
            groups[n.Key.Zu] = item;
        }
        item->setText(0, n.Text);
        item->setIcon(0, ChipTreeIcon(n.Image));
        const bool controller = n.Key.kind == TreeNodeKey::Kind::Controller;
        item->setData(0, kKindRole, controller ? kControllerNode : kGroupNode);
        item->setData(0, kZuRole, n.Key.Zu);
        item->setData(0, kControllerRole, n.Key.Controller);
    }
    labTree_->setText(tree.Caption);
}

void FrmWriteCode::ShowControllerWays(int32_t i)
{
    listContrl_->clear();
    for (const WayRow& row : WriteCode().Model.ShowControllerWays(i)) {
        auto* item = new QTreeWidgetItem(listContrl_);
        item->setText(0, row.Text);
        item->setIcon(0, ChipTreeIcon(row.Image));
        // SubItems fill the columns after the first: SubItems[0] goes to column 1, "分组".
        for (int c = 0; c < row.SubItems.size(); ++c)
            item->setText(c + 1, row.SubItems[c]);
    }
}

void FrmWriteCode::ShowControllerPanel()
{
    const ControllerAssignment& m = WriteCode().Model;
    const int32_t c = m.SelectedController;
    // With no controller selected (0), its ways and parallel boxes cannot be used.
    cmbConCount_->setEnabled(c != 0);
    cmbMultiAdd_->setEnabled(c != 0);
    if (c >= 1 && c <= m.ControllerCount) {
        // Controllers is indexed from 1, the controller number itself.
        const ControllerRecord& r = m.Controllers[static_cast<size_t>(c)];
        SetComboText(cmbConCount_, QString::number(r.Ways) + QStringLiteral("路控制器"));
        // ParallelCount is 1-based and clamped into the list: a count of 0 shows the first item,
        // one past the list shows the last.
        cmbMultiAdd_->setCurrentIndex(std::clamp(r.ParallelCount, 1, static_cast<int32_t>(cmbMultiAdd_->count())) - 1);
        frameCon_->setTitle(QStringLiteral("第%1号控制器设置").arg(c));
    }
    // A group selected without a controller leaves the frame untitled, so no earlier controller's
    // title stays on it.
    if (m.SelectedZu != 0 && c == 0)
        frameCon_->setTitle(QString());
}

void FrmWriteCode::SetComboText(QComboBox* box, const QString& text)
{
    // An editable box takes any text as typed; a non-editable box changes only when the text
    // matches one of its items.
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentText(text);
}

// ---- tree

void FrmWriteCode::NodeClick(QTreeWidgetItem* item, Qt::MouseButton button)
{
    // Clicks are ignored while the programmer runs, so the selection cannot change under a write.
    if (!item || Busy())
        return;
    ControllerAssignment& m = WriteCode().Model;
    const bool right = button == Qt::RightButton;
    const int32_t zu = item->data(0, kZuRole).toInt();
    if (item->data(0, kKindRole).toInt() == kGroupNode) {
        m.SelectedZu = zu;
        if (right && zu >= 1 && zu <= kMaxZu) {
            GroupWiring& w = m.GroupWirings[static_cast<size_t>(zu)];
            // TubesPerWay is brought in line with Tubes() before the menu checks are set from it.
            // Group numbers outside 1..kMaxZu still become the selection but get no menu.
            w.TubesPerWay = w.Tubes();
            mnuIsShare_[0]->setChecked(!w.Shared);
            mnuIsShare_[1]->setChecked(w.Shared);
            mnuXadd_[0]->setChecked(w.TubesPerWay == 1);
            mnuXadd_[1]->setChecked(w.TubesPerWay == 2);
            PopupHook ? PopupHook(mnuPopB_) : mnuPopB_->popup(QCursor::pos());
        }
    } else {
        const int32_t c = item->data(0, kControllerRole).toInt();
        m.SelectedController = c;
        ShowControllerWays(c);
        // Selecting a controller clears the group selection; selecting a group leaves
        // SelectedController as it was.
        m.SelectedZu = 0;
        mnuOneWriteCode_->setText(QStringLiteral("写%1号控制器芯片").arg(c));
        if (right)
            PopupHook ? PopupHook(mnuA_) : mnuA_->popup(QCursor::pos());
    }
    ShowControllerPanel();
}

void FrmWriteCode::mnuIsShare_Click(int index)
{
    WriteCode().SetSelectedShared(index == 1);
    RefreshControllerTree();
}

void FrmWriteCode::mnuXadd_Click(int index)
{
    WriteCode().SetSelectedTubes(index);
    RefreshControllerTree();
}

// ---- the boxes

void FrmWriteCode::CmbComNo_Click(int index)
{
    // An index of -1 (no item) writes nothing; index 0 stores port 1.
    if (index >= 0)
        WriteProgrammerPort(exchangeFolder_, static_cast<uint8_t>(index + 1));
}

void FrmWriteCode::CmbCPUversion_Click(int index)
{
    WriteCode().ChooseVersion(cmbCPUversion_->itemText(index));
    // A version change reloads everything, as when the window opens.
    Load();
}

bool FrmWriteCode::SetAllWays(int32_t n)
{
    // Anything but OK, Esc included, leaves the model unchanged and returns false for the caller
    // to restore its box.
    if (MsgBox(QStringLiteral("确定将所有控制器设置为%1路吗?").arg(n), Prompts::Ok | Prompts::Cancel,
               Prompts::Icon::Question)
        != Prompts::Ok)
        return false;
    WriteCodeData& d = WriteCode();
    d.SetAllWays(n);
    // The version box is refreshed because setting all ways may change the model's version text.
    cmbCPUversion_->setCurrentText(d.VersionText);
    if (n == kOrdinaryWays)
        SetComboText(cmbDefConCount_, QStringLiteral("8 路普通"));
    d.BuildChannelStreams();
    RefreshControllerTree();
    return true;
}

void FrmWriteCode::CmbDefConCount_Click(int index)
{
    // On Cancel the box goes back to the model's default ways, e.g. "8 路".
    if (!SetAllWays(WriteCodeData::ItemWays(cmbDefConCount_->itemText(index))))
        SetComboText(cmbDefConCount_, QString::number(WriteCode().Model.DefaultWays) + QStringLiteral(" 路"));
}

void FrmWriteCode::CmbConCount_Click(int index)
{
    WriteCodeData& d = WriteCode();
    const int32_t c = d.Model.SelectedController;
    // Without a valid selected controller a choice does nothing, and the box keeps the chosen
    // text.
    if (c < 1 || c > d.Model.ControllerCount)
        return;
    const int32_t n = WriteCodeData::ItemWays(cmbConCount_->itemText(index));
    if (n == kOrdinaryWays) {
        // The ordinary controller is offered for all controllers at once;
        // a Cancel leaves this one as it was too.
        if (!SetAllWays(n))
            ShowControllerPanel();
        return;
    }
    d.SetSelectedWays(n);
    RefreshControllerTree();
}

bool FrmWriteCode::eventFilter(QObject* watched, QEvent* e)
{
    // Only Return and Enter in the ways box's line edit are taken; returning true keeps the key
    // from the combo box, and every other key passes on.
    if (watched == cmbConCount_->lineEdit() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CmbConCount_Enter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void FrmWriteCode::CmbConCount_Enter()
{
    WriteCodeData& d = WriteCode();
    const int32_t c = d.Model.SelectedController;
    if (c < 1 || c > d.Model.ControllerCount)
        return;
    const std::optional<int32_t> n = WriteCodeData::TypedWays(cmbConCount_->currentText());
    // TypedWays gives no value for text it cannot read as a way count; the panel then puts back
    // the controller's stored ways.
    if (!n) {
        MsgBox(QStringLiteral("控制器路数应为1到%1之间的数!").arg(kMaxWays), Prompts::Ok, Prompts::Icon::Warning);
        ShowControllerPanel();
        return;
    }
    d.SetSelectedWays(*n);
    d.BuildChannelStreams();
    RefreshControllerTree();
}

void FrmWriteCode::CmbMultiAdd_Click(int index)
{
    WriteCode().SetSelectedParallel(index);
    RefreshControllerTree();
}

// ---- writing

void FrmWriteCode::mnuOneWriteCode_Click()
{
    if (Busy())
        return;
    // The queue holds just the selected controller, which may be 0 when none is selected;
    // WriteNext handles it like any other entry.
    toWrite_ = {WriteCode().Model.SelectedController};
    WriteNext();
}

void FrmWriteCode::CmdWriteAll_Click()
{
    if (Busy())
        return;
    // Controllers 1 through ControllerCount are queued in order; a count of 0 leaves the queue
    // empty and WriteNext only re-enables the commands.
    toWrite_.clear();
    const int32_t count = WriteCode().Model.ControllerCount;
    for (int32_t i = 1; i <= count; ++i)
        toWrite_.push_back(i);
    WriteNext();
}

void FrmWriteCode::WriteNext()
{
    WriteCodeData& d = WriteCode();
    // Entries are taken until one write actually starts. A controller whose write does not start
    // is dropped and the next is tried, so one failure does not stop the run.
    while (!toWrite_.empty()) {
        const int32_t i = toWrite_.front();
        toWrite_.pop_front();
        ChipWriterSetup s = CurrentSetup();
        // Each write gets the window's exchange folder and the port from the list (index 0 is port
        // 1), whatever the setup hook says.
        s.ExchangeFolder = exchangeFolder_;
        s.Port = static_cast<uint8_t>(cmbComNo_->currentIndex() + 1);
        const ChannelTables t = d.TablesFor(i);
        if (writer_->WriteControllerChip(i, MainData(), t, s) == ChipWriter::Outcome::Started) {
            SetCommandsEnabled(false);
            return;
        }
    }
    // Reached once the queue is empty: the run is over and the commands come back.
    SetCommandsEnabled(true);
}

void FrmWriteCode::WriteFinished()
{
    RefreshControllerTree();
    WriteNext();
}

bool FrmWriteCode::Busy() const
{
    return writer_->Busy();
}

void FrmWriteCode::SetCommandsEnabled(bool on)
{
    // The tree and the window's commands switch together; Command4 is disabled too, so the window
    // cannot be left mid-run.
    for (QWidget* w : {static_cast<QWidget*>(treeZu_), static_cast<QWidget*>(cmbDefConCount_),
                       static_cast<QWidget*>(cmbCPUversion_), static_cast<QWidget*>(cmbComNo_),
                       static_cast<QWidget*>(cmdWriteAll_), static_cast<QWidget*>(command4_)})
        w->setEnabled(on);
    if (on) {
        // On re-enabling, the panel decides again whether the controller boxes apply to the
        // selection, instead of enabling them outright.
        ShowControllerPanel();
    } else {
        cmbConCount_->setEnabled(false);
        cmbMultiAdd_->setEnabled(false);
    }
}

// Shows the wait message and returns true while a write runs; returns false otherwise.
bool FrmWriteCode::RefuseWhileBusy()
{
    if (!Busy())
        return false;
    MsgBox(QStringLiteral("编程器正在写入芯片,请等待写入结束!"), Prompts::Ok, Prompts::Icon::Warning);
    return true;
}

void FrmWriteCode::closeEvent(QCloseEvent* e)
{
    // Ignoring the event keeps the window open when its close button is used during a run.
    if (RefuseWhileBusy()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void FrmWriteCode::reject()
{
    // Esc reaches reject rather than closeEvent, so it needs the same guard.
    if (RefuseWhileBusy())
        return;
    QDialog::reject();
}
