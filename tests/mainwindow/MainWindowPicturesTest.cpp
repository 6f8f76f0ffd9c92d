// The main window's picture commands, offscreen, with scripted prompts:
// each kind of picture element starts a new group of its type at the size
// of its kind, damaged files and a full group list add nothing, picture fill
// and the page fitted to an element.
#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "canvas/Canvas.h"
#include "canvas/model/CanvasUnits.h"
#include "canvas/formats/EmfWriter.h"
#include "canvas/model/Picture.h"
#include "canvas/formats/PictureLoader.h"
#include "core/MainCanvasObjects.h"
#include "foundation/ScriptedPrompts.h"
#include "core/SharedHelpers.h"
#include "core/zlDrawClass.h"
#include "core/zlGroupingClass.h"
#include "mainwindow/widgets/frmMain.h"
#include "MainWindowFixture.h"

namespace {

QByteArray Encode(int w, int h, const char* format)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(0, 128, 255));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(img.save(&buf, format));
    return bytes;
}

QByteArray DataFile(const char* name)
{
    QFile f(QStringLiteral(LQ_TEST_DATA_DIR "/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// A metafile whose frame is 30 mm by 15 mm.
QByteArray Emf()
{
    EmfWriter w(QRect(0, 0, 300, 150), QRect(0, 0, 3000, 1500), QSize(1000, 1000), QSize(100, 100),
                QStringLiteral("test"));
    w.SelectObject(w.CreateSolidBrush(0x0000FF));
    const QPoint pts[] = {{0, 0}, {300, 0}, {300, 150}, {0, 150}};
    w.Polygon(pts);
    return w.Finish();
}

Prompts::FileAnswer ChosenPicture(const QString& path)
{
    Prompts::FileAnswer a;
    a.accepted = true;
    a.files << path;
    return a;
}

class MainWindowPicturesTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Only looks: the elements the canvas reported new, in order.
        QObject::connect(&canvas(), &Canvas::ShapeCreated, &canvas(), [this](int32_t id) { created.push_back(id); });
    }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    void Insert(const char* command, const QString& path)
    {
        prompts->fileAnswers.push_back(ChosenPicture(path));
        w->Action(QString::fromLatin1(command))->trigger();
        Settle();
    }
    // Size of an element in twips (coordinate mode 3).
    QSizeF TwipSize(int32_t id)
    {
        const int32_t mode = canvas().CoordMode();
        canvas().SetCoordMode(3);
        const Shape s = canvas().Page().Shapes().ItemByID(id);
        const QSizeF size(s.Width(), s.Height());
        canvas().SetCoordMode(mode);
        return size;
    }

    std::vector<int32_t> created;
};

}  // namespace

TEST_F(MainWindowPicturesTest, EachKindStartsAGroupOfItsTypeAtTheSizeOfItsKind)
{
    struct Case {
        const char* command;
        const char* file;
        QByteArray bytes;
        int32_t type;
        int32_t width, height;  // twips: the picture's hundredths of a millimetre, halved but for type 7
    };
    const int32_t bmpW = Picture::HimetricOfPixels(40), bmpH = Picture::HimetricOfPixels(20);
    const int32_t jpgW = Picture::HimetricOfPixels(33), jpgH = Picture::HimetricOfPixels(15);
    const int32_t gifW = Picture::HimetricOfPixels(8), gifH = Picture::HimetricOfPixels(4);
    const std::vector<Case> cases = {
        {"mnuInsertPicture", "a.bmp", Encode(40, 20, "BMP"), 0, bmpW / 2, bmpH / 2},
        {"mnuInsertTranPicture", "b.JPG", Encode(33, 15, "JPG"), 5, jpgW / 2, jpgH / 2},
        {"mnuInsertMaskPicture", "c.gif", DataFile("picture.gif"), 6, gifW / 2, gifH / 2},
        // Two inches by one from the placeable header: 5080 x 2540, full size.
        {"mnuInsBackPic", "d.wmf", DataFile("picture.wmf"), 7, 5080, 2540},
        // The frame of 30 mm x 15 mm, halved.
        {"mnuInsMengBanPic", "e.emf", Emf(), 9, 1500, 750},
    };
    // Group 1 is taken by a drawn element; the pictures go into 2, 3, ...
    const Shape drawn = canvas().Page().Shapes().AddShape(1, 0, 0, 10, 10);
    Grouping().ReNameZuHao(drawn.ID(), 1, 1);
    Grouping().ReMakNameTab(canvas().Page().Shapes());
    created.clear();
    Draw().hLine = true;
    int32_t zu = 2;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.command);
        Insert(k.command, Write(QString::fromLatin1(k.file), k.bytes));
        ASSERT_EQ(created.size(), 1u);
        const int32_t id = created.front();
        created.clear();
        // The window itself filed the element as lamp 1 of a new group.
        EXPECT_EQ(Grouping().GetZuForID(id), zu);
        EXPECT_EQ(Grouping().GetHaoForID(id), 1);
        EXPECT_EQ(Grouping().ZuType(zu), k.type);
        const QSizeF size = TwipSize(id);
        EXPECT_NEAR(size.width(), k.width, 1e-6);
        EXPECT_NEAR(size.height(), k.height, 1e-6);
        const Shape s = canvas().Page().Shapes().ItemByID(id);
        EXPECT_NEAR(s.X1(), 0.0, 1e-9);
        EXPECT_NEAR(s.Y1(), 0.0, 1e-9);
        // The next empty group is the default one; the outline switch and
        // the coordinate mode are as before.
        EXPECT_EQ(Grouping().Defzu, zu + 1);
        EXPECT_EQ(Grouping().DefHao, 1);
        EXPECT_TRUE(Draw().hLine);
        EXPECT_EQ(canvas().CoordMode(), 0);
        EXPECT_TRUE(canvas().Redraw());
        ++zu;
    }
    EXPECT_TRUE(prompts->Messages().isEmpty());
    // The dialog: title, filter (its spelling kept), first entry.
    const Prompts::FileRequest& r = prompts->calls.front().file;
    EXPECT_EQ(r.title, QStringLiteral("插入图片"));
    EXPECT_EQ(r.filterIndex, 0);
    ASSERT_EQ(r.filters.size(), 5);
    EXPECT_TRUE(r.filters[3].startsWith(QStringLiteral("Windwos 图元文件(WMF,EMF)")));
    EXPECT_TRUE(r.filters[3].contains(QStringLiteral("*.wmf *.emf")));
}

