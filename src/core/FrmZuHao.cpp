/*
 * Dialog that moves the selected canvas elements to one group and one lamp number. Load fills the
 * group box and the number box from the first selected element. The number text and the spin
 * control update each other, and UpDownPressed decides whether spin changes may rewrite the text.
 * On OK the typed group and number are checked, the type is taken from the target group when
 * ZuEanble reports it, and GroupNumbering applies the change.
 */
#include "core/FrmZuHao.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/GroupNumbering.h"
#include "core/Numeric.h"
#include "core/UpDown.h"
#include "core/zlGroupingClass.h"

FrmZuHao::FrmZuHao(QWidget* parent)
    : GroupDialog(parent, QStringLiteral("FrmZuHao"), QStringLiteral("分组编号"))
{
    frame1_ = new QGroupBox(QStringLiteral("设置分组及编号"), this);
    auto* grid = new QGridLayout(frame1_);
    auto* labZu = new QLabel(QStringLiteral("重新分组"), frame1_);
    cmbZu_ = new QComboBox(frame1_);
    cmbZu_->setObjectName(QStringLiteral("CmbZu"));
    cmbZu_->setEditable(true);
    cmbZu_->setInsertPolicy(QComboBox::NoInsert);
    cmbZu_->setMaxVisibleItems(20);
    cmbZu_->setMinimumWidth(120);
    labZu->setBuddy(cmbZu_);
    auto* labHao = new QLabel(QStringLiteral("重新编号"), frame1_);
    txtHao_ = new QLineEdit(frame1_);
    txtHao_->setObjectName(QStringLiteral("TxtHao"));
    labHao->setBuddy(txtHao_);
    udHao_ = new UpDown(frame1_);
    udHao_->setObjectName(QStringLiteral("UdHao"));
    auto* haoRow = new QHBoxLayout;
    haoRow->setSpacing(0);
    udHao_->setFixedHeight(txtHao_->sizeHint().height());
    haoRow->addWidget(txtHao_);
    haoRow->addWidget(udHao_);
    grid->addWidget(labZu, 0, 0);
    grid->addWidget(cmbZu_, 0, 1);
    grid->addWidget(labHao, 1, 0);
    grid->addLayout(haoRow, 1, 1);

    AddButtonRow(frame1_);

    // Load runs before the signal connections, so filling the text and spin control fires neither
    // TxtHao_Change nor UdHao_Change.
    Load();

    txtHao_->installEventFilter(this);
    connect(txtHao_, &QLineEdit::textChanged, this, &FrmZuHao::TxtHao_Change);
    // Pressing the spin control allows its Change events to rewrite the text. Focusing the text
    // box clears that permission again.
    connect(udHao_, &UpDown::MouseDown, this, [this] { UpDownPressed = true; });
    connect(udHao_, &UpDown::Change, this, &FrmZuHao::UdHao_Change);
    connect(&CmdOK(), &QPushButton::clicked, this, &FrmZuHao::CmdOK_Click);
}

int FrmZuHao::Run(QWidget* owner)
{
    // No dialog opens without a selection; SelectionExists shows its own message.
    if (!GroupNumbering::SelectionExists())
        return QDialog::Rejected;
    FrmZuHao dlg(owner);
    return dlg.exec();
}

void FrmZuHao::Load()
{
    zlGroupingClass& grouping = Grouping();
    ids_ = GroupNumbering::SelectedIds();
    // With an empty selection, ID 0 is looked up in place of a first element.
    const int32_t first = ids_.empty() ? 0 : ids_.front();
    const int32_t firstZu = grouping.GetZuForID(first);

    txtHao_->setText(QString::number(grouping.GetHaoForID(first)) + QStringLiteral("号"));
    udHao_->SetRange(1, grouping.MaxHao);
    // The spin value is parsed back from the text, so "12号" gives 12.
    udHao_->SetValue(LeadingInt(txtHao_->text()));
    // KeepType starts as the type of the first element's current group. OK replaces it only when
    // the target group is enabled.
    KeepType = grouping.ZuType(firstZu);
    for (int32_t zu = 1; zu <= grouping.MaxZu; ++zu)
        cmbZu_->addItem(GroupNumbering::ZuItemText(zu, false));
    // Index -1 leaves no list entry selected, so the edit text shows the current group as a plain
    // "N组" without the list's "(已存在)" mark.
    cmbZu_->setCurrentIndex(-1);
    cmbZu_->setEditText(QString::number(firstZu) + QStringLiteral("组"));
}

bool FrmZuHao::eventFilter(QObject* watched, QEvent* e)
{
    // Focusing the number box returns control to typing: spin changes stop rewriting the text
    // until the spin control is pressed again.
    if (watched == txtHao_ && e->type() == QEvent::FocusIn)
        UpDownPressed = false;
    return QDialog::eventFilter(watched, e);
}

void FrmZuHao::TxtHao_Change()
{
    const QString text = txtHao_->text();
    // An empty text is left as it is, so the user can clear the box and type a new number.
    if (text.isEmpty())
        return;
    int32_t v = LeadingInt(text);
    // Out-of-range values are clamped to 1..Max; with Max 500, typing 700 becomes 500. The
    // rewritten text has no "号", and the blocker keeps the rewrite from re-entering this slot.
    if (v < 1 || v > udHao_->Max()) {
        v = v < 1 ? 1 : udHao_->Max();
        const QSignalBlocker block(txtHao_);
        txtHao_->setText(QString::number(v));
    }
    udHao_->SetValue(v);
}

void FrmZuHao::UdHao_Change()
{
    // Change is ignored unless the spin control was pressed, so the SetValue call in TxtHao_Change
    // does not overwrite what the user is typing.
    if (!UpDownPressed)
        return;
    const QSignalBlocker block(txtHao_);
    txtHao_->setText(QString::number(udHao_->Value()) + QStringLiteral("号"));
}

void FrmZuHao::CmdOK_Click()
{
    // Both numbers are read back from their texts, so "5组(已存在)" and "12号" give 5 and 12.
    const int32_t zu = LeadingInt(cmbZu_->currentText());
    const int32_t hao = LeadingInt(txtHao_->text());
    if (!GroupNumbering::ValidZuHao(zu, hao)) {
        RefuseInput(QStringLiteral("分组编号输入错误"));
        return;
    }
    // An enabled target group keeps its own type. Otherwise the group takes the type of the first
    // element's old group.
    if (Grouping().ZuEanble(zu))
        KeepType = Grouping().ZuType(zu);
    GroupNumbering::ApplyOneLamp(ids_, zu, hao, KeepType);
    accept();
}
