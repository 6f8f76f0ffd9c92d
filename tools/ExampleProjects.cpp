// The example projects shipped in data/: two small signs drawn and filed
// through the main window and saved by the program's own writer.
#include <QDir>
#include <QTextStream>

#include "canvas/Canvas.h"
#include "core/MainData.h"
#include "core/zlGroupingClass.h"
#include "foundation/Cp936.h"
#include "ToolWindow.h"
#include "Tools.h"

namespace {

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kYellow = 0x00FFFF;
constexpr int32_t kBlue = 0xFF8000;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kPink = 0xFF40FF;

// One element: its look and its group and number.
void File(const ::Shape& s, int32_t color, int32_t zu, int32_t hao)
{
    s.Line().SetColor(color);
    s.Line().SetWidth(40);
    s.SetLineVisible(true);
    s.SetFilled(false);
    Grouping().Add(s.ID(), zu, hao);
}

void NameGroup(int32_t zu, const char* utf8, int32_t type)
{
    MainData().Groups(zu).Name = Cp936::Encode(QString::fromUtf8(utf8));
    Grouping().SetZuType(zu, type);
}

// A shop sign: a border, a row of chasing lamps, two stars and the word.
void DrawOpenSign(Canvas& c)
{
    const ::Shapes shapes = c.Page().Shapes();
    File(shapes.AddShape(2, 200, 250, 2800, 1750), kBlue, 1, 1);
    NameGroup(1, "边框", 0);
    for (int i = 0; i < 8; ++i) {
        const double x = 375 + i * 300;
        File(shapes.AddShape(3, x, 1400, x + 150, 1550), kYellow, 2, i + 1);
    }
    NameGroup(2, "流水灯", 1);
    File(shapes.AddShape(12, 380, 420, 780, 820), kRed, 3, 1);
    File(shapes.AddShape(12, 2220, 420, 2620, 820), kRed, 3, 2);
    NameGroup(3, "星星", 0);
    // The word, one tube per letter.
    const double top = 500, bottom = 1100;
    // O
    File(shapes.AddShape(3, 900, top, 1150, bottom), kPink, 4, 1);
    // P
    {
        const double xs[] = {1250, 1250, 1450, 1500, 1450, 1250};
        const double ys[] = {bottom, top, top, 650, 800, 800};
        File(shapes.AddFreeform(2, xs, ys, false), kPink, 4, 2);
    }
    // E
    {
        const double xs[] = {1800, 1600, 1600, 1780, 1600, 1600, 1800};
        const double ys[] = {top, top, 800, 800, 800, bottom, bottom};
        File(shapes.AddFreeform(2, xs, ys, false), kPink, 4, 3);
    }
    // N
    {
        const double xs[] = {1900, 1900, 2100, 2100};
        const double ys[] = {bottom, top, bottom, top};
        File(shapes.AddFreeform(2, xs, ys, false), kPink, 4, 4);
    }
    NameGroup(4, "OPEN", 0);
}

// Arrows lit one after the other inside an oval frame.
void DrawArrowSign(Canvas& c)
{
    const ::Shapes shapes = c.Page().Shapes();
    File(shapes.AddShape(3, 250, 350, 2750, 1650), kBlue, 1, 1);
    NameGroup(1, "外框", 0);
    for (int i = 0; i < 5; ++i) {
        const double x = 650 + i * 360;
        File(shapes.AddShape(66, x, 800, x + 300, 1200), kGreen, 2, i + 1);
    }
    NameGroup(2, "箭头", 1);
}

} // namespace

int WriteExampleProjects(const QString& out)
{
    struct Example {
        QString folder, file;
        void (*draw)(Canvas&);
    };
    const Example examples[] = {
        {QStringLiteral("工程范例"), QStringLiteral("OPEN招牌.ZLQ"), DrawOpenSign},
        {QStringLiteral("工程实例"), QStringLiteral("箭头流水.ZLQ"), DrawArrowSign},
    };
    QTextStream err(stderr);
    for (const Example& e : examples) {
        ToolWindow t;
        e.draw(t.w->DesignCanvas());
        const QString folder = out + QLatin1Char('/') + e.folder;
        const QString path = folder + QLatin1Char('/') + e.file;
        if (!QDir().mkpath(folder) || !t.SaveTo(path)) {
            err << "could not write " << path << '\n';
            return 1;
        }
        QTextStream(stdout) << "wrote " << path << '\n';
    }
    return 0;
}
