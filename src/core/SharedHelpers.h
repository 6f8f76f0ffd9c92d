#pragma once
// Helpers every subsystem shares: colour split, timed wait, play speeds,
// program folders, file deletion and the start of a new project.
#include <QString>
#include <array>
#include <cstdint>

// Filled by SplitColor: the bytes of a colour (red in the low byte).
struct ColorParts {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    uint8_t Spare = 0;
    int32_t Color = 0;
};

// R, G, B from Color; a negative Color is first set to 0.
void SplitColor(ColorParts& parts);

// Returns after at least ms milliseconds, running the event loop meanwhile;
// 0 or less returns at once without running it.
void WaitMs(float ms);

// Play speeds in frames per second, index 0 fastest.
std::array<int32_t, 8>& SpeedTable();
// Fills SpeedTable with its fixed values.
void FillSpeedTable();
// Frame period in milliseconds of the current speed.
int32_t& FramePeriodMs();
// index outside 0..7 becomes 1.
void ClampSpeedIndex(int32_t& index);
// Clamps the stored MainData().SpeedIndex, then stores index (read only now)
// and derives FramePeriodMs.
void SetPlaySpeed(int32_t& index);
// The show frame the player shows, 0 before the first frame; the player
// advances it, sliders set it to seek, windows set it to 0 when they stop.
int32_t& PlayPos();

// The work folder of every temporary file.
QString TempPath();
// The folder in which the project dialogs open.
QString& ProjectFolder();
// True: unloading the main window ends the program.
bool& EndOnMainUnload();

// Deletes a file if it exists, whatever its permissions; never a folder;
// errors are ignored.
void DeleteFiles(const QString& path);

// Throws the current project away: asks the main window to unload (with its
// save question), replaces the session, resets the main window in place, runs
// the page set-up and fits the page.
void NewProject();
