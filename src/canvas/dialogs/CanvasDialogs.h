#pragma once
// Sets CanvasWindowHooks: the canvas's style dialogs and printing. Called
// once at start-up (and by tests that open those dialogs through the canvas).
void InstallCanvasDialogs();
