#pragma once
// Windows metafiles: enhanced (EMF) and the older WMF, with or without the
// placeable header. Recognises them, checks them whole (the library
// libuemf checks every EMF record's sizes, the WMF header and every WMF
// record against the end of the file; a file that ends before its
// end-of-file record is truncated), gives their size, and plays them into
// a picture (MetafilePlayer).
//
// Size in hundredths of a millimetre: an EMF's frame; a placeable WMF's
// bounding box in its units per inch; a WMF without that header has none,
// and its window extent is taken as twips (1440 to the inch), or without a
// window the box of what it draws (a text's box estimated from its font).
//
// An EMF whose drawing is in EMF+ records alone (no dual flag, or the flag
// but no EMF record that draws) is refused: this player draws EMF records.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>

class MetafileReader {
public:
    enum class Kind { None, Emf, Wmf };
    struct Info {
        Kind kind = Kind::None;
        int32_t widthHimetric = 0;
        int32_t heightHimetric = 0;
        uint32_t records = 0;   // records up to and with the end-of-file record
    };

    // The kind the first bytes announce (not yet checked).
    static Kind Detect(const QByteArray& bytes);
    // Checks the whole file; false with a reason for a damaged or
    // truncated one.
    static bool Probe(const QByteArray& bytes, Info& info, QString* why = nullptr);
    // Plays the file into a transparent picture of that size. A null image
    // when the file does not pass Probe or its drawing is over the player's
    // work budget.
    static QImage Render(const QByteArray& bytes, QSize size);
};
