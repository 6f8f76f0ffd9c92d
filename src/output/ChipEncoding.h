#pragma once
// The controller versions a chip can be encoded for, and the three encoders
// that turn one channel's frame values (one byte per frame) into the byte
// stream that controller plays.
//
// Frame values and streams are held from their first element: frame 1 of a
// channel is element 0 of its vector, byte 1 of a stream element 0, and a
// stream's length is its size.
//
// A channel without any frame (a group whose segments hold no lamp frames)
// is encoded as one dark frame, so every stream carries its end mark.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

enum class ChipEncoding {
    Ordinary,   // "普通控制器": one bit per frame, 8192 frames
    Version10,  // "Version1.0": value nibble and run of up to 15 frames
    Version11,  // "Version1.1": seven-bit value, count flag and count byte
};

// The texts of the version list, in the list's order ("Version1.0",
// "Version1.1", "普通控制器").
QStringList ChipEncodingTexts();
// The text of one version.
QString ChipEncodingText(ChipEncoding e);
// The version a list text names, compared exactly; none for any other text.
std::optional<ChipEncoding> ChipEncodingFromText(const QString& text);

// Frames of an ordinary controller's stream.
inline constexpr int32_t kOrdinaryFrames = 8192;

// "普通控制器": 8192 bytes, byte f is 1 when the value of frame f (the
// channel's frames repeated from frame 1 as often as needed) has bit 7 set,
// else 0. Frames beyond 8192 are not used.
std::vector<uint8_t> EncodeOrdinary(std::span<const uint8_t> s);

// "Version1.0": one byte per run, the high four bits the value's high four
// bits, the low four bits the run's length 1..15; then one byte 0. When the
// last run closes on its 15th frame at the last frame, one more byte 0
// precedes the end byte.
std::vector<uint8_t> EncodeVersion10(std::span<const uint8_t> s);

// "Version1.1": frames 2.. are first halved, rounded half to even, doubled
// and capped at 255, and the result is written back into s (the first
// frame's value is kept). A run is a value byte (bit 0 clear: one frame) or
// a value byte with bit 0 set and a count byte c (c + 1 frames, up to 256);
// a run is compared with its first value as stored. The stream ends with
// 1, 0, 1, 0.
std::vector<uint8_t> EncodeVersion11(std::span<uint8_t> s);

// The encoder of e over s (Version1.1 halves s in place as above).
std::vector<uint8_t> EncodeChannel(ChipEncoding e, std::span<uint8_t> s);
