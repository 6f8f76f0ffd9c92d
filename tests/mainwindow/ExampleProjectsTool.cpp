// Tools run by hand (disabled tests):
// - ExampleProjects.DISABLED_Write writes the shipped example projects with
//   the program's own writer, into LQ_EXAMPLES_OUT (default: the source
//   tree's data folder):
//     test_mainwindow --gtest_also_run_disabled_tests --gtest_filter='ExampleProjects.*'
// - MainWindowPicture.DISABLED_Grab saves a picture of the main window with
//   the first example open to LQ_GRAB_PNG (default /tmp/lumiquad-main.png).
#include <gtest/gtest.h>

#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include "canvas/Canvas.h"
#include "canvas/view/CanvasView.h"
#include "foundation/Cp936.h"
#include "core/MainData.h"
#include "foundation/ScriptedPrompts.h"
#include "core/SharedHelpers.h"
#include "core/zlFilesClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/widgets/frmMain.h"
#include "MainWindowTestSession.h"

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

class ToolWindow {
public:
    ToolWindow()
    {
        BeginWindowSession();
        w = std::make_unique<frmMain>();
        w->resize(1280, 800);
        w->show();
        Settle();
    }
    ~ToolWindow()
    {
        w.reset();
        EndWindowSession();
    }
    void SaveTo(const QString& path)
    {
        Prompts::FileAnswer a;
        a.accepted = true;
        a.files << path;
        a.filterIndex = 1;
        prompts->fileAnswers.push_back(a);
        ASSERT_TRUE(w->SaveFiles(true));
    }
    ScriptedPromptsGuard prompts;
    std::unique_ptr<frmMain> w;
};

QString OutFolder()
{
    const QByteArray env = qgetenv("LQ_EXAMPLES_OUT");
    return env.isEmpty() ? QStringLiteral(LQ_SOURCE_DATA_DIR) : QString::fromLocal8Bit(env);
}

} // namespace

TEST(ExampleProjects, DISABLED_Write)
{
    const QString out = OutFolder();
    {
        ToolWindow t;
        DrawOpenSign(t.w->DesignCanvas());
        QDir().mkpath(out + QStringLiteral("/工程范例"));
        t.SaveTo(out + QStringLiteral("/工程范例/OPEN招牌.ZLQ"));
    }
    {
        ToolWindow t;
        DrawArrowSign(t.w->DesignCanvas());
        QDir().mkpath(out + QStringLiteral("/工程实例"));
        t.SaveTo(out + QStringLiteral("/工程实例/箭头流水.ZLQ"));
    }
}

TEST(MainWindowPicture, DISABLED_Grab)
{
    qputenv("LUMIQUAD_DATA_DIR", QByteArrayLiteral(LQ_SOURCE_DATA_DIR));
    ToolWindow t;
    const QByteArray env = qgetenv("LQ_GRAB_PNG");
    const QString png = env.isEmpty() ? QStringLiteral("/tmp/lumiquad-main.png") : QString::fromLocal8Bit(env);
    t.w->OpenFiles(QStringLiteral(LQ_SOURCE_DATA_DIR) + QStringLiteral("/工程范例/OPEN招牌.ZLQ"), QString());
    Settle();
    QTest::qWait(50);
    ASSERT_TRUE(t.w->grab().save(png));
    if (QMenu* file = t.w->Menu(QStringLiteral("mnuFile"))) {
        file->popup(QPoint(0, 0));
        Settle();
        QString menuPng = png;
        menuPng.replace(QStringLiteral(".png"), QStringLiteral("-menu.png"));
        file->grab().save(menuPng);
        file->hide();
    }
    qunsetenv("LUMIQUAD_DATA_DIR");
}
