#pragma once
// The page set-up dialog "页面设置": size, colours and decoration of the main
// canvas's page, the grid, rulers and scroll bars. Every control applies its
// setting to the canvas at once; Cancel (also Esc and the close button) puts
// back the page and grid values found when the dialog opened, OK fits the
// page into the view and marks the drawing changed. Shown modally by the
// main window (the menu's page set-up and a new project).
#include <QDialog>

#include "mainwindow/PaperSnapshot.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class frmPaper : public QDialog {
    Q_OBJECT
public:
    explicit frmPaper(QWidget* owner = nullptr);

    // ---- controls (named as the form's controls)
    QCheckBox* chckShowPaper = nullptr;       // "显示页面"
    QCheckBox* chckPaperShadow = nullptr;     // "显示页面阴影"
    QCheckBox* chckPaperOutline = nullptr;    // "显示页面边线"
    QCheckBox* ChkRul = nullptr;              // "显示标尺"
    QCheckBox* ChkScro = nullptr;             // "显示滚动条"
    QLineEdit* txtPageHeight = nullptr;       // "页面高度", metres
    QLineEdit* txtPageWidth = nullptr;        // "页面宽度", metres
    QPushButton* cmdPaperColor = nullptr;     // "页面颜色"
    QPushButton* cmdPaperShadowColor = nullptr; // "阴影颜色"
    QPushButton* cmdPaperOutlineColor = nullptr; // "边线颜色"
    QPushButton* CmdBackColor = nullptr;      // "背景颜色"
    QCheckBox* chckShowGrid = nullptr;        // "显示网格"
    QCheckBox* chckSnapToGrid = nullptr;      // "对齐到网格"
    QLineEdit* txtHGrid = nullptr;            // "网格宽度", centimetres
    QLineEdit* txtVGrid = nullptr;            // "网格高度", centimetres
    QPushButton* cmdGridColor = nullptr;      // "网格颜色"
    QPushButton* cmdOK = nullptr;             // "确定"
    QPushButton* cmdCancel = nullptr;         // "取消"

    // Esc and the close button are Cancel.
    void reject() override;

private:
    void BuildLayout();
    void Form_Load();
    void Connect();
    void EnableGridControls(bool on);

    void chckShowPaper_Click(bool on);
    void chckPaperShadow_Click(bool on);
    void chckPaperOutline_Click(bool on);
    void ChkRul_Click(bool on);
    void ChkScro_Click(bool on);
    void txtPageHeight_LostFocus();
    void txtPageWidth_LostFocus();
    void cmdPaperColor_Click();
    void cmdPaperShadowColor_Click();
    void cmdPaperOutlineColor_Click();
    void CmdBackColor_Click();
    void chckShowGrid_Click(bool on);
    void chckSnapToGrid_Click(bool on);
    void txtHGrid_LostFocus();
    void txtVGrid_LostFocus();
    void cmdGridColor_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The page set-up when the dialog opened.
    PaperSnapshot snapshot_;
};
