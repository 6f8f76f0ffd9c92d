#pragma once
// The chip images of one controller.
//
// A full-colour controller (6 to 30 ways) gets a 256-byte header and then
// one block per way that carries a stream, each block starting at a multiple
// of 16 and padded with 0 to one; one byte 0 follows the last block and is
// not counted in the header's image length. The header:
//   0  ImageLength, 32-bit little-endian (256 + the blocks' bytes)
//   4  FrameCount, 16-bit big-endian (the show's frames)
//   6  1;  7 the controller's ways;  8 16;  9 RateCode = (speed index + 1) * 2
//  10  16;  11..15 0x60 0x70 0x80 0x90 0xA0
//  16  BlockStart of ways 1..30, 16-bit big-endian: the block's file offset
//      divided by 16; 0 for a way without a stream
//  96  the six timing tables (16, 16, 16, 32, 32, 32 bytes)
// Every other byte is 0.
//
// The ordinary 8-way controller gets 8192 bytes without header: frame f of
// way i is bit i - 1 of the byte at OrdinaryChipAddress(f - 1).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr int32_t kChipHeaderSize = 256;
inline constexpr int32_t kChipBlockAlign = 16;
// BlockStart has room for 30 ways; no controller has more.
inline constexpr int32_t kMaxWays = 30;
// The ordinary controller: 8 ways, 8192 one-byte addresses.
inline constexpr int32_t kOrdinaryWays = 8;
inline constexpr int32_t kOrdinaryImageSize = 8192;
// FrameCount has 16 bits.
inline constexpr int32_t kMaxChipFrames = 65535;
// Chip codes of the programmer's configuration.
inline constexpr uint8_t kChipCode1Mbit = 3;  // W29C011A
inline constexpr uint8_t kChipCode2Mbit = 4;  // W29C020

// The timing tables copied into the header: file names and sizes.
inline constexpr std::array<int32_t, 6> kTimingTableSizes = {16, 16, 16, 32, 32, 32};
QString TimingTableName(int i);  // "Times1.bin" .. "Times6.bin" for i = 0..5
using TimingTables = std::array<QByteArray, 6>;

// The permuted address of the ordinary image (bits 0..12 of a are used).
int32_t OrdinaryChipAddress(int32_t a);

// One stream per way, way 1 first; null for a free way.
using WayStreams = std::vector<const std::vector<uint8_t>*>;

// Bytes of the full-colour image file for these streams: header, blocks
// padded to 16 and the final byte.
int64_t ChipImageFileSize(const WayStreams& ways);

struct ChipImageInput {
    int32_t TotalZhen = 0;
    int32_t SpeedIndex = 0;
    int32_t Ways = 0;
    TimingTables Tables;
};

// The full-colour image file. Refused (with the message to show) when the
// show has more frames than FrameCount holds, when the controller has more
// than 30 ways or a timing table is short.
struct ChipImageResult {
    QByteArray Image;
    QString Error;
    bool Ok() const { return Error.isEmpty(); }
};
ChipImageResult BuildChipImage(const WayStreams& ways, const ChipImageInput& in);

// The ordinary image: 8192 bytes; streams of ways 1..8 (further ways are
// not used), each byte ORed in as bit i - 1 at the permuted address.
QByteArray BuildOrdinaryChipImage(const WayStreams& ways);

// "config.bin": port (1 COM1, 2 COM2), chip code, 1.
QByteArray ProgrammerConfig(uint8_t port, uint8_t chipCode);

// Reads the six timing tables, each from the first folder of folders that
// holds it, only as many bytes as the header takes. A table that no folder
// holds, or holds shorter, fails: none, and *missing names it.
std::optional<TimingTables> LoadTimingTables(const QStringList& folders, QString* missing = nullptr);
