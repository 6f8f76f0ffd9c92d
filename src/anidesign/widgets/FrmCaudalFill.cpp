/*
 * A single dialog asks whether the pad is an always-lit or always-dark segment and whether it goes
 * to every group or only the current one. OK turns the kind into type 3 or 2 and calls
 * AniDesign().CaudalFill for groups 1 through kMaxZu, or for the current group alone. Run sets the
 * current-group option from the selection before each modal showing. The other choices carry over
 * between showings, since the one instance is reused.
 */
#include "anidesign/widgets/FrmCaudalFill.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

#include "anidesign/widgets/FrameRangeBoxes.h"
#include "animation/zlAniDesignClass.h"
#include "core/AniCursor.h"
#include "core/ProjectLimits.h"

FrmCaudalFill& FrmCaudalFill::Instance(QWidget* owner)
{
    // A QPointer turns null if the dialog is deleted, so the next call builds a new one; the owner
    // counts only at that building.
    static QPointer<FrmCaudalFill> one;
    if (!one)
        one = new FrmCaudalFill(owner);
    return *one;
}

FrmCaudalFill::FrmCaudalFill(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("结尾补齐"));
    auto* form = new QFormLayout(this);
    auto* kind = new QGroupBox(QStringLiteral("片断类型"), this);
    auto* kindRows = new QVBoxLayout(kind);
    OptHide = new QRadioButton(QStringLiteral("常暗组"), kind);
    OptShow = new QRadioButton(QStringLiteral("常亮组"), kind);
    kindRows->addWidget(OptHide);
    kindRows->addWidget(OptShow);
    auto* which = new QGroupBox(QStringLiteral("选择组"), this);
    auto* whichRows = new QVBoxLayout(which);
    OptAllZu = new QRadioButton(QStringLiteral("全部组"), which);
    OptSelZu = new QRadioButton(QStringLiteral("当前组"), which);
    whichRows->addWidget(OptAllZu);
    whichRows->addWidget(OptSelZu);
    form->addRow(kind);
    form->addRow(which);
    auto* note = new QLabel(QStringLiteral("说明:本操作将把所选择组的结尾加入一个动画片断,使本组帧数同总帧数相同。"), this);
    note->setWordWrap(true);
    form->addRow(note);
    OptHide->setChecked(true);
    OptAllZu->setChecked(true);
    FrameRangeBoxes::AddButtons(this, form, QStringLiteral("确定"), [this] { CmdOK_Click(); });
    FrameRangeBoxes::SetStartSize(this);
}

int FrmCaudalFill::Run()
{
    const int32_t zu = CurrentZu();
    OptSelZu->setEnabled(zu != 0);
    // A current segment preselects the current group. With no group, a checked current-group
    // option falls back to all groups.
    if (zu != 0) {
        OptSelZu->setText(QString::number(zu) + QStringLiteral("组"));
        if (CurrentAniPos() != 0)
            OptSelZu->setChecked(true);
    } else if (OptSelZu->isChecked()) {
        OptAllZu->setChecked(true);
    }
    return exec();
}

void FrmCaudalFill::CmdOK_Click()
{
    const int32_t type = OptShow->isChecked() ? 3 : 2;
    if (OptAllZu->isChecked()) {
        for (int32_t zu = 1; zu <= kMaxZu; ++zu)
            AniDesign().CaudalFill(zu, type, QByteArray());
    } else if (OptSelZu->isChecked() && CurrentZu() != 0) {
        AniDesign().CaudalFill(CurrentZu(), type, QByteArray());
    }
    accept();
}
