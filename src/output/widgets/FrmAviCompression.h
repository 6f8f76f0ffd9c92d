#pragma once
// The video compression dialog "视频压缩": the codecs the AVI writer can
// write (uncompressed, Microsoft Video 1, Motion JPEG), the quality and the
// key-frame interval. It opens on the writer's current choice; OK stores the
// choice back, Cancel leaves it as it was.
#include <QDialog>

#include "output/zlDrawToAviClass.h"

class QComboBox;
class QPushButton;
class QSpinBox;

class FrmAviCompression : public QDialog {
    Q_OBJECT
public:
    FrmAviCompression(AviCompression& choice, QWidget* owner = nullptr);

    QComboBox* CmbCodec = nullptr;
    QSpinBox* TxtQuality = nullptr;    // 0..100, the writer's quality / 100
    QSpinBox* TxtKeyFrame = nullptr;   // every n frames a key frame
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void OKButton_Click();

private:
    void CmbCodec_Change();
    AviCompression& choice_;
};
