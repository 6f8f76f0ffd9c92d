#pragma once
// Sets the main window's hook that shows the automatic arrangement dialog
// FrmAuto modally.
void InstallFrmAutoHooks();
