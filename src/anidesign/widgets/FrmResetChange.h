#pragma once
// "更新绘图改变到动画": the small modal tool window over the animation
// workspace that regenerates every segment after the drawing changed
// (ResetAinDataChange). "开始更新" runs it one segment per turn of the event
// loop, paced by the player's clock, with the bar along the bottom showing
// how far it is; meanwhile both buttons are off and the window cannot be
// closed (Esc and the close box wait for the end). At the end the project is
// marked changed and the window closes. "取消" closes it touching nothing.
#include <QDialog>
#include <QPointer>
#include <memory>

#include "foundation/Hook.h"

class PlayerClock;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class ResetAinDataChange;

class FrmResetChange : public QDialog {
    Q_OBJECT
public:
    static FrmResetChange& Instance(QWidget* owner);
    // The workspace's "更新绘图改变到动画...": the window modal over owner.
    static void ShowResetChange(QWidget* owner);
    // The clock the run is paced by; unset: the program's.
    static inline Hook<std::unique_ptr<PlayerClock>()> PlayerClockHook;

    ~FrmResetChange() override;

    // Shows the window fresh (bar at 0, buttons on), modal.
    int Run();
    // The regeneration is under way.
    bool Running() const;

    QPlainTextEdit* Text1 = nullptr;
    QPushButton* CmdOk = nullptr;
    QPushButton* CmdExit = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    explicit FrmResetChange(QWidget* parent);
    void CmdOk_Click();
    void RunStep();

    std::unique_ptr<PlayerClock> clock_;
    std::unique_ptr<ResetAinDataChange> run_;
};
