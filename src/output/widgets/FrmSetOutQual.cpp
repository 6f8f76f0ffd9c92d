/*
 * Builds the output quality dialog and keeps one setting from it: OK writes 0 or 1 into
 * PlayData().OutputQuality from the checked radio button and accepts, and Cancel rejects with
 * nothing written.
 */
#include "output/widgets/FrmSetOutQual.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "player/PlayData.h"

FrmSetOutQual::FrmSetOutQual(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmSetOutQual"));
    setWindowTitle(QStringLiteral("对话框标题"));
    setModal(true);

    auto* root = new QHBoxLayout(this);
    auto* options = new QVBoxLayout;
    Option1 = new QRadioButton(QStringLiteral("标准质量输出（能满足大多数要求）"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    // Standard quality is checked on every opening, so OK without a choice records 0 and does not
    // reflect a setting made earlier.
    Option1->setChecked(true);
    OptHigh = new QRadioButton(QStringLiteral("高质量输出  （速度较慢）"), this);
    OptHigh->setObjectName(QStringLiteral("OptHigh"));
    options->addWidget(Option1);
    options->addWidget(OptHigh);
    root->addLayout(options, 1);

    auto* buttons = new QVBoxLayout;
    OKButton = new QPushButton(QStringLiteral("确定"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("取消"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    for (QPushButton* b : {OKButton, CancelButton}) {
        // With neither button auto-default nor default, Enter has no button to press.
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    root->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKButton, &QPushButton::clicked, this, &FrmSetOutQual::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmSetOutQual::OKButton_Click()
{
    PlayData().OutputQuality = OptHigh->isChecked() ? 1 : 0;
    accept();
}

void FrmSetOutQual::keyPressEvent(QKeyEvent* e)
{
    // Enter and Esc are bound to no button here.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Accepting the event and returning keeps it from QDialog::keyPressEvent, which would
        // reject the dialog on Esc.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
