#pragma once
// The style records of a shape: its line, fill, lens and text. Colours are
// program colours (red in the low byte); lengths are millimetres.
#include <QImage>

#include "canvas/model/StoredPicture.h"
#include <QString>
#include <cstdint>

struct LineStyle {
    int32_t color = 255;     // red
    double width = 0.0;      // 0: the thinnest line the device draws
    int32_t dashStyle = 0;
    int32_t beginArrow = 0;
    int32_t endArrow = 0;
    bool operator==(const LineStyle&) const = default;
};

struct FillStyle {
    int32_t color = 0xFFFFFF;
    int32_t backColor = 0xFFFFFF;
    int32_t fillType = 0;    // ShapeTypes::kFillSolid ...
    double fillAngle = 0.0;  // degrees, for gradients
    int32_t pattern = 0;
    StoredPicture picture;   // texture and picture fills
    bool operator==(const FillStyle& o) const
    {
        return color == o.color && backColor == o.backColor && fillType == o.fillType
            && fillAngle == o.fillAngle && pattern == o.pattern && picture == o.picture;
    }
};

struct LensStyle {
    int32_t lensType = 0;
    int32_t lensAmount = 0;
    bool operator==(const LensStyle&) const = default;
};

struct TextStyle {
    QString value;
    QString fontName;
    double size = 12.0;      // points on the sign (see CanvasUnits::kMmPerPoint)
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};
