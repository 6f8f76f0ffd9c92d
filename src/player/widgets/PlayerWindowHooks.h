#pragma once
// Connects the player's logic to the windows it reports to (the capture's
// progress in the program-wide progress window). Called once at start-up,
// after InstallPlayerHooks.
void InstallPlayerWindowHooks();
