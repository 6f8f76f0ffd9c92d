#pragma once
// The chip window "写入控制器芯片程序": the groups with the controllers that
// carry them (TreeZu), the ways of one controller (ListContrl), the
// settings of the selected controller, the ways of all controllers, the
// controller version, the programmer's port, and the commands that write one
// chip or every chip in order through the programmer.
//
// The window computes nothing itself: the controllers, wiring and streams
// are WriteCodeData's (kept in the session between showings), the chips are
// written by ChipWriter. Every opening loads afresh: lamp lists and tables
// brought up to date, streams built for "Version1.1", the tree rebuilt with
// the kept settings, the port read from "com.sys" and written back.
//
// While the programmer runs, the window stays live but its commands are
// disabled, and it refuses to close until the run has answered.
#include <QDialog>
#include <deque>
#include <functional>
#include <memory>

#include "output/ChipWriter.h"

class PlayerClock;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
struct ControllerTree;
struct TreeNodeKey;

class FrmWriteCode : public QDialog {
    Q_OBJECT
public:
    // clock: time of the programmer's polling (the program's timer when
    // none). The writer's setup comes from SetupHook.
    explicit FrmWriteCode(QWidget* parent = nullptr, PlayerClock* clock = nullptr);
    ~FrmWriteCode() override;

    // Shows the window modally over owner.
    static void ShowWriteCode(QWidget* owner);
    // The chip window state of the session emptied (after a project opens).
    static void ClsData();

    // The programmer's setup for the next write (the port is the list's);
    // DefaultChipWriterSetup with the chip folder of the project when unset.
    static inline std::function<ChipWriterSetup()> SetupHook;
    // Shows a popup menu; the program pops it up under the pointer.
    static inline std::function<void(QMenu*)> PopupHook;

    QLabel& LabTree() const { return *labTree_; }
    QTreeWidget& TreeZu() const { return *treeZu_; }
    QTreeWidget& ListContrl() const { return *listContrl_; }
    QGroupBox& FrameCon() const { return *frameCon_; }
    QComboBox& CmbConCount() const { return *cmbConCount_; }
    QComboBox& CmbMultiAdd() const { return *cmbMultiAdd_; }
    QComboBox& CmbDefConCount() const { return *cmbDefConCount_; }
    QComboBox& CmbCPUversion() const { return *cmbCPUversion_; }
    QComboBox& CmbComNo() const { return *cmbComNo_; }
    QPushButton& CmdWriteAll() const { return *cmdWriteAll_; }
    QPushButton& Command4() const { return *command4_; }
    QMenu& mnuA() const { return *mnuA_; }
    QMenu& mnuPopB() const { return *mnuPopB_; }
    QAction& mnuOneWriteCode() const { return *mnuOneWriteCode_; }
    QAction& mnuIsShare(int i) const { return *mnuIsShare_[i]; }
    QAction& mnuXadd(int i) const { return *mnuXadd_[i - 1]; }

    // A click on a tree node with the button given (the right button shows
    // the node's popup menu).
    void NodeClick(QTreeWidgetItem* item, Qt::MouseButton button);
    // A programmer run is being waited for.
    bool Busy() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;

private:
    void BuildControls();
    void BuildMenus();
    void Load();
    void RefreshControllerTree();
    void ShowTree(const ControllerTree& tree);
    void ShowControllerWays(int32_t i);
    void ShowControllerPanel();
    void SetComboText(QComboBox* box, const QString& text);

    void CmbComNo_Click(int index);
    void CmbCPUversion_Click(int index);
    void CmbDefConCount_Click(int index);
    void CmbConCount_Click(int index);
    void CmbConCount_Enter();
    void CmbMultiAdd_Click(int index);
    void mnuIsShare_Click(int index);
    void mnuXadd_Click(int index);
    void mnuOneWriteCode_Click();
    void CmdWriteAll_Click();
    // Asks the all-controllers question for n ways and applies it on OK.
    bool SetAllWays(int32_t n);

    void WriteNext();
    void WriteFinished();
    void SetCommandsEnabled(bool on);
    bool RefuseWhileBusy();

    QLabel* labTree_ = nullptr;
    QTreeWidget* treeZu_ = nullptr;
    QTreeWidget* listContrl_ = nullptr;
    QGroupBox* frameCon_ = nullptr;
    QComboBox* cmbConCount_ = nullptr;
    QComboBox* cmbMultiAdd_ = nullptr;
    QComboBox* cmbDefConCount_ = nullptr;
    QComboBox* cmbCPUversion_ = nullptr;
    QComboBox* cmbComNo_ = nullptr;
    QPushButton* cmdWriteAll_ = nullptr;
    QPushButton* command4_ = nullptr;
    QMenu* mnuA_ = nullptr;
    QMenu* mnuPopB_ = nullptr;
    QAction* mnuOneWriteCode_ = nullptr;
    QAction* mnuIsShare_[2] = {};
    QAction* mnuXadd_[2] = {};

    std::unique_ptr<PlayerClock> ownClock_;
    std::unique_ptr<ChipWriter> writer_;
    std::deque<int32_t> toWrite_;
    QString exchangeFolder_;
};
