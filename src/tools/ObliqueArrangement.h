#pragma once
// The oblique arrangement types: tubes at 45 degrees, each laid on the
// diagonal of a square inside the border box. A rising tube runs from the
// square's lower left to its upper right corner, a falling one from the
// upper left to the lower right. The offset u of a tube is how far its line
// lies from the corner its set starts from, as the sum of the horizontal and
// the vertical distance; the tubes of a set divide W + H into PerRow + 1
// about equal parts (TubeStep).
//
// A tube is a vertical segment as long as the square's diagonal, centred on
// the square, turned by 45 (falling) or 135 degrees (rising) about its
// centre. On a border higher than wide the falling sets of types 3 and 5
// are made as rising tubes in the border box turned about its centre, and
// the set is then turned by 270 degrees about the centre of the tubes'
// bounds, as grouping them and turning the group does on the canvas.
#include <cstdint>
#include <vector>

#include "tools/TubeArrangement.h"

// A square by its corner with the smallest coordinates and its side.
struct DiagonalSquare {
    int32_t X0 = 0;
    int32_t Y0 = 0;
    int32_t S = 0;
};

// A box of whole page units: left, top, right, bottom, width and height.
struct TubeBox {
    int32_t L = 0, T = 0, R = 0, B = 0, W = 0, H = 0;
};

class ObliqueArrangement {
public:
    static constexpr double kFalling = 45.0;
    static constexpr double kRising = 135.0;
    // The turn that brings the rising tubes of the turned box back as
    // falling tubes in a higher than wide border.
    static constexpr double kTurnBack = 270.0;

    // The tube on the square's diagonal: X1 = X2 = round(X0 + s / 2),
    // Y1 = round(Y0 - (G - s) / 2), Y2 = round(Y0 + (s + G) / 2) with G the
    // rounded diagonal; the rotation of the kind.
    static void LayOnSquare(TubeSpec& tube, const DiagonalSquare& sq, bool rising);
    // The square of a rising tube with offset u from the box's top left.
    static DiagonalSquare RisingSquare(const TubeBox& box, int32_t u);
    // The square of a falling tube with offset u from the bottom left of a
    // box at least as wide as high.
    static DiagonalSquare FallingSquare(const TubeBox& box, int32_t u);
    // The border box turned by a quarter about its centre (width and height
    // exchanged).
    static TubeBox TurnedBox(const ArrangementInput& in);
    // Turns a set of tubes about the centre of their bounds, as a group
    // turned on the canvas and broken up again.
    static void TurnSet(std::vector<TubeSpec>& tubes, double degrees);

    static std::vector<TubeSpec> ArrangeLeftOblique(const ArrangementInput& in, const std::vector<int32_t>& ZuList);
    static std::vector<TubeSpec> ArrangeRightOblique(const ArrangementInput& in, const std::vector<int32_t>& ZuList);
    static std::vector<TubeSpec> ArrangeCrossed(const ArrangementInput& in, const std::vector<int32_t>& ZuList);
    static std::vector<TubeSpec> ArrangeDiamond(const ArrangementInput& in, const std::vector<int32_t>& ZuList);
};
