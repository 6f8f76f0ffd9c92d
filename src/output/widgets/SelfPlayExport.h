#pragma once
// The self-playing export of the output window: asks for the file name,
// checks the stub and the music, writes the show file (SelfPlayFile.h) under
// the progress window and offers to play it. The output window calls it with
// what it holds; everything else is found here.
#include <QString>
#include <cstdint>
#include <functional>

struct FlowTable;
struct PlayDataRecord;
class QWidget;

// Writes the show as a self-playing file. owner owns the dialogs and is
// disabled while the file is written (may be null); MusicFile is the output
// window's music file, put in when includeMusic is set and the file exists
// (a playlist or a file over 2 GiB is refused, and the show goes without
// music only if the user agrees); play and flows are the play data and the
// flow strips the window shows; SpeedIndex is the speed (0..7) the window
// plays at, which the file plays at too. The stub is "Soft/zlanimain.bin" of the
// shipped data. Nothing is deleted or replaced before the new file is whole;
// a failure is shown and the play question is not asked. True when a file
// was written.
bool StartOutZorlantAniFiles(QWidget* owner, const QString& MusicFile, bool includeMusic,
                             const PlayDataRecord& play, const FlowTable& flows, int32_t SpeedIndex);

// How the written file is started after the play question is answered Yes:
// as a program of its own, no shell between (tests put their own).
std::function<bool(const QString& path)>& SelfPlayStarter();
// The stub's path: "zlanimain.bin" in the shipped "Soft" folder.
QString SelfPlayStubPath();
