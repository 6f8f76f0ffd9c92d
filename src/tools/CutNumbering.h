#pragma once
// The numbers the cut numbering dialog's answer gives the cut elements: one
// number per element that gave at least one piece (all its pieces form one
// lamp). The elements are counted in selection order, or in its reverse;
// the k-th counted element gets haoStart + (k - 1) / HaoStep, the division
// truncating toward zero, so HaoStep elements share each number (a negative
// step counts down). Elements without pieces use no number.
#include <cstdint>
#include <optional>
#include <vector>

class CutNumbering {
public:
    struct Result {
        // Per element, in selection order: its number, or nothing for an
        // element without pieces (and for a number beyond 32 bits, which no
        // group takes).
        std::vector<std::optional<int32_t>> numbers;
        // How many elements were counted.
        int32_t counted = 0;
    };

    // HaoStep must not be 0 (the dialog refuses it); with 0 nothing is
    // counted.
    static Result Number(const std::vector<bool>& hasPieces, bool forward, int32_t haoStart, int32_t HaoStep);
};
