/*
 * One reused dialog whose two group lists are filled again by FrameRangeBoxes::Load at each Run.
 * Its delete button passes the two chosen group texts and the current segment position to
 * FrameSequence::DeleteRow, then closes as accepted.
 */
#include "anidesign/widgets/FrmDeleteRow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPointer>

#include "anidesign/FrameSequence.h"
#include "anidesign/widgets/FrameRangeBoxes.h"
#include "core/AniCursor.h"

FrmDeleteRow& FrmDeleteRow::Instance(QWidget* owner)
{
    static QPointer<FrmDeleteRow> one;
    if (!one)
        one = new FrmDeleteRow(owner);
    return *one;
}

FrmDeleteRow::FrmDeleteRow(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("整列删除"));
    auto* form = new QFormLayout(this);
    ComInsStartZu = FrameRangeBoxes::GroupBox(this);
    ComInsEndZu = FrameRangeBoxes::GroupBox(this);
    form->addRow(QStringLiteral("起始组"), ComInsStartZu);
    form->addRow(QStringLiteral("结束组"), ComInsEndZu);
    FrameRangeBoxes::AddButtons(this, form, QStringLiteral("删除"), [this] {
        // The lists' texts are passed on, not their indexes.
        FrameSequence::DeleteRow(ComInsStartZu->currentText(), ComInsEndZu->currentText(), CurrentAniPos());
        accept();
    });
    FrameRangeBoxes::SetStartSize(this);
}

int FrmDeleteRow::Run()
{
    FrameRangeBoxes::Load(ComInsStartZu, ComInsEndZu);
    return exec();
}
