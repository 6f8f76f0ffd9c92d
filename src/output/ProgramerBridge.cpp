/*
 * Checks the bridge's exchange files, reads its settings, fills in the programming command and
 * writes or reads result.bin. CheckExchange and CheckExchangeBuffer judge data.bin and config.bin
 * without side effects. ProgrammingCommand takes the command read by ReadBridgeSettings.
 * WriteBridgeResult and ReadBridgeResult are the two ends of result.bin: one byte of answer, then
 * an optional UTF-8 reason.
 */
#include "output/ProgramerBridge.h"

#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStringDecoder>

#include "output/ChipImage.h"

namespace {

// Capacities in bytes: 1 Mbit is 128 KiB, 2 Mbit is 256 KiB.
constexpr int32_t k1MbitBytes = 128 * 1024;
constexpr int32_t k2MbitBytes = 256 * 1024;

// Reads the byte as unsigned, so values 128..255 stay positive when shifted or compared. The
// caller keeps i in range.
uint8_t Byte(const QByteArray& b, int i)
{
    return static_cast<uint8_t>(b[i]);
}

}  // namespace

// The checks run in order and the first one that fails gives the message; an empty string means
// everything passed.
QString CheckExchange(const QByteArray& data, const QByteArray& config)
{
    if (config.size() != 3)
        return QStringLiteral("config.bin: %1 bytes, not 3").arg(config.size());
    const uint8_t port = Byte(config, 0);
    const uint8_t chip = Byte(config, 1);
    if (port != 1 && port != 2)
        return QStringLiteral("config.bin: port %1").arg(port);
    if (chip != kChipCode1Mbit && chip != kChipCode2Mbit)
        return QStringLiteral("config.bin: chip code %1").arg(chip);
    if (Byte(config, 2) != 1)
        return QStringLiteral("config.bin: third byte %1, not 1").arg(Byte(config, 2));
    const int64_t capacity = chip == kChipCode1Mbit ? k1MbitBytes : k2MbitBytes;
    if (data.size() > capacity)
        return QStringLiteral("data.bin: %1 bytes do not fit the chip").arg(data.size());
    // An image of exactly the ordinary size is judged by the chip alone, before any header check.
    if (data.size() == kOrdinaryImageSize)
        return chip == kChipCode1Mbit ? QString() : QStringLiteral("data.bin: an ordinary image on a 2-Mbit chip");
    if (data.size() < kChipHeaderSize + 1 || (data.size() - kChipHeaderSize - 1) % kChipBlockAlign != 0)
        return QStringLiteral("data.bin: %1 bytes are no chip image").arg(data.size());
    // A little-endian 32-bit length. The top byte is widened first so that shifting it by 24
    // cannot reach the sign bit of int.
    const int64_t length = Byte(data, 0) | Byte(data, 1) << 8 | Byte(data, 2) << 16 | int64_t(Byte(data, 3)) << 24;
    if (length != data.size() - 1)
        return QStringLiteral("data.bin: image length %1 for %2 bytes").arg(length).arg(data.size());
    // The length covers all bytes but the last, which must be 0.
    if (Byte(data, 6) != 1 || Byte(data, 8) != 16 || Byte(data, 10) != 16 || Byte(data, 11) != 0x60
        || Byte(data, 7) < 1 || Byte(data, 7) > kMaxWays || Byte(data, data.size() - 1) != 0)
        return QStringLiteral("data.bin: not a chip image header");
    return QString();
}

// head never exceeds size, so size - head cannot wrap. A buffer shorter than 3 bytes gives a short
// config, which fails the first check.
QString CheckExchangeBuffer(const uint8_t* bytes, size_t size)
{
    const size_t head = std::min<size_t>(size, 3);
    const char* p = reinterpret_cast<const char*>(bytes);
    return CheckExchange(QByteArray(p + head, static_cast<qsizetype>(size - head)),
                         QByteArray(p, static_cast<qsizetype>(head)));
}

// A missing file or key leaves Command empty, SimulateAnswer unset and the delay 0. A negative
// delay also becomes 0.
BridgeSettings ReadBridgeSettings(const QString& folder)
{
    BridgeSettings s;
    QSettings ini(folder + QStringLiteral("/Programer.ini"), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Programer"));
    s.Command = ini.value(QStringLiteral("Command")).toString().trimmed();
    bool ok = false;
    const int answer = ini.value(QStringLiteral("SimulateAnswer")).toInt(&ok);
    if (ok && answer >= 0 && answer <= 255)
        s.SimulateAnswer = static_cast<uint8_t>(answer);
    s.SimulateDelayMs = std::max(0, ini.value(QStringLiteral("SimulateDelayMs")).toInt());
    return s;
}

QStringList ProgrammingCommand(const BridgeSettings& s, const QString& folder, const QByteArray& config)
{
    QStringList parts = QProcess::splitCommand(s.Command);
    // Only the 2-Mbit chip code selects the larger chip's name; any other or missing byte selects
    // the smaller one.
    const QString chip = config.size() >= 2 && Byte(config, 1) == kChipCode2Mbit ? QStringLiteral("W29C020")
                                                                                  : QStringLiteral("W29C011A");
    const QString port = QString::number(config.isEmpty() ? 1 : Byte(config, 0));
    // Placeholders are filled after splitting, so a folder path with spaces stays one argument.
    for (QString& p : parts) {
        p.replace(QStringLiteral("{data}"), folder + QStringLiteral("/data.bin"));
        p.replace(QStringLiteral("{chip}"), chip);
        p.replace(QStringLiteral("{port}"), port);
    }
    return parts;
}

bool WriteBridgeResult(const QString& folder, uint8_t answer, const QString& why)
{
    // QSaveFile writes to a temporary file and renames it on commit, so a reader never finds half
    // a result.bin.
    QSaveFile f(folder + QStringLiteral("/result.bin"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The reason is cut to kMaxResultReason characters before encoding.
    const QByteArray bytes = QByteArray(1, static_cast<char>(answer)) + why.left(kMaxResultReason).toUtf8();
    return f.write(bytes) == bytes.size() && f.commit();
}

BridgeResult ReadBridgeResult(const QByteArray& bytes)
{
    BridgeResult r;
    if (bytes.isEmpty())
        return r;
    r.Answer = Byte(bytes, 0);
    // Four bytes a character at most: the bytes past those are never read.
    const QByteArray text = bytes.mid(1, kMaxResultReason * 4);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString why = utf8.decode(text);
    // Invalid UTF-8 drops the whole reason but keeps the answer.
    if (utf8.hasError())
        return r;  // not text: no reason to show
    why.truncate(kMaxResultReason);
    // Carriage returns, other control and format characters, and the Unicode line and paragraph
    // separators become spaces. Only "\n" still splits lines. Example: "a\r\n\n  b " ends as
    // "a\nb".
    for (QChar& c : why)
        if (c != u'\n' && (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
                            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator))
            c = u' ';
    QStringList lines;
    for (const QString& line : why.split(u'\n')) {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            lines << t;
    }
    r.Why = lines.join(u'\n');
    return r;
}
