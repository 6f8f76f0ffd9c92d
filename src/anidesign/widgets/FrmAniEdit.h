#pragma once
// "自动生成动画": the automatic effect editor, a thin view over the effect
// editor's model (AniEditModel). The workspace opens it modal over itself
// for the current segment (ShowAniEdit, through AniMainHooks::ShowAniEdit);
// it is made for that one segment and goes when the segment is done.
//
// Every control event is passed to the model's member of the same name, and
// the controls are then shown again from the model's Controls; while the
// window fills its own controls it raises no event, so filling never
// regenerates. The preview's frames (the progress and "第 f 帧") come from
// the model as they are drawn.
//
// The window is wired to the workspace while it is up: the preview draws
// into the workspace's play picture, the closing steps rebuild its rows and
// cells, and "自定义动画编辑" hands the segment to the clip editor through
// AniMainHooks::ShowAniCustom (the button is disabled while that hook is not
// set). Whatever closes the window (Apply, "取消并退出", the close box, Esc,
// custom editing) runs the model's closing steps, which stop the preview
// before the window goes; the window also drops the model's frame callback
// when it is destroyed, so that no frame is ever reported to a window gone.
#include <QDialog>
#include <array>
#include <cstdint>

class AniEditModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class UpDown;

class FrmAniEdit : public QDialog {
    Q_OBJECT
public:
    // The workspace's effect-editor command: the program's editor (AniEditor())
    // modal over owner on the current segment; IsAdd: the segment was just
    // appended or inserted for this editing. Returns once the window closed.
    static void ShowAniEdit(QWidget* owner, bool IsAdd);
    // The same over the given model (tests pace its preview by hand).
    static void Run(QWidget* owner, bool IsAdd, AniEditModel& model);

    // Client size of the window: 6990 x 3180 twips at 15 twips a pixel.
    static constexpr int kWidth = 466;
    static constexpr int kHeight = 212;

    ~FrmAniEdit() override;

    // ---- "三原色效果设定"
    QComboBox* CmbParaRGB = nullptr;
    std::array<QCheckBox*, 3> ChkRGB{};  // "红", "绿", "兰"
    QCheckBox* ChkRGBinPhase = nullptr;
    // ---- "样式与渐变设定"
    QComboBox* CmbAniType = nullptr;
    QLineEdit* TxtStyles = nullptr;
    QToolButton* CmdOpenStyles = nullptr;
    QPushButton* CmdSaveStyles = nullptr;
    QComboBox* CmbGrType = nullptr;
    QLineEdit* TxtGrLevel = nullptr;
    UpDown* UpDnGrLevel = nullptr;
    // ---- "动画参数设置": boxes 1..7 at indices 0..6, with their arrows and
    // labels (LabTop, LabWidth, LabCount, LabSpace, LabOption, LabShow,
    // LabHide)
    std::array<QLineEdit*, 7> txtXH{};
    std::array<UpDown*, 7> UpDown1{};
    std::array<QLabel*, 7> LabXH{};
    // ---- the unnamed frame
    QLabel* LabUserZhen = nullptr;
    QLabel* LabPlayZhen = nullptr;
    QProgressBar* ProBarAniPre = nullptr;
    // ---- buttons
    QCheckBox* ChkPreview = nullptr;
    QPushButton* CmdCustom = nullptr;
    QPushButton* CmdApply = nullptr;
    QPushButton* CmdExit = nullptr;

    // Shows the model's controls, raising no event.
    void ShowControls();

public slots:
    // Runs the closing steps (once), then closes.
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    FrmAniEdit(AniEditModel& model, QWidget* parent);
    void BuildStyleFrame(QWidget* frame);
    void BuildColourFrame(QWidget* frame);
    void BuildParamFrame(QWidget* frame);
    void BuildBottom();
    void ConnectEvents();
    // The lists, once the group's colour kind is known.
    void FillLists();
    // Bottom centre of the main window's area.
    void Place(QWidget* owner);
    void ShowPreviewFrame();

    // An event of the controls: nothing while filling or once closed; the
    // controls shown again afterwards.
    template <class F>
    void Event(F&& act);

    // handlers
    void CmdApply_Click();
    void CmdCustom_Click();

    AniEditModel& model_;
    bool filling_ = false;
};
