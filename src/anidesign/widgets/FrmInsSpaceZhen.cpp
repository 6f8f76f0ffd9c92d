#include "anidesign/widgets/FrmInsSpaceZhen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "anidesign/FrameSequence.h"
#include "anidesign/widgets/FrameRangeBoxes.h"
#include "core/AniCursor.h"
#include "core/widgets/UpDown.h"
#include "foundation/Numeric.h"

FrmInsSpaceZhen& FrmInsSpaceZhen::Instance(QWidget* owner)
{
    static QPointer<FrmInsSpaceZhen> one;
    if (!one)
        one = new FrmInsSpaceZhen(owner);
    return *one;
}

FrmInsSpaceZhen::FrmInsSpaceZhen(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("插入帧序列"));
    auto* form = new QFormLayout(this);
    CmbType = new QComboBox(this);
    CmbType->addItems(FrameSequence::KindTexts());
    form->addRow(QStringLiteral("序列类型"), CmbType);
    ComInsStartZu = FrameRangeBoxes::GroupBox(this);
    ComInsEndZu = FrameRangeBoxes::GroupBox(this);
    form->addRow(QStringLiteral("起始组"), ComInsStartZu);
    form->addRow(QStringLiteral("结束组"), ComInsEndZu);
    TxtStep = new QLineEdit(QStringLiteral("1"), this);
    UpDown1 = new UpDown(this);
    UpDown1->SetRange(0, 10);
    form->addRow(QStringLiteral("步进值"), FrameRangeBoxes::WithUpDown(TxtStep, UpDown1));
    TxtTop = new QLineEdit(this);
    UpDown2 = new UpDown(this);
    UpDown2->SetRange(0, 200);
    form->addRow(QStringLiteral("插入点"), FrameRangeBoxes::WithUpDown(TxtTop, UpDown2));
    ChkIsAdd = new QCheckBox(QStringLiteral("追加至结尾"), this);
    form->addRow(ChkIsAdd);
    FrameRangeBoxes::CoupleTopAndAdd(TxtTop, ChkIsAdd, true);
    FrameRangeBoxes::AddButtons(this, form, QStringLiteral("确定"), [this] { CmdOK_Click(); });
    FrameRangeBoxes::SetStartSize(this);
}

int FrmInsSpaceZhen::Run(zlAniDesignClass& workspaceStore)
{
    store_ = &workspaceStore;
    CmbType->setCurrentIndex(FrameSequence::kDefaultKind);
    TxtStep->setText(QStringLiteral("1"));
    ChkIsAdd->setChecked(true);
    FrameRangeBoxes::Load(ComInsStartZu, ComInsEndZu);
    TxtTop->setText(QString::number(CurrentAniPos()));
    ChkIsAdd->setChecked(LeadingInt(TxtTop->text()) == 0);
    const int result = exec();
    store_ = nullptr;
    return result;
}

void FrmInsSpaceZhen::CmdOK_Click()
{
    FrameSequence::Request r;
    r.kindText = CmbType->currentText();
    r.startText = ComInsStartZu->currentText();
    r.endText = ComInsEndZu->currentText();
    r.stepText = TxtStep->text();
    r.topText = TxtTop->text();
    r.isAdd = ChkIsAdd->isChecked();
    if (store_)
        FrameSequence::Run(r, *store_);
    accept();
}
