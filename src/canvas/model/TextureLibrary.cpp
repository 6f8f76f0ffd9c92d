/*
 * Builds each texture tile in code on every request. Fixed-seed xorshift noise and closed-form
 * sine patterns give identical pixels on every call. Entries pairs each name with its generator in
 * a fixed order, and Count, Name and Texture all index that order, returning a null value outside
 * [0, Count).
 */
#include "canvas/model/TextureLibrary.h"

#include <QPainter>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// A small fixed generator, so that a texture is the same on every machine.
class Noise {
public:
    // Xorshift of a zero state stays zero forever, so a zero seed becomes 1.
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1u) {}
    uint32_t Next()
    {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    // Returns 0 .. n-1 by remainder, so n must be above 0.
    int Range(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint32_t s_;
};

constexpr int N = TextureLibrary::kTileSize;

// Interpolates each channel linearly and drops alpha. With t = 0.5 between (120, 75, 40) and (185,
// 135, 85), the result is about (153, 105, 63).
QColor Mix(QColor a, QColor b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Draws four rows of bricks 16 pixels high and 32 wide, leaving a 1-pixel mortar gap on each side.
// Odd rows shift by 16, and col -1 fills the strip that the shift leaves at the left. Colours come
// from a fixed seed drawn in a fixed order.
QImage Brick()
{
    QImage img(N, N, QImage::Format_RGB32);
    img.fill(QColor(200, 195, 185));
    QPainter p(&img);
    Noise n(7);
    const int h = N / 4;
    for (int row = 0; row < 4; ++row) {
        const int shift = (row % 2) * (N / 4);
        for (int col = -1; col < 2; ++col) {
            const QRect r(col * (N / 2) + shift + 1, row * h + 1, N / 2 - 2, h - 2);
            p.fillRect(r, QColor(150 + n.Range(40), 60 + n.Range(20), 45 + n.Range(15)));
        }
    }
    return img;
}

QImage Wood()
{
    QImage img(N, N, QImage::Format_RGB32);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // The inner sine bends the bands by up to 6 pixels along y, and the outer one makes 4
            // bands across the tile. Both repeat every N pixels, so tiles join without seams.
            const double d = std::sin((x + 6.0 * std::sin(y * 2.0 * M_PI / N)) * 2.0 * M_PI * 4.0 / N);
            img.setPixel(x, y, Mix(QColor(120, 75, 40), QColor(185, 135, 85), 0.5 + 0.5 * d).rgb());
        }
    return img;
}

QImage Marble()
{
    QImage img(N, N, QImage::Format_RGB32);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double t = 2.0 * M_PI / N;
            const double v = std::sin((x + y) * t * 2.0 + 3.0 * std::sin(x * t) * std::cos(y * t * 2.0));
            // Raising |v| to the 6th keeps most pixels near the light colour and narrows the dark
            // veins to where |v| nears 1.
            img.setPixel(x, y, Mix(QColor(235, 235, 240), QColor(120, 125, 140), std::pow(std::abs(v), 6.0)).rgb());
        }
    return img;
}

QImage Sand()
{
    QImage img(N, N, QImage::Format_RGB32);
    Noise n(11);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // One draw is made per pixel in row order. k in 0..49 raises red and green by up to 24
            // and blue by up to 16.
            const int k = n.Range(50);
            img.setPixel(x, y, qRgb(200 + k / 2, 180 + k / 2, 130 + k / 3));
        }
    return img;
}

QImage Weave()
{
    QImage img(N, N, QImage::Format_RGB32);
    img.fill(QColor(60, 70, 110));
    QPainter p(&img);
    const int s = N / 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool across = (x + y) % 2 == 0;
            const QRect r(x * s + 1, y * s + 1, s - 2, s - 2);
            p.fillRect(r, across ? QColor(150, 160, 200) : QColor(100, 110, 160));
        }
    return img;
}

QImage Ripple()
{
    QImage img(N, N, QImage::Format_RGB32);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double dx = x - N / 2.0, dy = y - N / 2.0;
            // Rings around the tile centre repeat every N/4 = 16 pixels of radius.
            const double v = std::cos(std::hypot(dx, dy) * 2.0 * M_PI / (N / 4.0));
            img.setPixel(x, y, Mix(QColor(30, 90, 150), QColor(140, 200, 240), 0.5 + 0.5 * v).rgb());
        }
    return img;
}

QImage Checker()
{
    QImage img(N, N, QImage::Format_RGB32);
    const int s = N / 4;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            img.setPixel(x, y, ((x / s + y / s) % 2) ? qRgb(40, 40, 40) : qRgb(230, 230, 230));
    return img;
}

QImage Dots()
{
    QImage img(N, N, QImage::Format_RGB32);
    img.fill(QColor(250, 240, 200));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 80, 60));
    const int s = N / 4;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            p.drawEllipse(QPointF(x * s + s / 2.0, y * s + s / 2.0), s / 4.0, s / 4.0);
    return img;
}

struct Entry {
    const char16_t* name;
    QImage (*make)();
};

// The array order is the index that Name and Texture use, and Texture calls make() anew each time.
const std::array<Entry, 8>& Entries()
{
    static const std::array<Entry, 8> e = {{
        {u"砖墙", Brick},
        {u"木纹", Wood},
        {u"大理石", Marble},
        {u"沙粒", Sand},
        {u"编织", Weave},
        {u"水波", Ripple},
        {u"方格", Checker},
        {u"圆点", Dots},
    }};
    return e;
}

}  // namespace

int TextureLibrary::Count() { return static_cast<int>(Entries().size()); }

QString TextureLibrary::Name(int index)
{
    if (index < 0 || index >= Count())
        return {};
    return QString::fromUtf16(Entries()[static_cast<size_t>(index)].name);
}

QImage TextureLibrary::Texture(int index)
{
    if (index < 0 || index >= Count())
        return {};
    return Entries()[static_cast<size_t>(index)].make();
}
