// lumiquad_clips: writes the templates and clips shipped in data/Template and
// data/Custom through the program's own writers. Run by hand after a change:
//   lumiquad_clips [data folder]   (default: the source tree's data/)
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <functional>

#include "clipeditor/ClipFile.h"
#include "clipeditor/TemplateFile.h"
#include "foundation/Cp936.h"

namespace {

// Channels are plain ints so Ramp and Hue arithmetic cannot wrap; they are narrowed to bytes only
// when written.
struct Rgb {
    int r, g, b;
};

// Any failed write sets this, and later files are still written; main reports it at the end and
// returns 1.
bool failed = false;

// A template of the given cells (cell 1 first) in <data>/Template/<folder>.
void PutTemplate(const QDir& data, const QString& folder, const QString& name, const std::vector<Rgb>& cells)
{
    TemplateRecord t;
    t.Name = Cp936::Encode(name);
    t.CellCount = static_cast<int32_t>(cells.size());
    // Cells run 1..CellCount; element 0 stays default.
    t.Cells.ReDim(0, t.CellCount);
    for (int32_t i = 1; i <= t.CellCount; ++i) {
        const Rgb& c = cells[static_cast<size_t>(i - 1)];
        // Besides the three bytes, each cell stores the packed value r + 256g + 65536b: {0, 64,
        // 255} gives 16384 + 16711680 = 16728064.
        t.Cells(i) = {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), c.r + 256 * c.g + 65536 * c.b};
    }
    const QString dir = data.filePath(QStringLiteral("Template/") + folder);
    // mkpath's result is not checked; a folder it could not make shows up as a failed Write.
    QDir().mkpath(dir);
    failed |= !TemplateFile::Write(dir + QLatin1Char('/') + name + QStringLiteral(".zlp"), t);
}

// A clip of lamps x frames, colour(lamp, frame), in <data>/Custom/<folder>;
// plane 0 holds the red plane as the editor keeps it.
void PutClip(const QDir& data, const QString& folder, const QString& name, int32_t lamps, int32_t frames,
             const std::function<Rgb(int32_t, int32_t)>& colour)
{
    DynArray<ClipPlane> planes;
    planes.ReDim(0, 3);
    for (int p = 0; p <= 3; ++p)
        planes(p).Levels.ReDim(0, lamps, 0, frames);
    for (int32_t f = 1; f <= frames; ++f)
        for (int32_t l = 1; l <= lamps; ++l) {
            const Rgb c = colour(l, f);
            // Planes 0 and 1 both hold red, 2 green, 3 blue.
            planes(0).Levels(l, f) = planes(1).Levels(l, f) = static_cast<uint8_t>(c.r);
            planes(2).Levels(l, f) = static_cast<uint8_t>(c.g);
            planes(3).Levels(l, f) = static_cast<uint8_t>(c.b);
        }
    const QString dir = data.filePath(QStringLiteral("Custom/") + folder);
    QDir().mkpath(dir);
    failed |= !ClipFile::Write(dir + QLatin1Char('/') + name + QStringLiteral(".zlc"), planes);
}

// A fully saturated hue 0..1 as bytes.
Rgb Hue(double h)
{
    // Only the hue's fractional part counts, scaled to 0..6: h = 1.25 behaves like 0.25, giving x
    // = 1.5.
    const double x = 6 * (h - std::floor(h));
    const auto ramp = [x](double centre) {
        double d = std::fabs(x - centre);
        // The distance wraps around 6. A channel is full within 1 of its centre and falls to 0 at
        // 2: x = 1.5 gives red d = 1.5, so 128, green 255 and blue 0.
        d = std::min(d, 6 - d);
        return static_cast<int>(std::lround(255 * std::clamp(2 - d, 0.0, 1.0)));
    };
    return {ramp(0), ramp(2), ramp(4)};
}

std::vector<Rgb> Ramp(Rgb to, int cells)
{
    std::vector<Rgb> v;
    for (int i = 1; i <= cells; ++i)
        v.push_back({to.r * i / cells, to.g * i / cells, to.b * i / cells});
    return v;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The first argument is read in the local 8-bit encoding; without one, the LQ_SOURCE_DATA_DIR
    // path is used.
    const QDir data(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(LQ_SOURCE_DATA_DIR));

    PutTemplate(data, QStringLiteral("渐变"), QStringLiteral("红色渐变"), Ramp({255, 0, 0}, 16));
    PutTemplate(data, QStringLiteral("渐变"), QStringLiteral("蓝色渐变"), Ramp({0, 64, 255}, 16));
    std::vector<Rgb> rainbow;
    for (int i = 0; i < 24; ++i)
        rainbow.push_back(Hue(i / 24.0));
    PutTemplate(data, QStringLiteral("彩虹"), QStringLiteral("彩虹"), rainbow);
    // A bright head (cell 1 is laid first) and a fading tail.
    std::vector<Rgb> comet;
    for (int i = 0; i < 12; ++i) {
        // v falls from 255 to 21 (255·1/12); only cell 1 has full blue, the rest have blue v/2.
        const int v = 255 * (12 - i) / 12;
        comet.push_back({v, v, i == 0 ? 255 : v / 2});
    }
    PutTemplate(data, QStringLiteral("彗星"), QStringLiteral("彗星拖尾"), comet);
    std::vector<Rgb> dash;
    // i % 6 < 3 gives three red cells then three green, twice.
    for (int i = 0; i < 12; ++i)
        dash.push_back(i % 6 < 3 ? Rgb{255, 0, 0} : Rgb{0, 255, 0});
    PutTemplate(data, QStringLiteral("虚线"), QStringLiteral("红绿虚线"), dash);

    constexpr int32_t kLamps = 20;
    PutClip(data, QStringLiteral("流水"), QStringLiteral("追逐"), kLamps, 40, [](int32_t l, int32_t f) {
        // Adding 5 keeps d in 0..4 when l < f: l = 1, f = 3 gives (−2 + 5) % 5 = 3, so black. The
        // bright lamp (d = 0) and its dim follower (d = 1) move with the frame.
        const int d = ((l - f) % 5 + 5) % 5;
        return d == 0 ? Rgb{255, 200, 0} : d == 1 ? Rgb{96, 64, 0} : Rgb{0, 0, 0};
    });
    PutClip(data, QStringLiteral("彩虹"), QStringLiteral("彩虹擦除"), kLamps, 40, [](int32_t l, int32_t f) {
        // By frame f, lamps 1..f are lit, each with a hue by its position; from frame 20 on, all
        // 20 are lit.
        return l <= f ? Hue((l - 1) / static_cast<double>(kLamps)) : Rgb{0, 0, 0};
    });
    PutClip(data, QStringLiteral("填充"), QStringLiteral("填满清空"), kLamps, 40, [](int32_t l, int32_t f) {
        // The lit count rises to 20 at frame 20, then falls: frame 30 gives 10 and frame 40 gives
        // 0.
        const int32_t lit = f <= kLamps ? f : 2 * kLamps - f;
        return l <= lit ? Rgb{0, 160, 255} : Rgb{0, 0, 0};
    });

    QTextStream(failed ? stderr : stdout) << (failed ? "could not write every file\n" : "templates and clips written\n");
    return failed ? 1 : 0;
}
