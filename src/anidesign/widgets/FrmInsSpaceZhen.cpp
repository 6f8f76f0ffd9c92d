/*
 * Runs the "插入帧序列" dialog. The constructor lays out the form once. Run resets the type and step
 * before each showing and hands over to ShowOn. OK packs the raw box texts into a
 * FrameSequence::Request, runs it on the store that ShowOn holds for the showing, then closes the
 * dialog.
 */
#include "anidesign/widgets/FrmInsSpaceZhen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include "anidesign/FrameSequence.h"
#include "anidesign/widgets/FrameRangeBoxes.h"
#include "core/widgets/UpDown.h"

FrmInsSpaceZhen& FrmInsSpaceZhen::Instance(QWidget* owner)
{
    return One<FrmInsSpaceZhen>(owner);
}

// Rows run type, group range, step, insert position, append box; CoupleTopAndAdd is given TxtTop
// and ChkIsAdd, so AddTopRow and the box must exist before it.
FrmInsSpaceZhen::FrmInsSpaceZhen(QWidget* parent) : InsertPointDialog(parent, QStringLiteral("插入帧序列"))
{
    auto* form = new QFormLayout(this);
    CmbType = new QComboBox(this);
    CmbType->addItems(FrameSequence::KindTexts());
    form->addRow(QStringLiteral("序列类型"), CmbType);
    AddGroupRows(form);
    TxtStep = new QLineEdit(QStringLiteral("1"), this);
    UpDown1 = new UpDown(this);
    // The step's up-down covers 0..10; the text box itself is not limited.
    UpDown1->SetRange(0, 10);
    form->addRow(QStringLiteral("步进值"), FrameRangeBoxes::WithUpDown(TxtStep, UpDown1));
    AddTopRow(form);
    ChkIsAdd = new QCheckBox(QStringLiteral("追加至结尾"), this);
    form->addRow(ChkIsAdd);
    FrameRangeBoxes::CoupleTopAndAdd(TxtTop, ChkIsAdd, true);
    FrameRangeBoxes::AddButtons(this, form, QStringLiteral("确定"), [this] { CmdOK_Click(); });
    FrameRangeBoxes::SetStartSize(this);
}

int FrmInsSpaceZhen::Run(zlAniDesignClass& workspaceStore)
{
    // Each showing starts from the default kind and a step of 1, not from the last choice.
    CmbType->setCurrentIndex(FrameSequence::kDefaultKind);
    TxtStep->setText(QStringLiteral("1"));
    ChkIsAdd->setChecked(true);
    return ShowOn(workspaceStore);
}

void FrmInsSpaceZhen::CmdOK_Click()
{
    // Only texts and the tick go in; FrameSequence does the parsing and checking.
    FrameSequence::Request r;
    r.kindText = CmbType->currentText();
    r.startText = ComInsStartZu->currentText();
    r.endText = ComInsEndZu->currentText();
    r.stepText = TxtStep->text();
    r.topText = TxtTop->text();
    r.isAdd = ChkIsAdd->isChecked();
    // store_ is non-null only while ShowOn's exec runs, so OK outside a showing just closes.
    if (store_)
        FrameSequence::Run(r, *store_);
    accept();
}
