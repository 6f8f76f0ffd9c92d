#pragma once
// The records of one cut by the outline. Everything is in page units
// (millimetres, whole numbers). Lists here count from 0; a piece's point
// numbers and piece numbers held in a CrossPoint count from 1.
#include <cstdint>
#include <vector>

// A point of the outline's edge list or of a piece. In the edge list an
// edge joins a point to the next one unless the point closes its
// sub-contour (ContourEnd).
struct CutPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool ContourEnd = false;
};

// A point met while one segment of an element is examined, with the piece
// slot it fills (PieceNo from 1, PointNo from 1 within that piece).
struct CrossPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool Free = false;  // the sort's own mark
    int32_t PieceNo = 0;
    int32_t PointNo = 0;
};

// One piece of a cut element: its points in order and the element made
// for it (ID 0 while none).
struct CutPiece {
    std::vector<CutPoint> Points;
    int32_t ID = 0;
    bool Created = false;
};

// One selected element of a cut: its pieces, its line's look and its ID
// (0 for the outline itself, which is not cut).
struct CutElement {
    std::vector<CutPiece> Pieces;
    int32_t ElementLineWidth = 0;
    int32_t ElementLineColor = 0;
    int32_t ID = 0;
    bool HasPieces = false;
};
