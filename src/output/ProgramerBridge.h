#pragma once
// The bridge "Programer" between the chip writer and a real chip programmer.
// Started without arguments in the exchange folder, it reads "data.bin" and
// "config.bin" there, checks them, runs the programming command the user
// configured in "Programer.ini" of the same folder, and writes "result.bin"
// whole: 0 when the command ended with exit code 0, else 1. Files that fail
// the checks, or no command configured, give 1.
//
// result.bin: the answer byte, then, after a failure, why, as UTF-8 text
// (also on stderr). The chip writer goes by the first byte, as it does with
// any programmer, and shows the text under its failure message.
//
// Programer.ini:
//   [Programer]
//   Command=minipro -p {chip} -w {data}   ; split like a command line, no shell
//   SimulateAnswer=0                      ; present: no command, this answer
//   SimulateDelayMs=200                   ; ... after this many milliseconds
// In the command {data} is the full path of data.bin, {chip} "W29C011A" or
// "W29C020", {port} 1 or 2.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

struct BridgeSettings {
    QString Command;
    std::optional<uint8_t> SimulateAnswer;
    int32_t SimulateDelayMs = 0;
};

inline constexpr uint8_t kResultWritten = 0;
inline constexpr uint8_t kResultFailed = 1;

// Empty when data and config are an image the programmer can take: config
// of 3 bytes (port 1 or 2, chip code 3 or 4, 1); data either the 8192-byte
// ordinary image for chip code 3, or a full-colour image whose length field
// matches its size and that fits the chip. Otherwise why not.
QString CheckExchange(const QByteArray& data, const QByteArray& config);

// CheckExchange on one buffer: its first three bytes as config.bin (fewer
// when it is shorter), the rest as data.bin. The entry of the fuzz target.
QString CheckExchangeBuffer(const uint8_t* bytes, size_t size);

BridgeSettings ReadBridgeSettings(const QString& folder);

// The command with its placeholders filled; empty when none is configured.
QStringList ProgrammingCommand(const BridgeSettings& s, const QString& folder, const QByteArray& config);

// Writes the answer and the reason (none when empty) whole; false when it
// could not be written.
bool WriteBridgeResult(const QString& folder, uint8_t answer, const QString& why = QString());

// What a result.bin says. Answer is empty while the file has no byte (not
// written yet). Why is the text after the answer: at most kMaxResultReason
// characters of valid UTF-8 text, control characters other than line breaks
// made spaces, blank lines and outer blanks dropped; empty when there is none.
struct BridgeResult {
    std::optional<uint8_t> Answer;
    QString Why;
};
inline constexpr qsizetype kMaxResultReason = 1000;
BridgeResult ReadBridgeResult(const QByteArray& bytes);
