/*
 * Lays out the bytes of a controller chip image. BuildChipImage checks the frame count, the way
 * count, the timing tables and the size before it writes anything. It then fills the header fields
 * and the timing tables and copies each way's stream into a block aligned to 16. ChipImageFileSize
 * and the block loop use the same AlignBlock accumulation, so the block offsets and the file size
 * agree. The ordinary image ORs each way's bytes into one bit at addresses permuted by a table
 * computed at compile time.
 */
#include "output/ChipImage.h"

#include <QFile>

namespace {

// Thirteen bits cover the 8192 ordinary addresses.
constexpr int32_t kAddressBits = 13;
// Bit k of the permuted address is this bit of the plain address.
constexpr std::array<int, kAddressBits> kAddressSource = {1, 2, 3, 4, 5, 6, 12, 8, 9, 10, 11, 7, 0};

// Each source bit appears once in kAddressSource, so each address maps to a distinct one.
struct AddressTable {
    std::array<uint16_t, kOrdinaryImageSize> to{};
    constexpr AddressTable()
    {
        for (int a = 0; a < kOrdinaryImageSize; ++a) {
            int r = 0;
            for (int k = 0; k < kAddressBits; ++k)
                r |= ((a >> kAddressSource[static_cast<size_t>(k)]) & 1) << k;
            to[static_cast<size_t>(a)] = static_cast<uint16_t>(r);
        }
    }
};
constexpr AddressTable kAddresses;

constexpr int32_t kBlockStartOffset = 16;  // way i at 14 + 2i
constexpr int32_t kTimingOffset = 96;
// Written from offset 6; the zero slots for ways and rate are overwritten after this copy, so the
// copy must come first.
constexpr uint8_t kFixedBytes[] = {1, 0 /* ways */, 16, 0 /* rate */, 16, 0x60, 0x70, 0x80, 0x90, 0xA0};

int64_t AlignBlock(int64_t n)
{
    // For example, 0 stays 0, 1 and 16 give 16, and 17 gives 32.
    return (n + kChipBlockAlign - 1) / kChipBlockAlign * kChipBlockAlign;
}

void PutBig16(QByteArray& b, int32_t at, int32_t v)
{
    b[at] = static_cast<char>((v >> 8) & 0xFF);
    b[at + 1] = static_cast<char>(v & 0xFF);
}

}  // namespace

QString TimingTableName(int i)
{
    return QStringLiteral("Times%1.bin").arg(i + 1);
}

int32_t OrdinaryChipAddress(int32_t a)
{
    // Only the low 13 bits are used, so any argument lands inside the table.
    return kAddresses.to[static_cast<size_t>(a & (kOrdinaryImageSize - 1))];
}

int64_t ChipImageFileSize(const WayStreams& ways)
{
    int64_t d = 0;
    for (const std::vector<uint8_t>* s : ways)
        if (s)
            d = AlignBlock(d + static_cast<int64_t>(s->size()));
    return kChipHeaderSize + d + 1;
}

