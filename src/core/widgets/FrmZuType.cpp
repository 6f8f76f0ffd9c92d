/*
 * The group-type dialog fills the type list, then picks its group: the current group, or else the
 * group of the first selected element, which then becomes current. It chooses that group's type in
 * the list and names the group in the label. showEvent rejects the dialog when there is neither a
 * current group nor a selection. OK takes the leading number of the chosen entry as the type code,
 * changes the group's type, then rebuilds the tree hook and the animation modes and marks the
 * grouping changed.
 */
#include "core/widgets/FrmZuType.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "animation/zlAniDesignClass.h"
#include "core/AniCursor.h"
#include "core/GroupNumbering.h"
#include "foundation/Numeric.h"
#include "core/zlGroupingClass.h"

FrmZuType::FrmZuType(QWidget* parent)
    : GroupDialog(parent, QStringLiteral("FrmZuType"), QStringLiteral("设置分组类型"))
{
    frame1_ = new QGroupBox(QStringLiteral("设置分组类型"), this);
    auto* grid = new QGridLayout(frame1_);
    labZu_ = new QLabel(QStringLiteral("选择组号"), frame1_);
    labZu_->setObjectName(QStringLiteral("LabZu"));
    auto* label = new QLabel(QStringLiteral("分组类型"), frame1_);
    cmbZutype_ = new QComboBox(frame1_);
    cmbZutype_->setObjectName(QStringLiteral("CmbZutype"));
    cmbZutype_->setMinimumWidth(140);
    label->setBuddy(cmbZutype_);
    grid->addWidget(labZu_, 0, 0, 1, 2);
    grid->addWidget(label, 1, 0);
    grid->addWidget(cmbZutype_, 1, 1);

    AddButtonRow(frame1_);

    connect(&CmdOK(), &QPushButton::clicked, this, &FrmZuType::CmdOK_Click);

    Load();
}

int FrmZuType::Run(QWidget* owner)
{
    FrmZuType dlg(owner);
    return dlg.exec();
}

void FrmZuType::Load()
{
    for (const QString& name : GroupNumbering::ZuTypeItems())
        cmbZutype_->addItem(name);

    zlGroupingClass& grouping = Grouping();
    int32_t zu = 0;
    if (CurrentZu() != 0) {
        zu = CurrentZu();
    } else {
        const std::vector<int32_t> ids = GroupNumbering::SelectedIds();
        if (!ids.empty()) {
            zu = grouping.GetZuForID(ids.front());
            // CurrentZu() is written through, so this group becomes the current group.
            CurrentZu() = zu;
        }
    }
    // With neither a current group nor a selection, zu stays 0 and the type of group 0 is looked
    // up.
    const QString typeName = grouping.GetZuTypeStr(grouping.ZuType(zu));
    // A type without a name in the list (2) leaves no entry chosen.
    cmbZutype_->setCurrentIndex(typeName.isEmpty() ? -1 : cmbZutype_->findText(typeName));
    // The label drops the first two characters of the type's name.
    labZu_->setText(QStringLiteral("当前选择:") + QString::number(zu) + QStringLiteral("组  ") + typeName.mid(2));
}

void FrmZuType::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The reject is posted to the event loop, so it happens after the dialog has finished showing.
    if (CurrentZu() == 0 && GroupNumbering::SelectedIds().empty())
        QTimer::singleShot(0, this, &QDialog::reject);
}

void FrmZuType::CmdOK_Click()
{
    // Nothing chosen, or no current group: the dialog stays open.
    if (cmbZutype_->currentIndex() < 0)
        return;
    const int32_t read = LeadingInt(cmbZutype_->currentText());
    // This takes the magnitude of the code: "-3..." gives 3. INT32_MIN is mapped to INT32_MAX,
    // because negating it would overflow.
    const int32_t t = read >= 0 ? read : (read == INT32_MIN ? INT32_MAX : -read);
    // Codes of 10 or more, or no current group, leave the dialog open without changes.
    if (t >= 10 || CurrentZu() == 0)
        return;
    // After the type change, the group tree and the animation design are refreshed before the
    // model is marked changed and the dialog accepted.
    Grouping().ChangeZuType(CurrentZu(), t);
    GroupNumbering::AddTreeHook();
    AniDesign().AniModeInit(true);
    Grouping().isChange = true;
    accept();
}
