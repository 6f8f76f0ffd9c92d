/*
 * A dialog that numbers the selected elements within one group. The user picks the group, its
 * type, a start number, a step and an order; OK validates them and hands them to GroupNumbering.
 * Load reads the selection once into ids_ and SelCount. The start box shows the range start-end,
 * which UpdateEndNumber and ShowTopRange keep in step with udTop_ and the step box. UpDownPressed
 * tells up-down changes made with the mouse apart from changes that follow typing, so the text
 * boxes and up-downs do not keep rewriting each other.
 */
#include "core/widgets/FrmAutoNumber.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/GroupNumbering.h"
#include "foundation/Numeric.h"
#include "core/widgets/UpDown.h"
#include "core/zlGroupingClass.h"

FrmAutoNumber::FrmAutoNumber(QWidget* parent)
    : GroupDialog(parent, QStringLiteral("FrmAutoNumber"), QStringLiteral("自动编号"))
{
    frame1_ = new QGroupBox(QStringLiteral("设置分组及自动编号"), this);
    auto* grid = new QGridLayout(frame1_);

    cmbZu_ = AddZuBox(frame1_, grid);

    auto* labType = new QLabel(QStringLiteral("本组类型"), frame1_);
    cmbZuType_ = new QComboBox(frame1_);
    cmbZuType_->setObjectName(QStringLiteral("CmbZuType"));
    cmbZuType_->setMinimumWidth(120);
    labType->setBuddy(cmbZuType_);

    auto* labTop = new QLabel(QStringLiteral("起始编号"), frame1_);
    txtTop_ = new QLineEdit(frame1_);
    txtTop_->setObjectName(QStringLiteral("TxtTop"));
    txtTop_->setAlignment(Qt::AlignCenter);
    udTop_ = new UpDown(frame1_);
    udTop_->setObjectName(QStringLiteral("UdTop"));
    labTop->setBuddy(txtTop_);

    auto* labStep = new QLabel(QStringLiteral("编号步进"), frame1_);
    txtStep_ = new QLineEdit(frame1_);
    txtStep_->setObjectName(QStringLiteral("TxtStep"));
    txtStep_->setAlignment(Qt::AlignCenter);
    udStep_ = new UpDown(frame1_);
    udStep_->setObjectName(QStringLiteral("UdStep"));
    labStep->setBuddy(txtStep_);

    optOrderZ_ = new QRadioButton(QStringLiteral("正序排列"), frame1_);
    optOrderZ_->setObjectName(QStringLiteral("OptOrderZ"));
    optOrderD_ = new QRadioButton(QStringLiteral("倒序排列"), frame1_);
    optOrderD_->setObjectName(QStringLiteral("OptOrderD"));
    optOrderZ_->setChecked(true);

    grid->addWidget(labType, 0, 2);
    grid->addWidget(cmbZuType_, 0, 3);
    grid->addWidget(labTop, 1, 0);
    grid->addLayout(BoxWithUpDown(txtTop_, udTop_), 1, 1);
    grid->addWidget(labStep, 1, 2);
    grid->addLayout(BoxWithUpDown(txtStep_, udStep_), 1, 3);
    grid->addWidget(optOrderZ_, 2, 1);
    grid->addWidget(optOrderD_, 2, 3);

    AddButtonRow(frame1_);

    // Load runs before any signal is connected, so filling the boxes and setting the up-downs here
    // triggers none of the handlers.
    Load();

    // The filter watches focus on both text boxes; see eventFilter.
    txtTop_->installEventFilter(this);
    txtStep_->installEventFilter(this);
    connect(txtTop_, &QLineEdit::textChanged, this, &FrmAutoNumber::TxtTop_Change);
    connect(txtStep_, &QLineEdit::textChanged, this, &FrmAutoNumber::TxtStep_Change);
    // A press on either up-down marks the Change signals that follow as the user's. Focusing a
    // text box clears the mark again.
    connect(udTop_, &UpDown::MouseDown, this, [this] { UpDownPressed = true; });
    connect(udStep_, &UpDown::MouseDown, this, [this] { UpDownPressed = true; });
    connect(udTop_, &UpDown::Change, this, &FrmAutoNumber::UdTop_Change);
    connect(udStep_, &UpDown::Change, this, &FrmAutoNumber::UdStep_Change);
    connect(cmbZu_, &QComboBox::activated, this, &FrmAutoNumber::CmbZu_Click);
    connect(cmbZuType_, &QComboBox::activated, this, &FrmAutoNumber::CmbZuType_Click);
    connect(&CmdOK(), &QPushButton::clicked, this, &FrmAutoNumber::CmdOK_Click);
}

int FrmAutoNumber::Run(QWidget* owner)
{
    // With nothing selected, the dialog is not shown and the call counts as rejected.
    if (!GroupNumbering::SelectionExists())
        return QDialog::Rejected;
    FrmAutoNumber dlg(owner);
    return dlg.exec();
}

void FrmAutoNumber::Load()
{
    zlGroupingClass& grouping = Grouping();
    ids_ = GroupNumbering::SelectedIds();
    const int32_t n = static_cast<int32_t>(ids_.size());
    // The group already holding the first selected ID is preselected in the group box.
    const int32_t firstZu = grouping.GetZuForID(ids_.empty() ? 0 : ids_.front());

    UpDownPressed = false;
    SelCount = n;
    EndNumber = n;

    for (const QString& name : GroupNumbering::ZuTypeItems())
        cmbZuType_->addItem(name);
    FillZuBox(*cmbZu_, firstZu, true);

    // The start box opens as the range from 1 to n. For example, 12 selected elements give 1-12
    // followed by the suffix.
    txtTop_->setText(QStringLiteral("1-") + QString::number(n) + QStringLiteral("号"));
    txtStep_->setText(QStringLiteral("1"));
    ShowZuType(LeadingInt(cmbZu_->currentText()));
    // Start numbers may go up to MaxHao - n, so with MaxHao 500 and 12 selected the range is
    // 1..488. The step may go up to n.
    udTop_->SetRange(1, grouping.MaxHao - n);
    udStep_->SetRange(1, n);
    udTop_->SetValue(1);
    udStep_->SetValue(1);
}