ChipImageResult BuildChipImage(const WayStreams& ways, const ChipImageInput& in)
{
    ChipImageResult r;
    if (in.TotalZhen < 0 || in.TotalZhen > kMaxChipFrames) {
        r.Error = QStringLiteral("动画总帧数为%1帧,超过芯片的上限%2帧,请减少动画帧数!")
                      .arg(in.TotalZhen)
                      .arg(kMaxChipFrames);
        return r;
    }
    // More streams than the controller's ways is also refused.
    if (in.Ways < 1 || in.Ways > kMaxWays || static_cast<int32_t>(ways.size()) > in.Ways) {
        r.Error = QStringLiteral("控制器路数必须在1到%1路之间!").arg(kMaxWays);
        return r;
    }
    for (size_t i = 0; i < in.Tables.size(); ++i)
        if (in.Tables[i].size() < kTimingTableSizes[i]) {
            r.Error = QStringLiteral("芯片时序表%1不完整!").arg(TimingTableName(static_cast<int>(i)));
            return r;
        }
    const int64_t size = ChipImageFileSize(ways);
    // The image length is stored as a 32-bit value.
    if (size > INT32_MAX) {
        r.Error = QStringLiteral("芯片容量超限,请减少动画帧数!");
        return r;
    }
    QByteArray& b = r.Image;
    b = QByteArray(static_cast<qsizetype>(size), '\0');
    // The trailing byte is excluded from the stored length.
    const int32_t imageLength = static_cast<int32_t>(size - 1);
    for (int k = 0; k < 4; ++k)
        b[k] = static_cast<char>((imageLength >> (8 * k)) & 0xFF);
    PutBig16(b, 4, in.TotalZhen);
    for (size_t k = 0; k < sizeof kFixedBytes; ++k)
        b[static_cast<qsizetype>(6 + k)] = static_cast<char>(kFixedBytes[k]);
    b[7] = static_cast<char>(in.Ways & 0xFF);
    // For example, speed index 2 gives rate code 6.
    b[9] = static_cast<char>(((in.SpeedIndex + 1) * 2) & 0xFF);
    int32_t at = kTimingOffset;
    for (size_t i = 0; i < in.Tables.size(); ++i) {
        std::copy_n(in.Tables[i].constData(), kTimingTableSizes[i], b.data() + at);
        at += kTimingTableSizes[i];
    }
    int64_t d = 0;
    for (size_t i = 0; i < ways.size(); ++i) {
        const std::vector<uint8_t>* s = ways[i];
        if (!s)
            continue;
        std::copy(s->begin(), s->end(), b.data() + kChipHeaderSize + d);
        const int32_t way = static_cast<int32_t>(i) + 1;
        // Way w's entry is at 16 + 2(w - 1). For example, with a 20-byte stream on way 1 and one
        // on way 2, their entries are 16 and 18; null ways keep 0.
        PutBig16(b, kBlockStartOffset - 2 + 2 * way, static_cast<int32_t>(d / kChipBlockAlign + kChipHeaderSize / kChipBlockAlign));
        d = AlignBlock(d + static_cast<int64_t>(s->size()));
    }
    return r;
}

QByteArray BuildOrdinaryChipImage(const WayStreams& ways)
{
    QByteArray b(kOrdinaryImageSize, '\0');
    for (size_t i = 0; i < ways.size() && i < static_cast<size_t>(kOrdinaryWays); ++i) {
        const std::vector<uint8_t>* s = ways[i];
        if (!s)
            continue;
        // Streams longer than 8192 bytes are cut off.
        const size_t n = std::min<size_t>(s->size(), kOrdinaryImageSize);
        for (size_t f = 0; f < n; ++f) {
            const int32_t a = OrdinaryChipAddress(static_cast<int32_t>(f));
            // Stream byte f is shifted to bit i, so a byte other than 0 or 1 also sets higher
            // bits.
            b[a] = static_cast<char>(static_cast<uint8_t>(b[a]) | static_cast<uint8_t>((*s)[f] << i));
        }
    }
    return b;
}

QByteArray ProgrammerConfig(uint8_t port, uint8_t chipCode)
{
    QByteArray b(3, '\0');
    b[0] = static_cast<char>(port);
    b[1] = static_cast<char>(chipCode);
    b[2] = 1;
    return b;
}

std::optional<TimingTables> LoadTimingTables(const QStringList& folders, QString* missing)
{
    TimingTables t;
    for (size_t i = 0; i < t.size(); ++i) {
        const QString name = TimingTableName(static_cast<int>(i));
        bool found = false;
        for (const QString& folder : folders) {
            // Empty folder names are skipped.
            if (folder.isEmpty())
                continue;
            QFile f(folder + QLatin1Char('/') + name);
            if (!f.exists())
                continue;
            if (f.open(QIODevice::ReadOnly))
                t[i] = f.read(kTimingTableSizes[i]);
            // The first folder holding the file decides: a short or unreadable file fails without
            // trying later folders.
            found = t[i].size() == kTimingTableSizes[i];
            break;
        }
        if (!found) {
            if (missing)
                *missing = name;
            return std::nullopt;
        }
    }
    return t;
}
