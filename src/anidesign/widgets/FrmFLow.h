#pragma once
// "设置流水灯带": the flow editor, a small modal tool window over the
// animation workspace in which the user sets up a flow-strip group's strip
// (colour, lamp diameter, spacing, speed, ways, lamp width, direction, paths
// shown or not) while the strip runs live in the workspace's play picture.
//
// A view over the program's flow editor model (FlowEditor()): the dialog
// values and the record being edited live there and outlast the window.
// One instance for the run, hidden (not destroyed) by OK and Cancel.
//
// Each showing (Run) prepares once: the hidden canvas, the values of the
// group's segment, the controls, the lamps; then the preview starts. The
// window's activation (after the colour dialog, after switching programs)
// prepares nothing again. OK, Cancel, Esc and the close box stop the preview
// before anything else, so it never draws after the window is hidden.
#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <memory>

#include "foundation/Hook.h"

class FlowPreview;
class PictureBox;
class PlayerClock;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDown;

class FrmFLow : public QDialog {
    Q_OBJECT
public:
    // The one flow editor, made on first use over owner (the workspace).
    static FrmFLow& Instance(QWidget* owner);
    // The flow branch of the workspace's edit commands: the preview's Zoom,
    // then the editor modal over owner. Returns once it is hidden.
    static void ShowFLow(QWidget* owner, int32_t Zoom);
    // The clock the preview is paced by; unset: the program's.
    static inline Hook<std::unique_ptr<PlayerClock>()> PlayerClockHook;

    ~FrmFLow() override;

    // Prepares the showing, starts the preview and shows the window modal.
    int Run();
    FlowPreview& Preview() { return *preview_; }

    // ---- controls
    QLabel* LabColor = nullptr;
    QLineEdit* TxtDiameter = nullptr;
    UpDown* UdDiameter = nullptr;
    QLineEdit* TxtSpace = nullptr;
    UpDown* UdSpace = nullptr;
    QLineEdit* TxtSpeed = nullptr;
    UpDown* UdSpeed = nullptr;  // runs -10..-1: its up arrow goes toward speed 1
    QLineEdit* TxtOutCount = nullptr;
    UpDown* UdOutCount = nullptr;
    QLineEdit* TxtWidth = nullptr;
    UpDown* UdWidth = nullptr;
    QComboBox* CmbFlowType = nullptr;
    QCheckBox* ChkIsShowLine = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;

public slots:
    // OK: the settings into the segment and FlowList, the project changed.
    void accept() override;
    // Cancel, Esc and the close box: a segment appended for this editing
    // that never got settings is deleted.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    explicit FrmFLow(QWidget* parent);
    void BuildControls();
    void ConnectControls();
    void ShowFlowParams();
    void FlowParamsChanged(bool reload);
    void ShowColor(int32_t color);
    void LabColor_Click();

    std::unique_ptr<PlayerClock> clock_;
    std::unique_ptr<FlowPreview> preview_;
    QPointer<PictureBox> picPlay_;
    int32_t swatch_ = 0;
};
