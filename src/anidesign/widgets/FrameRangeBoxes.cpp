/*
 * Stateless static helpers that build and wire the controls of the frame-sequence dialogs. Each
 * connection uses a widget passed in as its context, so it is dropped when that widget goes. A
 * dialog builds its boxes, couples them, adds the buttons last and then calls SetStartSize.
 */
#include "anidesign/widgets/FrameRangeBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "anidesign/FrameSequence.h"
#include "core/widgets/UpDown.h"
#include "foundation/Numeric.h"

QComboBox* FrameRangeBoxes::GroupBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);  // group numbers may be typed
    return box;
}

void FrameRangeBoxes::Load(QComboBox* start, QComboBox* end)
{
    const FrameSequence::GroupRange r = FrameSequence::LoadGroupRange();
    // Both lists get the same items. The default range is then set as edit text, so it is shown
    // even when it is not among the items.
    for (QComboBox* box : {start, end}) {
        box->clear();
        box->addItems(r.items);
    }
    start->setEditText(r.start);
    end->setEditText(r.end);
}

QWidget* FrameRangeBoxes::WithUpDown(QLineEdit* box, UpDown* ud)
{
    // The row takes the box's parent; adding the box and control to its layout moves them into the
    // row.
    auto* row = new QWidget(box->parentWidget());
    auto* h = new QHBoxLayout(row);
    // With no margins and no spacing, the box and its arrows read as one control.
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addWidget(box);
    h->addWidget(ud);
    QObject::connect(ud, &UpDown::Change, box, [box](int32_t v) { box->setText(QString::number(v)); });
    // The control takes the leading integer of the text. It is blocked so that its own Change does
    // not rewrite the text and loop back.
    QObject::connect(box, &QLineEdit::textChanged, ud, [ud](const QString& t) {
        const QSignalBlocker quiet(ud);
        ud->SetValue(LeadingInt(t));
    });
    return row;
}

void FrameRangeBoxes::CoupleTopAndAdd(QLineEdit* top, QCheckBox* add, bool boxSetsTop)
{
    // The box is ticked when the leading number is 0: "0" ticks it and "5" unticks it.
    QObject::connect(top, &QLineEdit::textChanged, add,
                     [add](const QString& t) { add->setChecked(LeadingInt(t) == 0); });
    if (boxSetsTop)
        QObject::connect(add, &QCheckBox::clicked, top, [top](bool ticked) {
            if (ticked)
                top->setText(QStringLiteral("0"));
        });
}

void FrameRangeBoxes::AddButtons(QDialog* d, QFormLayout* form, const QString& ok, std::function<void()> onOk)
{
    auto* buttons = new QDialogButtonBox(d);
    QPushButton* okButton = buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    // The buttons are named so that they can be found by name.
    okButton->setObjectName(QStringLiteral("CmdOK"));
    okButton->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CmdCancel"));
    // OK does not close the dialog itself; onOk decides. Cancel rejects the dialog.
    QObject::connect(okButton, &QPushButton::clicked, d, [onOk = std::move(onOk)] { onOk(); });
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    form->addRow(buttons);
}

void FrameRangeBoxes::SetStartSize(QDialog* d)
{
    // expandedTo takes the larger size in each dimension: a 200 x 100 hint becomes 280 x 130, and
    // 300 x 110 becomes 300 x 130.
    d->resize(d->sizeHint().expandedTo(kSmallestStart));
}
