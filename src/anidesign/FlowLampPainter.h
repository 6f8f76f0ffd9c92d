#pragma once
// Paints lamps of one colour into a picture: a filled ellipse in each lamp's
// box with a 1-pixel outline of the same colour, without anti-aliasing, the
// box's right and bottom edge outside it. A pixel belongs to the lamp when
// its centre lies inside the ellipse that fills the box.
//
// The pixels of an ellipse depend only on the box's size, and a zoom gives
// boxes of at most three sizes per side (the corners are rounded one by
// one), so each size's rows are worked out once and kept; painting a lamp
// then writes its rows straight into the picture and allocates nothing.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

class FlowLampPainter {
public:
    // Starts painting into target in a colour (red in the low byte). The
    // target must outlive the painting; lamps outside it are clipped.
    void Begin(QImage& target, int32_t color);
    void Lamp(const QRect& box);
    void End();

private:
    struct Stamp {
        int w = 0;
        int h = 0;
        std::vector<int> from;  // per row: first pixel and one past the last
        std::vector<int> to;
    };
    const Stamp& StampOf(int w, int h);
    void Span(int y, int x0, int x1);

    static constexpr size_t kMaxStamps = 32;
    std::vector<Stamp> stamps_;
    QImage* target_ = nullptr;
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    bool direct_ = false;
    uint32_t argb_ = 0;
    int32_t color_ = 0;
};
