/*
 * Builds the output set-up dialog in code: a group holding the two format options, which are
 * exclusive radio buttons, then the music check, then a row with the two buttons, all stacked top
 * to bottom. The dialog only records the choice, and the caller reads OptionZL, OptionAVI and
 * ChkMusic once exec returns Accepted. The self-playing option and the music check both start
 * checked.
 */
#include "output/widgets/FrmOutSetup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FrmOutSetup::FrmOutSetup(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmOutSetup"));
    setWindowTitle(QStringLiteral("输出设置"));
    setModal(true);

    auto* root = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("请选择输出的格式"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QVBoxLayout(Frame1);
    OptionZL = new QRadioButton(QStringLiteral("Zorlant自播放动画格式(文件较小)"), Frame1);
    OptionZL->setObjectName(QStringLiteral("OptionZL"));
    // Self-playing is the default choice, so a caller that disables this option has to check
    // OptionAVI itself.
    OptionZL->setChecked(true);
    OptionAVI = new QRadioButton(QStringLiteral("通用AVI视频格式(文件较大)"), Frame1);
    OptionAVI->setObjectName(QStringLiteral("OptionAVI"));
    frame->addWidget(OptionZL);
    frame->addWidget(OptionAVI);
    root->addWidget(Frame1);

    ChkMusic = new QCheckBox(QStringLiteral("加入音乐文件"), this);
    ChkMusic->setObjectName(QStringLiteral("ChkMusic"));
    ChkMusic->setChecked(true);
    root->addWidget(ChkMusic);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CmdStartOut = new QPushButton(QStringLiteral("输出"), this);
    CmdStartOut->setObjectName(QStringLiteral("CmdStartOut"));
    CmdStartOut->setDefault(true);
    CmdCancel = new QPushButton(QStringLiteral("取消"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    // Cancel is kept from becoming the default button, so Enter always goes to "输出".
    CmdCancel->setAutoDefault(false);
    buttons->addWidget(CmdStartOut);
    buttons->addWidget(CmdCancel);
    root->addLayout(buttons);
    // A fixed size makes the dialog keep the size its layout asks for, and it cannot be resized.
    root->setSizeConstraint(QLayout::SetFixedSize);

    // The music goes only into the self-playing file; its check state stays
    // while the AVI option greys it out.
    connect(OptionAVI, &QRadioButton::toggled, this, [this](bool on) { ChkMusic->setEnabled(!on); });
    // Both buttons only close the dialog with a result, and the chosen export runs in the caller
    // afterwards.
    connect(CmdStartOut, &QPushButton::clicked, this, &QDialog::accept);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}