void FrmAutoNumber::ShowZuType(int32_t Zu)
{
    zlGroupingClass& grouping = Grouping();
    const int32_t type = grouping.ZuType(Zu);
    const QString name = grouping.GetZuTypeStr(type);
    // A type without a name leaves no entry selected. The numeric type is kept in the Tag
    // property, which OK reads.
    cmbZuType_->setCurrentIndex(name.isEmpty() ? -1 : cmbZuType_->findText(name));
    cmbZuType_->setProperty("Tag", QString::number(type));
}

bool FrmAutoNumber::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtTop_ || watched == txtStep_) {
        // Focusing a text box ends up-down mode so that typed text drives the up-downs. Leaving
        // the start box rewrites it as the range.
        if (e->type() == QEvent::FocusIn)
            UpDownPressed = false;
        else if (e->type() == QEvent::FocusOut && watched == txtTop_)
            ShowTopRange();
    }
    return QDialog::eventFilter(watched, e);
}

void FrmAutoNumber::UpdateEndNumber(std::optional<int32_t> start)
{
    // EndNumber falls back to SelCount whenever the step is below 1 or no end can be computed.
    EndNumber = SelCount;
    const int32_t s = LeadingInt(txtStep_->text());
    if (s < 1)
        return;
    // udTop_'s maximum is changed with its signals blocked, so any Change emitted while the range
    // shrinks reaches no handler.
    if (const std::optional<int32_t> top = GroupNumbering::TopMaximum(Grouping().MaxHao, SelCount, s)) {
        const QSignalBlocker block(udTop_);
        udTop_->SetMax(*top);
    }
    // A start that was typed but is not yet stored in udTop_ is passed in; otherwise the up-down's
    // value is used.
    const int32_t from = start ? *start : udTop_->Value();
    if (const std::optional<int32_t> end = GroupNumbering::EndNumber(SelCount, from, s))
        EndNumber = *end;
}

void FrmAutoNumber::ShowTopRange()
{
    UpdateEndNumber();
    // The signals are blocked so that rewriting the text does not re-enter TxtTop_Change.
    const QSignalBlocker block(txtTop_);
    txtTop_->setText(QString::number(udTop_->Value()) + QStringLiteral("-") + QString::number(EndNumber)
                     + QStringLiteral("号"));
}

void FrmAutoNumber::TxtTop_Change()
{
    // When TypedNumber gives no value, nothing is updated.
    const std::optional<int32_t> v = TypedNumber(*txtTop_, udTop_->Max());
    if (!v)
        return;
    // The new start is passed in explicitly because udTop_ still holds the old value at this
    // point.
    UpdateEndNumber(*v);
    udTop_->SetValue(*v);
}

void FrmAutoNumber::TxtStep_Change()
{
    const std::optional<int32_t> v = TypedNumber(*txtStep_, udStep_->Max());
    if (!v)
        return;
    // The up-down follows the typed step. The start box is then redrawn, because a new step
    // changes the end and the start's maximum.
    udStep_->SetValue(*v);
    ShowTopRange();
}

void FrmAutoNumber::UdTop_Change()
{
    // Changes made while UpDownPressed is false, such as those following typed input, are ignored.
    if (!UpDownPressed)
        return;
    ShowTopRange();
}

void FrmAutoNumber::UdStep_Change()
{
    if (!UpDownPressed)
        return;
    // Setting the step text runs TxtStep_Change, which redraws the start range.
    txtStep_->setText(QString::number(udStep_->Value()));
}

void FrmAutoNumber::CmbZu_Click()
{
    const QString text = cmbZu_->currentText();
    if (text.isEmpty())
        return;
    const int32_t read = LeadingInt(text);
    // An entry outside 1..MaxZu is clamped and written back with signals blocked; for example, 0
    // becomes 1.
    int32_t zu = read;
    if (zu < 1)
        zu = 1;
    if (zu > Grouping().MaxZu)
        zu = Grouping().MaxZu;
    if (zu != read) {
        const QSignalBlocker block(cmbZu_);
        cmbZu_->setEditText(QString::number(zu));
    }
    ShowZuType(zu);
}

void FrmAutoNumber::CmbZuType_Click()
{
    // The chosen type's leading number becomes the Tag that OK uses.
    cmbZuType_->setProperty("Tag", QString::number(LeadingInt(cmbZuType_->currentText())));
}

void FrmAutoNumber::CmdOK_Click()
{
    const int32_t zu = LeadingInt(cmbZu_->currentText());
    const int32_t start = LeadingInt(txtTop_->text());
    const int32_t step = LeadingInt(txtStep_->text());
    // After RefuseInput the dialog stays open with its values.
    if (!GroupNumbering::ValidAutoNumber(SelCount, zu, start, step)) {
        RefuseInput(QStringLiteral("分组编号输入错误!"));
        return;
    }
    const int32_t type = LeadingInt(cmbZuType_->property("Tag").toString());
    // When optOrderD_ is checked, the numbers are given in reverse order.
    GroupNumbering::ApplyAutoNumber(ids_, zu, start, step, optOrderD_->isChecked(), type);
    accept();
}
