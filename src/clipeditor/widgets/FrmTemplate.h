#pragma once
// The template browser of the clip editor, a fixed tool window centred on
// the screen, in one of two uses (ShowType):
// - 1 "装入模板": template files of the two libraries are chosen into an
//   ordered choice; the strip the choice makes (repeated, every n-th cell)
//   shows above; OK makes it the editor's active template for the step fill.
// - 2 "打开动画片断": a clicked clip file plays in the window; OK inserts it
//   into the edited clip from the typed start frame, its lamps matched as
//   chosen.
// In both uses the user's own files are renamed in place (edit the label)
// and deleted (Delete key); the shipped ones are neither.
//
// One instance serves the run and keeps its TemplateBrowserState; OK and
// Cancel only hide it. The clip preview is a ClipPreviewStepper on the
// window's clock: hiding or deleting the window stops it.
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <cstdint>
#include <memory>

#include "clipeditor/ClipPreviewStepper.h"
#include "clipeditor/TemplateBrowser.h"
#include "foundation/Hook.h"
#include "player/PlayerClock.h"

class ClipPicture;
class FrmAniCustom;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollBar;
class UpDown;

class FrmTemplate : public QDialog {
    Q_OBJECT
public:
    // The clock of the clip preview; unset, the program's own.
    static inline Hook<std::unique_ptr<PlayerClock>()> PreviewClockHook;

    // Wires the editor's open commands ("打开动画片断..." and the toolbar's
    // "Open": ShowType 2; "选择填充模板..." and a click on its template strip:
    // ShowType 1) and its "模板填充" box's request to this browser.
    static void WireEditor(FrmAniCustom* editor);
    // The browser for the editor in the use, modal; returns once hidden.
    // Does nothing while the browser is shown.
    static void ShowFor(FrmAniCustom* editor, int ShowType);
    // The browser set up and shown without waiting (tests).
    static FrmTemplate* Open(FrmAniCustom* editor, int ShowType);
    static FrmTemplate* Instance();
    // Deletes the instance (the end of the run, tests).
    static void Release();

    int ShowType = TemplateBrowser::kTemplates;
    TemplateBrowser Browser;
    TemplateBrowserState& State() { return Browser.State; }

    // ---- controls
    ClipPicture* PicTemplate = nullptr;
    ClipPicture* PicTempPreview = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QPushButton* CmdUp = nullptr;
    QPushButton* CmdDown = nullptr;
    QListWidget* ListDir = nullptr;
    QListWidget* ListFiles = nullptr;
    QFrame* Frame1 = nullptr;
    QComboBox* CmbTemplateStrecth = nullptr;
    QLineEdit* TxtMutli = nullptr;
    UpDown* UpDownMulti = nullptr;
    QLabel* LabWidth = nullptr;
    QFrame* Frame2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox* CmbCustomStrecth = nullptr;
    QLabel* LabTotalZen = nullptr;
    QLabel* LabSnpCount = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdExit = nullptr;

    // ---- handlers (what the controls run)
    void Activate();
    void FolderClick(QListWidgetItem* item);
    void FileClick(QListWidgetItem* item);
    void AddSelected();
    void RemoveLast();
    void RenameFile(QListWidgetItem* item);
    void DeleteSelected();
    void Confirm();
    void Cancel();
    // Draws the strip from VScroll1's row (template use).
    void DrawStrip();
    bool PreviewRunning() const { return stepper_.Running(); }

protected:
    void hideEvent(QHideEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    explicit FrmTemplate(std::unique_ptr<PlayerClock> clock);
    static FrmTemplate* Prepare(FrmAniCustom* editor, int ShowType);
    // ---- FrmTemplate.cpp
    void Build();
    void BuildSettings();
    void ApplyStrip();
    bool ShowClipFrame(int32_t frame);
    void StopPreview();
    // "模板宽:" and the cells.
    void ShowWidth(int32_t cells);
    // The picture's image at the picture's size.
    static QImage& Canvas(ClipPicture* picture);
    // ---- FrmTemplateLists.cpp
    void FillFolders();
    void FillFiles(const QString& folderKey);
    void ShowOneTemplate(const QString& key);
    void ReadClip(const QString& key);
    void Reloaded();

    std::unique_ptr<PlayerClock> clock_;
    ClipPreviewStepper stepper_;
    QPointer<FrmAniCustom> editor_;
    QString folderKey_;      // the folder listed in ListFiles
    bool filling_ = false;   // the lists are being filled: no renames
};
