#pragma once
// The self-playing show file ("*.EXE"): a player stub, then the show.
//
//   offset 0        99,999 bytes  the stub ("Soft/zlanimain.bin"), zero-padded
//   offset 99,999   30 bytes      "ZorlantAnimationExeFiles" and six blanks
//   offset 100,029  4 bytes       L1, the play data record's length
//   offset 100,033  4 bytes       L2, the flow list record's length
//   offset 100,037  4 bytes       the flow count (upper bound of the flow list)
//   offset 100,041  3 bytes       music type ("wma"), three zero bytes without
//   offset 100,044  1 byte        zero
//   offset 100,045  4 bytes       M, the music's length (0 without music)
//   offset 100,049  L1 bytes      the play data record
//   then            L2 bytes      the flow list record
//   then            M bytes       the music file's bytes; the file ends there
//
// All numbers are 32-bit little-endian. The stub is our launcher: it runs the
// program's play mode on the file it is part of, which reads the show back
// with ReadSelfPlayFile.
//
// The writer streams the play data straight into the file (never a second
// copy of it in memory) and fills L1 and L2 in once the records are written.
// The reader bounds every length by the bytes the file holds before it reads
// or allocates anything, and refuses a file whose parts do not add up to its
// length exactly.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "anidesign/FlowRecord.h"
#include "player/PlayData.h"

namespace SelfPlayLayout {
// The stub area: a stub longer than this would be cut by the marker.
constexpr int64_t kStubArea = 99999;
constexpr int64_t kMarkerAt = kStubArea;
constexpr int kMarkerBytes = 30;
constexpr int64_t kL1At = kMarkerAt + kMarkerBytes;  // 100,029
constexpr int64_t kL2At = kL1At + 4;
constexpr int64_t kFlowCountAt = kL2At + 4;
constexpr int64_t kMusicTypeAt = kFlowCountAt + 4;   // 100,041
constexpr int kMusicTypeBytes = 3;
constexpr int64_t kZeroByteAt = kMusicTypeAt + kMusicTypeBytes;  // 100,044
constexpr int64_t kMusicLengthAt = kZeroByteAt + 1;  // 100,045
constexpr int64_t kPlayDataAt = kMusicLengthAt + 4;  // 100,049
// The marker: the text, left-aligned, blank-padded to 30 bytes.
QByteArray Marker();
}  // namespace SelfPlayLayout

// The stub as the export finds it.
enum class SelfPlayStubState { Ready, Missing, TooLarge, Unreadable };
// Reads the stub at path into stub when it fits the stub area whole.
SelfPlayStubState ReadSelfPlayStub(const QString& path, QByteArray& stub);

// The music file as the export finds it.
struct SelfPlayMusic {
    enum class State {
        None,       // no file of that name, or an empty one: the show goes without music
        Ready,      // Path, Type and Size are set
        Playlist,   // a ".m3u" list of other files, not sound
        TooLarge,   // longer than the 32-bit length field holds
    };
    State state = State::None;
    QString Path;
    QByteArray Type;  // the last three characters of the path
    int64_t Size = 0;
};
SelfPlayMusic CheckSelfPlayMusic(const QString& musicFile);

// Writes the show file at path through a save file (a failed write leaves
// an existing file of that name whole) with mode 0755. stub is at most
// kStubArea bytes; music is included when its state is Ready (its file must
// still hold Size bytes). progress, when given, is called with 11 before the
// header, 12 before the play data, 13 before the flow list and 14 before the
// music. speedIndex, when given, is the speed the show plays at, written in
// place of the play data's own (the output window's speed box may have
// changed it since the play data were captured). On failure returns false
// with the reason in *error.
bool WriteSelfPlayFile(const QString& path, const QByteArray& stub, const PlayDataRecord& play,
                       const FlowTable& flows, const SelfPlayMusic& music, QString* error,
                       const std::function<void(int)>& progress = {},
                       std::optional<int32_t> speedIndex = std::nullopt);

// The flow count of the header: the flow list's upper bound, 0 for an empty
// or never dimensioned list.
int32_t SelfPlayFlowCount(const FlowTable& flows);

// A show read back from a self-playing file.
struct SelfPlayShow {
    PlayDataRecord Play;
    FlowTable Flows = FlowTable::Blank();
    QByteArray MusicType;  // empty without music
    QByteArray Music;
};

// Reads a whole self-playing file held in memory. On any fault show is left
// as it was, *error (when given) names the fault and the result is false.
bool ReadSelfPlayBytes(const uint8_t* data, size_t size, SelfPlayShow& show, QString* error = nullptr);
// The same for a file, read through a mapping of it.
bool ReadSelfPlayFile(const QString& path, SelfPlayShow& show, QString* error = nullptr);
