/*
 * Builds the compression dialog over a reference to the writer's choice. The boxes are filled from
 * the choice when the dialog is made; OK writes all three back and accepts, and Cancel rejects
 * without touching it. Quality shows in hundredths: a stored 7500 shows 75, and OK stores 7500
 * again. A stored 7550 also shows 75, so OK turns it into 7500.
 */
#include "output/widgets/FrmAviCompression.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The quality box shows hundredths of the writer's 0..10000.
constexpr int kQualityStep = 100;
}  // namespace

FrmAviCompression::FrmAviCompression(AviCompression& choice, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , choice_(choice)
{
    setObjectName(QStringLiteral("FrmAviCompression"));
    setWindowTitle(QStringLiteral("视频压缩"));
    setModal(true);

    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    CmbCodec = new QComboBox(this);
    CmbCodec->setObjectName(QStringLiteral("CmbCodec"));
    CmbCodec->addItem(QStringLiteral("全帧 (非压缩的)"), int(AviCompression::Codec::Uncompressed));
    CmbCodec->addItem(QStringLiteral("Microsoft Video 1"), int(AviCompression::Codec::MSVideo1));
    CmbCodec->addItem(QStringLiteral("Motion JPEG"), int(AviCompression::Codec::MJPEG));
    CmbCodec->setCurrentIndex(CmbCodec->findData(int(choice.codec)));
    form->addRow(QStringLiteral("压缩程序:"), CmbCodec);
    TxtQuality = new QSpinBox(this);
    TxtQuality->setObjectName(QStringLiteral("TxtQuality"));
    TxtQuality->setRange(0, 100);
    TxtQuality->setValue(choice.quality / kQualityStep);
    form->addRow(QStringLiteral("压缩质量:"), TxtQuality);
    TxtKeyFrame = new QSpinBox(this);
    TxtKeyFrame->setObjectName(QStringLiteral("TxtKeyFrame"));
    TxtKeyFrame->setRange(1, 1000);
    // A stored interval below 1 shows as 1, the box's least value.
    TxtKeyFrame->setValue(std::max(1, choice.keyFrameEvery));
    form->addRow(QStringLiteral("关键帧间隔(帧):"), TxtKeyFrame);
    root->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKButton = new QPushButton(QStringLiteral("确定"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("取消"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    root->addLayout(buttons);

    // setCurrentIndex above ran before this connection, so the explicit call below sets the boxes'
    // enabled state for the codec the dialog opens with.
    connect(CmbCodec, &QComboBox::currentIndexChanged, this, &FrmAviCompression::CmbCodec_Change);
    connect(OKButton, &QPushButton::clicked, this, &FrmAviCompression::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    CmbCodec_Change();
}

void FrmAviCompression::CmbCodec_Change()
{
    // Full frames have neither quality nor key frames to choose.
    const bool compressed = CmbCodec->currentData().toInt() != int(AviCompression::Codec::Uncompressed);
    TxtQuality->setEnabled(compressed);
    TxtKeyFrame->setEnabled(compressed);
}

void FrmAviCompression::OKButton_Click()
{
    // The codec comes from the item's data rather than its index, so the order of the items does
    // not matter.
    choice_.codec = static_cast<AviCompression::Codec>(CmbCodec->currentData().toInt());
    choice_.quality = TxtQuality->value() * kQualityStep;
    choice_.keyFrameEvery = TxtKeyFrame->value();
    accept();
}
