/*
 * Serves as the base of the style dialogs, with a grid form above a fixed-size preview label and
 * OK/Cancel buttons. Subclasses add rows with AddRow, read starting values from First, and call
 * UpdatePreview on every change. accept then wraps Apply on the selection in one undo step and
 * closes.
 */
#include "canvas/dialogs/CanvasStyleDialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "canvas/Canvas.h"

CanvasStyleDialog::CanvasStyleDialog(Canvas* canvas, const QString& title, QWidget* parent)
    : QDialog(parent), canvas_(canvas)
{
    setWindowTitle(title);
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    form_ = new QGridLayout;
    form_->setColumnStretch(1, 1);
    form_->setHorizontalSpacing(10);
    outer->addLayout(form_);
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("PicPreview"));
    preview_->setFrameShape(QFrame::StyledPanel);
    preview_->setFrameShadow(QFrame::Sunken);
    preview_->setAlignment(Qt::AlignCenter);
    // Four extra pixels leave room for the sunken frame around the 240 by 90 picture.
    preview_->setFixedSize(kPreviewWidth + 4, kPreviewHeight + 4);
    outer->addWidget(preview_, 0, Qt::AlignHCenter);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons_->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    buttons_->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    outer->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &CanvasStyleDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &CanvasStyleDialog::reject);
    // The dialog follows its layout's size, so hiding the preview shrinks it.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

ShapeRange CanvasStyleDialog::Range() const
{
    if (!canvas_)
        return {};
    return canvas_->Page().Selection().ShapeRange();
}

// Returns the look of the first selected ID, or null when nothing is selected or that ID no longer
// resolves.
const ShapeData* CanvasStyleDialog::First() const
{
    if (!canvas_ || canvas_->Document().Selection().empty())
        return nullptr;
    const ShapeData* d = canvas_->Document().Find(canvas_->Document().Selection().front());
    return d ? &d->Look() : nullptr;
}

void CanvasStyleDialog::AddRow(const QString& label, QWidget* control)
{
    const int row = form_->rowCount();
    auto* l = new QLabel(label, this);
    // The buddy lets the label's mnemonic move focus to the control.
    l->setBuddy(control);
    form_->addWidget(l, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    form_->addWidget(control, row, 1);
}

void CanvasStyleDialog::UpdatePreview()
{
    const QImage img = Preview(QSize(kPreviewWidth, kPreviewHeight));
    // A null image from Preview hides the label instead of showing an empty frame.
    preview_->setVisible(!img.isNull());
    if (!img.isNull())
        preview_->setPixmap(QPixmap::fromImage(img));
}

void CanvasStyleDialog::accept()
{
    const ShapeRange r = Range();
    // With nothing selected, the dialog just closes, with no undo step and no change.
    if (canvas_ && r.Count() > 0) {
        // Begin and End bracket Apply, so all its changes to all shapes undo together.
        canvas_->BeginUndoStep();
        Apply(r);
        canvas_->EndUndoStep();
    }
    QDialog::accept();
}
