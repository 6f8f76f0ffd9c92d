#pragma once
// Area-averaging resampling of the play picture into the small preview
// picture: every preview pixel is the mean of the picture area it covers,
// each picture pixel weighted by the part of it that lies inside, rounded
// half to even per colour byte. A scale of 1 : 1 copies exactly.
//
// The pictures the capture resamples are black except in one region (the
// element painted alone), so only the preview pixels that region touches are
// computed.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

class PreviewScaler {
public:
    PreviewScaler() = default;
    // A scaler from a picture of srcWidth x srcHeight to one of dstWidth x
    // dstHeight (all sides at least 1; otherwise Scale gives nothing).
    PreviewScaler(int32_t srcWidth, int32_t srcHeight, int32_t dstWidth, int32_t dstHeight);

    // `part` (Format_RGB32) holds the pixels `region` (0-based, top-down) of
    // a picture that is black everywhere else. Returns the preview pixels it
    // touches (0-based, top-down) and their resampled colours in `out`
    // (Format_RGB32 of that size); an empty rectangle when it touches none.
    QRect Scale(const QImage& part, const QRect& region, QImage& out) const;

private:
    struct Share {
        int32_t dst;     // preview column (row)
        int64_t weight;  // overlap in 1/dst-size of a picture pixel
    };
    // For every picture column (row), the preview columns (rows) it covers.
    struct Axis {
        std::vector<int32_t> first;  // index into shares, one more than the side
        std::vector<Share> shares;
        void Build(int32_t src, int32_t dst);
    };

    int32_t srcW_ = 0, srcH_ = 0, dstW_ = 0, dstH_ = 0;
    Axis cols_, rows_;
    mutable std::vector<int64_t> rowSum_;
    mutable std::vector<int64_t> sum_;
};
