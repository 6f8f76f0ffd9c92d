#pragma once
// The automatic arrangement dialog "自动排列": a border style (a border and
// a template tube) is placed and sized on the dialog's own canvas, one of
// seven arrangement types and the counts are chosen, the preview shows the
// tubes, and OK moves them into the main drawing, each tube with its group
// and number and every group taking part set to full colour, as one undo
// step of the main drawing.
//
// Two states: editing (the style on the canvas, boxes and lists enabled,
// the border editable by mouse and keys) and previewing (the grouped
// arrangement on the canvas, boxes and lists disabled). OK passes through
// previewing to the transfer. The geometry is TubeArrangement's; laying it
// out and the transfer are ArrangementCanvas's; the boxes' rules are
// FrmAutoRules'. What outlives a closing is FrmAutoState.
//
// A missing style folder, an unreadable style document or a style without
// its border ("981") or template tube ("989") is reported in a message; the
// dialog stays open and usable.
#include <QDialog>
#include <array>
#include <cstdint>

struct ArrangementInput;
class Canvas;
class CanvasView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;

class FrmAuto : public QDialog {
    Q_OBJECT
public:
    // owner: the main window (its canvas is the main drawing).
    explicit FrmAuto(QWidget* owner = nullptr);
    ~FrmAuto() override;

    Canvas& AutoCanvas() const;

    // ---- controls (named as the form's controls)
    CanvasView* PolarAuto = nullptr;
    QGroupBox* Frame1 = nullptr;                  // "设置自动布局参数"
    QComboBox* CmbFilesList = nullptr;            // border styles
    QComboBox* CmbCopyType = nullptr;             // arrangement types
    std::array<QLabel*, 9> LabPart{};             // labels of boxes 1..8
    std::array<QLineEdit*, 9> TxtPart{};          // boxes 1..8 (element 0 unused)
    QProgressBar* ProBar1 = nullptr;
    QCheckBox* ChkPreview = nullptr;              // "预览"
    QPushButton* CmdOk = nullptr;                 // "确定"
    QPushButton* CmdCancel = nullptr;             // "取消"
    QMenu* mnuPopUp = nullptr;
    QAction* mnuRiSize = nullptr;                 // "改变大小"
    QAction* mnuRotation = nullptr;               // "旋转"

    // The chosen type (the leading number of the type list's text).
    int32_t CopyType() const;

    // ---- handlers
    void CmbFilesList_Click();
    void CmbCopyType_Click();
    void ChkPreview_Click(bool on);
    void CmdOk_Click();
    void CmdCancel_Click();
    void TxtPart_KeyDown(int index, int key);
    void TxtPart_KeyUp(int index);
    void TxtPart_LostFocus(int index);
    void PolarAuto_SelectionTransformed();
    void ShowBorderFields();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void BuildForm();
    void Form_Initialize();
    void Form_Load();
    // Loads the style of the list's text; false (with a message) when it
    // cannot be loaded or lacks a shape the arrangement needs.
    bool LoadStyle(bool tell = true);
    void PreviewOn();
    void PreviewOff();
    // Reads the border and the boxes; false when there is no border.
    bool ReadParameters(ArrangementInput& in);
    // Runs the generator of the type; false when it made nothing.
    bool Generate(const ArrangementInput& in);
    void Transfer();
    void SetEditing(bool on);
    void PumpEvents(bool force = false);
    int32_t BorderId() const;

    bool busy_ = false;
    bool previewOn_ = false;
    qint64 lastPump_ = 0;
};
