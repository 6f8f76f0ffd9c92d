#pragma once
// The output set-up dialog "输出设置": the self-playing format (with the
// choice "加入音乐文件") or an AVI video. "输出" (Enter) accepts with the
// choice read from the options; "取消" (Esc) exports nothing. The output
// window runs the chosen export once the dialog has closed.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class FrmOutSetup : public QDialog {
    Q_OBJECT
public:
    explicit FrmOutSetup(QWidget* owner = nullptr);

    QGroupBox* Frame1 = nullptr;
    QRadioButton* OptionZL = nullptr;   // self-playing format
    QRadioButton* OptionAVI = nullptr;  // AVI video
    QCheckBox* ChkMusic = nullptr;      // music into the self-playing file
    QPushButton* CmdStartOut = nullptr;
    QPushButton* CmdCancel = nullptr;
};
