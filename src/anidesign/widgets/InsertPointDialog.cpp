/*
 * Holds the steps both insert dialogs share. The subclass constructors call AddGroupRows and
 * AddTopRow to add the common rows. ShowOn then fills them, sets the append box from the position,
 * and keeps a pointer to the workspace store only for the length of the modal exec.
 */
#include "anidesign/widgets/InsertPointDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include "anidesign/widgets/FrameRangeBoxes.h"
#include "core/AniCursor.h"
#include "core/widgets/UpDown.h"
#include "foundation/Numeric.h"

InsertPointDialog::InsertPointDialog(QWidget* parent, const QString& title) : QDialog(parent)
{
    setWindowTitle(title);
}

void InsertPointDialog::AddGroupRows(QFormLayout* form)
{
    ComInsStartZu = FrameRangeBoxes::GroupBox(this);
    ComInsEndZu = FrameRangeBoxes::GroupBox(this);
    form->addRow(QStringLiteral("起始组"), ComInsStartZu);
    form->addRow(QStringLiteral("结束组"), ComInsEndZu);
}

void InsertPointDialog::AddTopRow(QFormLayout* form)
{
    TxtTop = new QLineEdit(this);
    UpDown2 = new UpDown(this);
    // Positions from 0 to 200 through the arrows.
    UpDown2->SetRange(0, 200);
    form->addRow(QStringLiteral("插入点"), FrameRangeBoxes::WithUpDown(TxtTop, UpDown2));
}

int InsertPointDialog::ShowOn(zlAniDesignClass& workspaceStore)
{
    store_ = &workspaceStore;
    FrameRangeBoxes::Load(ComInsStartZu, ComInsEndZu);
    TxtTop->setText(QString::number(CurrentAniPos()));
    // ChkIsAdd must be created by the subclass before the first showing; it is ticked when the
    // leading integer of the text is 0, e.g. "0" ticks it and "12" does not.
    ChkIsAdd->setChecked(LeadingInt(TxtTop->text()) == 0);
    const int result = exec();
    // Cleared after exec so OK handlers see no store outside a showing.
    store_ = nullptr;
    return result;
}
