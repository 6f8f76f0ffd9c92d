/*
 * Setup shared by the group dialogs: a titled tool window, an OK/Cancel row under the caller's
 * frame and an information box for refused input.
 */
#include "core/GroupDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Prompts.h"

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
    // OK is the default button, so pressing Enter triggers it. Its click handler is left to the
    // derived dialog.
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel_->setObjectName(QStringLiteral("CmdCancel"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(cmdOK_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cmdCancel_, QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons);
    // SetFixedSize pins the window to the layout's size hint, so the user cannot resize the
    // dialog.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only Cancel is wired here, to reject. OK accepts only when the derived dialog's handler
    // calls accept.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void GroupDialog::RefuseInput(const QString& text)
{
    // Shows an information icon with an OK button under the kTitle2004 caption. Nothing closes the
    // dialog.
    MsgBox(text, Prompts::Ok, Prompts::Icon::Information, kTitle2004());
}
