// Seeds for the fuzz targets: an empty project saved by the main window
// (fuzz_project_file) and a small play-data record (fuzz_play_data), which
// the program cannot save by itself yet.
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <algorithm>

#include "player/PlayData.h"
#include "ToolWindow.h"
#include "Tools.h"

namespace {

PlayPixel Pixel(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b)
{
    PlayPixel p;
    p.X = x;
    p.Y = y;
    p.R = r;
    p.G = g;
    p.B = b;
    p.Level = static_cast<float>(std::max({r, g, b})) / 255.0f;
    return p;
}

// One element of two pixels lit in three frames of a 4 x 3 picture.
PlayDataRecord TinyShow()
{
    PlayDataRecord d;
    d.Magic = PlayDataRecord::kMagic;
    d.Width = 4;
    d.Height = 3;
    d.TotalZhen = 3;
    d.ElementCount = 1;
    d.Zoom = 100;
    d.Elements.ReDim(0, 1);
    PlayElement& e = d.Elements(1);
    e.ID = 7;
    e.Zu = 2;
    e.Hao = 1;
    e.Colors.ReDim(0, 3);
    e.Colors(1) = PlayFrameColor::FromColor(0x00FF8040);
    e.Colors(2) = PlayFrameColor::FromColor(0x80);
    e.Colors(3) = PlayFrameColor::FromColor(0);
    e.Pixels.ReDim(0, 2);
    e.Pixels(1) = Pixel(1, 1, 200, 100, 50);
    e.Pixels(2) = Pixel(2, 3, 0, 0, 255);
    d.IndexElementId(7, 1);
    d.LayerBlend = -1;
    d.SpeedIndex = 1;
    d.ZuCount = 120;
    d.HaoCount = 500;
    return d;
}

} // namespace

int WriteFuzzSeeds(const QString& out)
{
    QTextStream err(stderr);
    const QString projects = out + QStringLiteral("/project");
    const QString play = out + QStringLiteral("/play");
    if (!QDir().mkpath(projects) || !QDir().mkpath(play)) {
        err << "could not make the folders in " << out << '\n';
        return 1;
    }
    {
        ToolWindow t;
        const QString path = projects + QStringLiteral("/empty.zlq");
        if (!t.SaveTo(path)) {
            err << "could not write " << path << '\n';
            return 1;
        }
        QTextStream(stdout) << "wrote " << path << '\n';
    }
    const QString path = play + QStringLiteral("/tiny.dat");
    QFile f(path);
    const QByteArray bytes = EncodePlayData(TinyShow());
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        err << "could not write " << path << '\n';
        return 1;
    }
    QTextStream(stdout) << "wrote " << path << '\n';
    return 0;
}
