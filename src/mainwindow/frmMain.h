#pragma once
// The main window.
#include <QMainWindow>

#include "core/MainWindowHost.h"

class frmMain : public QMainWindow, public MainWindowHost {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    void OpenFiles(const QString& fn, const QString& initDir) override;
    bool QueryUnload() override;
    void ResetInPlace() override;
    void SetNewPageSwitch(bool on) override;
    void ShowPageSetup() override;
    void FitPage() override;
};
