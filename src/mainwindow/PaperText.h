#pragma once
// The texts of the page set-up boxes and how typed sizes are read back: page
// sides in metres (page units are millimetres), grid spacings in
// centimetres. No widgets.
#include <QString>

class PaperText {
public:
    // The largest page side, metres.
    static constexpr double kMaxPageMetres = 60.0;

    // A page side in millimetres shown in metres, rounded to two decimals
    // (an exact half to the even hundredth), followed by "米":
    // 12500 -> "12.5米", 1234 -> "1.23米", 1000 -> "1米".
    static QString MetresText(double mm);
    // A grid spacing in millimetres shown in centimetres, followed by
    // "厘米": 20 -> "2厘米", 25 -> "2.5厘米".
    static QString CentimetresText(double mm);

    // What leaving a page-side box does with its text: the number at the
    // start of the text in metres; not above 0 becomes 1 and the box "1米",
    // above 60 becomes 60 and the box "60米"; a value in range leaves the
    // box as typed.
    struct PageSide {
        double metres = 0.0;
        double mm = 0.0;
        bool boxChanged = false;  // the box takes boxText
        QString boxText;
    };
    static PageSide ReadPageSide(const QString& typed);
    // The number at the start of a grid box's text in centimetres, and the
    // same in millimetres.
    static double GridCentimetres(const QString& typed);
    static double CentimetresToMm(double cm) { return cm * 10.0; }
};