TEST_F(MainWindowPicturesTest, DamagedFileFullGroupsAndCancelAddNothing)
{
    Draw().hLine = true;
    // A damaged picture: its message, nothing added, no group typed.
    Insert("mnuInsertTranPicture", Write(QStringLiteral("bad.bmp"), Encode(40, 20, "BMP").left(100)));
    ASSERT_EQ(prompts->Messages().size(), 1);
    EXPECT_TRUE(prompts->Messages().front().contains(PictureLoader::Message(PictureLoader::Error::Truncated)));
    EXPECT_EQ(canvas().Page().Shapes().Count(), 0);
    EXPECT_EQ(Grouping().ZuType(1), 0);
    EXPECT_TRUE(Draw().hLine);
    EXPECT_TRUE(canvas().Redraw());

    // Cancel in the dialog: nothing at all.
    w->Action(QStringLiteral("mnuInsBackPic"))->trigger();
    EXPECT_EQ(canvas().Page().Shapes().Count(), 0);
    EXPECT_EQ(prompts->Messages().size(), 1);

    // Every group holds an element: the group model's message, nothing added,
    // the mode and the outline switch as before.
    for (int32_t zu = 1; zu <= 120; ++zu) {
        const Shape s = canvas().Page().Shapes().AddShape(1, zu, 0, zu + 1, 1);
        Grouping().ReNameZuHao(s.ID(), zu, 1);
    }
    Grouping().ReMakNameTab(canvas().Page().Shapes());
    created.clear();
    canvas().SetCoordMode(8);
    Insert("mnuInsertMaskPicture", Write(QStringLiteral("ok.bmp"), Encode(40, 20, "BMP")));
    EXPECT_EQ(prompts->Messages().back(), QStringLiteral("没有可分配的组!"));
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(canvas().Page().Shapes().Count(), 120);
    EXPECT_EQ(canvas().CoordMode(), 8);
    EXPECT_TRUE(Draw().hLine);
    EXPECT_TRUE(canvas().Redraw());
}

TEST_F(MainWindowPicturesTest, PictureFillAsksForTheSelectionAfterTheFile)
{
    const QString bmp = Write(QStringLiteral("fill.bmp"), Encode(40, 20, "BMP"));
    // Nothing selected: the file first, then the message.
    prompts->fileAnswers.push_back(ChosenPicture(bmp));
    w->Action(QStringLiteral("mnuPicture"))->trigger();
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("请选择元件!")});

    Shapes shapes = canvas().Page().Shapes();
    const Shape a = shapes.AddShape(1, 0, 0, 100, 100);
    const Shape b = shapes.AddShape(1, 200, 0, 300, 100);
    a.SetFilled(false);
    a.Select();
    // A file that is not a picture changes nothing, silently.
    prompts->fileAnswers.push_back(ChosenPicture(Write(QStringLiteral("no.bmp"), QByteArray("no picture"))));
    w->Action(QStringLiteral("mnuPicture"))->trigger();
    EXPECT_FALSE(a.Filled());
    EXPECT_EQ(prompts->Messages().size(), 1);

    prompts->fileAnswers.push_back(ChosenPicture(bmp));
    w->Action(QStringLiteral("mnuPicture"))->trigger();
    EXPECT_TRUE(a.Filled());
    EXPECT_FALSE(a.Fill().Picture().isNull());
    EXPECT_TRUE(b.Fill().Picture().isNull());
    EXPECT_EQ(prompts->Messages().size(), 1);
}

TEST_F(MainWindowPicturesTest, PageFromElementMovesTheDrawingToTheOrigin)
{
    w->Action(QStringLiteral("mnuSetPageFromPicture"))->trigger();
    EXPECT_EQ(prompts->Messages(), QStringList{QStringLiteral("请选择元件!")});

    Shapes shapes = canvas().Page().Shapes();
    const Shape pic = shapes.AddShape(1, 300, 200, 1100, 800);
    const Shape other = shapes.AddShape(3, 1200, 900, 1300, 1000);
    pic.Select();
    w->Action(QStringLiteral("mnuSetPageFromPicture"))->trigger();
    EXPECT_DOUBLE_EQ(canvas().Page().Width(), 800.0);
    EXPECT_DOUBLE_EQ(canvas().Page().Height(), 600.0);
    EXPECT_DOUBLE_EQ(pic.X1(), 0.0);
    EXPECT_DOUBLE_EQ(pic.Y1(), 0.0);
    EXPECT_DOUBLE_EQ(other.X1(), 900.0);
    EXPECT_DOUBLE_EQ(other.Y1(), 700.0);
    EXPECT_EQ(canvas().Page().Selection().Count(), 0);
    EXPECT_TRUE(canvas().Redraw());
    EXPECT_EQ(prompts->Messages().size(), 1);
}
