#pragma once
// Metafiles made record by record, for what the program's own EMF writer
// never writes: a WMF whose drawing is only text (no placeable header, no
// window, so its size is the box of its drawing), and EMF files with records
// put in by hand (an EMF+ header comment, text). Used by the picture
// readers' tests and the fuzz seeds.
#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "canvas/formats/EmfWriter.h"

namespace MetafileSamples {

// Little-endian 16-bit words.
inline QByteArray Words(std::initializer_list<int> words)
{
    QByteArray b;
    for (int w : words) {
        b.append(static_cast<char>(w & 0xFF));
        b.append(static_cast<char>((w >> 8) & 0xFF));
    }
    return b;
}

inline QByteArray Dword(uint32_t v)
{
    return Words({static_cast<int>(v & 0xFFFF), static_cast<int>(v >> 16)});
}

// A WMF without a placeable header or a window: a font 240 units high
// (negative: the height of its characters), transparent text, and
// "LUMIQUAD" written twice, by a text-out record at (0, 0) and an extended
// text-out record at (0, 300), each from its top left corner.
inline QByteArray WmfTextOnly()
{
    QByteArray records;
    uint32_t largest = 0;
    auto add = [&](uint16_t function, const QByteArray& params) {
        const uint32_t words = 3 + static_cast<uint32_t>(params.size() / 2);
        largest = std::max(largest, words);
        records += Dword(words) + Words({function}) + params;
    };
    const QByteArray text("LUMIQUAD");
    // CreateFontIndirect: height, width, escapement, orientation, weight,
    // then italic, underline, strike-out, character set, precisions,
    // quality, pitch, and the face.
    add(0x02FB, Words({-240, 0, 0, 0, 400, 0, 0, 0, 0}) + QByteArray("Arial").leftJustified(32, '\0'));
    add(0x012D, Words({0}));                                  // SelectObject
    add(0x0102, Words({1}));                                  // SetBkMode: transparent
    add(0x0521, Words({8}) + text + Words({0, 0}));           // TextOut: count, text, y, x
    add(0x0A32, Words({300, 0, 8, 0}) + text);                // ExtTextOut: y, x, count, options, text
    add(0x0000, {});
    const uint32_t fileWords = 9 + static_cast<uint32_t>(records.size() / 2);
    return Words({1, 9, 0x0300}) + Dword(fileWords) + Words({1}) + Dword(largest) + Words({0}) + records;
}

// An EMF record of this type around its body.
inline QByteArray EmfRecord(uint32_t type, const QByteArray& body)
{
    return Dword(type) + Dword(static_cast<uint32_t>(8 + body.size())) + body;
}

// An EMF of 300 x 150 device units (30 mm by 15 mm) with these records put
// before its end record.
inline QByteArray EmfWith(const std::vector<QByteArray>& records)
{
    EmfWriter w(QRect(0, 0, 300, 150), QRect(0, 0, 3000, 1500), QSize(1000, 1000), QSize(100, 100),
                QStringLiteral("test"));
    QByteArray emf = w.Finish();
    // The end record is the last one; the header counts bytes and records.
    const qsizetype eof = emf.size() - 20;
    QByteArray all;
    for (const QByteArray& r : records)
        all += r;
    emf.insert(eof, all);
    const uint32_t count = static_cast<uint8_t>(emf[52]) | (static_cast<uint8_t>(emf[53]) << 8);
    emf.replace(48, 4, Dword(static_cast<uint32_t>(emf.size())));
    emf.replace(52, 4, Dword(count + static_cast<uint32_t>(records.size())));
    return emf;
}

// The EMF comment that holds an EMF+ header record with these flags; flag 1
// says the file is dual: its EMF records draw the picture as well.
inline QByteArray EmfPlusHeader(uint16_t flags)
{
    return EmfRecord(70, Dword(32) + Dword(0x2B464D45) + Words({0x4001, flags}) + Dword(28) + Dword(16)
                             + Dword(0xDBC01002) + Dword(0) + Dword(96) + Dword(96));
}

}  // namespace MetafileSamples
