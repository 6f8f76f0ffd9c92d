#pragma once
// The progress window "进度指示": a caption line above a progress bar,
// shown topmost while a lengthy operation on the GUI thread runs. It takes
// no input and never takes the focus. One program-wide window, loaded on
// first use (ProgressWindow()): loading centres it on the screen and shows
// it. Hiding takes it off the screen; Unload closes it, and the next use
// loads it again.
#include <QDialog>
#include <QPointer>

#include <cstdint>

class QLabel;
class QProgressBar;

class FrmProgress : public QDialog {
    Q_OBJECT
public:
    explicit FrmProgress(QWidget* parent = nullptr);

    // The value, held within 0..Max; the bar follows it in whole percent
    // steps, so that stepping it in a long loop stays cheap.
    int32_t ProValue() const { return proValue_; }
    void SetProValue(int32_t value);
    // The maximum (100 until set); a negative one is taken as 0.
    int32_t Max() const { return max_; }
    void SetMax(int32_t value);
    // The caption line.
    void ShowText(const QString& text);

    QLabel& Label1() const { return *label1_; }
    // The bar, which shows the percentage of Max that ProValue reached.
    const QProgressBar& Progress() const { return *progress_; }

    // The program-wide window; the first use loads it.
    static FrmProgress& Instance();
    static bool IsLoaded();
    // Closes the program-wide window if it is loaded.
    static void Unload();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Load();
    void showPercent();

    QLabel* label1_ = nullptr;
    QProgressBar* progress_ = nullptr;
    int32_t proValue_ = 0;
    int32_t max_ = 100;
    QPointer<QWidget> activeBefore_;  // the window that had the focus when shown
};

// The program-wide progress window (loaded on first use).
inline FrmProgress& ProgressWindow() { return FrmProgress::Instance(); }
