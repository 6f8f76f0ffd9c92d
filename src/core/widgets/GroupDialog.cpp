/*
 * The base of the group dialogs. The constructor sets the tool-window flags, the object name and
 * the caption. Each subclass builds its frame and then calls AddButtonRow, which stacks the frame
 * above the OK/Cancel row in a layout fixed to its size hint. The static helpers build and fill
 * the editable group list, pair a line edit with its up-down, and clamp typed numbers. RefuseInput
 * reports rejected input in a message box.
 */
#include "core/widgets/GroupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "core/GroupNumbering.h"
#include "foundation/Numeric.h"
#include "foundation/Prompts.h"
#include "core/widgets/UpDown.h"
#include "core/zlGroupingClass.h"

GroupDialog::GroupDialog(QWidget* parent, const QString& name, const QString& title)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(name);
    setWindowTitle(title);
}

void GroupDialog::AddButtonRow(QWidget* frame)
{
    cmdOK_ = new QPushButton(QStringLiteral("确定"), this);
    cmdOK_->setObjectName(QStringLiteral("CmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel_->setObjectName(QStringLiteral("CmdCancel"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(cmdOK_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cmdCancel_, QDialogButtonBox::RejectRole);

    // The layout is set on the dialog itself, so AddButtonRow is meant to be called once per
    // dialog.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons);
    // The dialog's size follows the layout's size hint and cannot be changed by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only Cancel is connected here; each subclass connects OK to its own handler.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void GroupDialog::RefuseInput(const QString& text)
{
    MsgBox(text, Prompts::Ok, Prompts::Icon::Information, kTitle2004());
}

QComboBox* GroupDialog::AddZuBox(QWidget* frame, QGridLayout* grid)
{
    auto* labZu = new QLabel(QStringLiteral("重新分组"), frame);
    auto* cmbZu = new QComboBox(frame);
    cmbZu->setObjectName(QStringLiteral("CmbZu"));
    cmbZu->setEditable(true);
    // Typed text stays in the edit field and is never added to the list; callers read it back with
    // LeadingInt.
    cmbZu->setInsertPolicy(QComboBox::NoInsert);
    cmbZu->setMaxVisibleItems(20);
    cmbZu->setMinimumWidth(120);
    labZu->setBuddy(cmbZu);
    grid->addWidget(labZu, 0, 0);
    grid->addWidget(cmbZu, 0, 1);
    return cmbZu;
}

void GroupDialog::FillZuBox(QComboBox& cmb, int32_t zu, bool leadingBlank)
{
    for (int32_t z = 1; z <= Grouping().MaxZu; ++z)
        cmb.addItem(GroupNumbering::ZuItemText(z, leadingBlank));
    // Clearing the index before setting the edit text shows "3组" (or " 3组" with leadingBlank) for
    // zu 3 while no list entry is chosen.
    cmb.setCurrentIndex(-1);
    cmb.setEditText((leadingBlank ? QStringLiteral(" ") : QString()) + QString::number(zu) + QStringLiteral("组"));
}

QHBoxLayout* GroupDialog::BoxWithUpDown(QLineEdit* box, UpDown* ud)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // The up-down takes the box's preferred height, so the two line up in the row.
    ud->setFixedHeight(box->sizeHint().height());
    row->addWidget(box);
    row->addWidget(ud);
    return row;
}

std::optional<int32_t> GroupDialog::TypedNumber(QLineEdit& box, int32_t hi)
{
    const QString text = box.text();
    if (text.isEmpty())
        return std::nullopt;
    const int32_t read = LeadingInt(text);
    // With hi 50, "0" becomes 1 and "75" becomes 50. A value already within 1..hi leaves the box
    // as typed.
    const int32_t v = std::max(std::min(read, hi), 1);
    if (v != read) {
        // Blocked so that the correction does not raise textChanged and call the caller's handler
        // again.
        const QSignalBlocker block(&box);
        box.setText(QString::number(v));
    }
    return v;
}
