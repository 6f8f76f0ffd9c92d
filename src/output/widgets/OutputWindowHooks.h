#pragma once
// Start-up wiring of the output and chip windows: the main window's play
// command (F5) opens the output-quality dialog, its chip command the chip
// window, and a new project empties the chip window's controllers; the
// output window's self-playing export writes the show with the flow strips
// and the speed chosen in it. Called once at start-up.
void InstallOutputWindowHooks();
