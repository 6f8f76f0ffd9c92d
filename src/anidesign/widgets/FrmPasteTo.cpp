/*
 * Runs the "复制并粘贴到" dialog: the shared group and position rows, a replace box and a disabled
 * append box that follows the position, and a paste button that runs FrameSequence::PasteTo on the
 * store held by ShowOn and then closes.
 */
#include "anidesign/widgets/FrmPasteTo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include "anidesign/FrameSequence.h"
#include "anidesign/widgets/FrameRangeBoxes.h"

FrmPasteTo& FrmPasteTo::Instance(QWidget* owner)
{
    return One<FrmPasteTo>(owner);
}

FrmPasteTo::FrmPasteTo(QWidget* parent) : InsertPointDialog(parent, QStringLiteral("复制并粘贴到"))
{
    auto* form = new QFormLayout(this);
    AddGroupRows(form);
    AddTopRow(form);
    ChkIsFuGai = new QCheckBox(QStringLiteral("覆盖插入点片断"), this);
    ChkIsAdd = new QCheckBox(QStringLiteral("粘贴至结尾"), this);
    ChkIsAdd->setEnabled(false);  // it only shows whether the position is 0
    form->addRow(ChkIsFuGai);
    form->addRow(ChkIsAdd);
    FrameRangeBoxes::CoupleTopAndAdd(TxtTop, ChkIsAdd, false);
    // The paste reads the range, the position text and the replace tick at the moment of the
    // click; with no store held it only closes.
    FrameRangeBoxes::AddButtons(this, form, QStringLiteral("粘贴"), [this] {
        if (store_)
            FrameSequence::PasteTo(ComInsStartZu->currentText(), ComInsEndZu->currentText(), TxtTop->text(),
                                   ChkIsFuGai->isChecked(), *store_);
        accept();
    });
    FrameRangeBoxes::SetStartSize(this);
}

int FrmPasteTo::Run(zlAniDesignClass& workspaceStore)
{
    // Replacing is off at each showing, whatever was ticked last time.
    ChkIsFuGai->setChecked(false);
    return ShowOn(workspaceStore);
}
