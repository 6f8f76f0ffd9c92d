/*
 * Builds the numbering dialog's frame, with the group list in row 0 and the number box with its
 * up-down in row 1, then loads it from the current selection and only afterwards wires the events.
 * The number box and the up-down mirror each other. Typing pushes a clamped value into the
 * up-down. The up-down rewrites the box only after it was pressed, which UpDownPressed records and
 * the box's focus clears. OK reads the group and number back as leading integers, checks them, and
 * applies them to the selection captured at load.
 */
#include "core/widgets/FrmZuHao.h"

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
#include "foundation/Numeric.h"
#include "core/widgets/UpDown.h"
#include "core/zlGroupingClass.h"

FrmZuHao::FrmZuHao(QWidget* parent)
    : GroupDialog(parent, QStringLiteral("FrmZuHao"), QStringLiteral("分组编号"))
{
    frame1_ = new QGroupBox(QStringLiteral("设置分组及编号"), this);
    auto* grid = new QGridLayout(frame1_);
    cmbZu_ = AddZuBox(frame1_, grid);
    auto* labHao = new QLabel(QStringLiteral("重新编号"), frame1_);
    txtHao_ = new QLineEdit(frame1_);
    txtHao_->setObjectName(QStringLiteral("TxtHao"));
    labHao->setBuddy(txtHao_);
    udHao_ = new UpDown(frame1_);
    udHao_->setObjectName(QStringLiteral("UdHao"));
    grid->addWidget(labHao, 1, 0);
    grid->addLayout(BoxWithUpDown(txtHao_, udHao_), 1, 1);

    AddButtonRow(frame1_);

    // Load runs before the connections, so the text it puts in the number box does not reach
    // TxtHao_Change.
    Load();

    txtHao_->installEventFilter(this);
    connect(txtHao_, &QLineEdit::textChanged, this, &FrmZuHao::TxtHao_Change);
    connect(udHao_, &UpDown::MouseDown, this, [this] { UpDownPressed = true; });
    connect(udHao_, &UpDown::Change, this, &FrmZuHao::UdHao_Change);
    connect(&CmdOK(), &QPushButton::clicked, this, &FrmZuHao::CmdOK_Click);
}

int FrmZuHao::Run(QWidget* owner)
{
    if (!GroupNumbering::SelectionExists())
        return QDialog::Rejected;
    FrmZuHao dlg(owner);
    return dlg.exec();
}

void FrmZuHao::Load()
{
    zlGroupingClass& grouping = Grouping();
    ids_ = GroupNumbering::SelectedIds();
    // On an empty selection, id 0 is looked up instead.
    const int32_t first = ids_.empty() ? 0 : ids_.front();
    const int32_t firstZu = grouping.GetZuForID(first);

    const int32_t hao = grouping.GetHaoForID(first);
    txtHao_->setText(QString::number(hao) + QStringLiteral("号"));
    udHao_->SetRange(1, grouping.MaxHao);
    udHao_->SetValue(hao);
    // KeepType starts as the type of the first element's old group; CmdOK_Click replaces it when
    // the target group is enabled.
    KeepType = grouping.ZuType(firstZu);
    FillZuBox(*cmbZu_, firstZu, false);
}

bool FrmZuHao::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtHao_ && e->type() == QEvent::FocusIn)
        UpDownPressed = false;
    return QDialog::eventFilter(watched, e);
}

void FrmZuHao::TxtHao_Change()
{
    // An empty box gives nothing and leaves the up-down as it was. With Max 5, typing "7号" reads
    // 7, writes "5" back into the box and sets the up-down to 5.
    if (const std::optional<int32_t> v = TypedNumber(*txtHao_, udHao_->Max()))
        udHao_->SetValue(*v);
}

void FrmZuHao::UdHao_Change()
{
    // Change also fires when typing sets the value. Ignoring it until the up-down is pressed keeps
    // the text being typed from being rewritten.
    if (!UpDownPressed)
        return;
    // Blocked so that the rewrite does not re-enter TxtHao_Change.
    const QSignalBlocker block(txtHao_);
    txtHao_->setText(QString::number(udHao_->Value()) + QStringLiteral("号"));
}

void FrmZuHao::CmdOK_Click()
{
    const int32_t zu = LeadingInt(cmbZu_->currentText());
    const int32_t hao = LeadingInt(txtHao_->text());
    if (!GroupNumbering::ValidZuHao(zu, hao)) {
        RefuseInput(QStringLiteral("分组编号输入错误"));
        return;
    }
    // An enabled target group keeps its own type; otherwise the type taken at load is kept.
    if (Grouping().ZuEanble(zu))
        KeepType = Grouping().ZuType(zu);
    GroupNumbering::ApplyOneLamp(ids_, zu, hao, KeepType);
    accept();
}
