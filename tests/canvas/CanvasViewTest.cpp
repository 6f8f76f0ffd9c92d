// The canvas view driven with mouse events on a small page: drawing, the
// order of the events, selecting, moving, resizing, turning, vertex editing,
// point picking, the view transform, repainting and the picture of the page.
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "canvas/Canvas.h"
#include "canvas/model/CanvasUnits.h"
#include "canvas/view/CanvasView.h"
#include "canvas/view/InPlaceTextEditor.h"
#include "canvas/paint/SceneRenderer.h"
#include "foundation/Numeric.h"

namespace {

// 10 mm of page per pixel.
const double kZoom10 = 100.0 * CanvasUnits::kMmPerPixel / 10.0;

// Each test gets its own CanvasView, 400 by 300 and shown, with rulers and scroll bars off and the
// zoom at kZoom10. At scroll zero a page point in mm therefore maps to a viewport pixel by
// dividing by ten: Px(300, 200) is pixel (30, 20). The view is rebuilt for every test, so no
// drawing, selection or mode carries over from one test to the next.
class CanvasViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = std::make_unique<CanvasView>();
        Canvas& c = Cv();
        // With all four off nothing narrows the viewport; the fit test below shows the viewport
        // shrinking when they are on.
        c.SetRulerA(false);
        c.SetRulerB(false);
        c.SetScrollBarA(false);
        c.SetScrollBarB(false);
        // The size is set, the widget shown and pending events run before the zoom is set, so the
        // zoom and scroll apply to a viewport of its final size.
        view->resize(400, 300);
        view->show();
        QCoreApplication::processEvents();
        SetZoom(kZoom10);
    }

    // The canvas belongs to the view; callers only borrow it through this reference.
    Canvas& Cv() { return view->GetCanvas(); }
    // The tests send their mouse events here, to the viewport, not to the view widget itself.
    QWidget* Vp() { return view->viewport(); }
    // The page point (0, 0) at the view's top-left.
    void SetZoom(double z)
    {
        // The scroll is reset after each zoom change, and the event loop runs so the view takes up
        // both before the next pixel is computed.
        Cv().SetZoom(z);
        Cv().SetScrollX(0);
        Cv().SetScrollY(0);
        QCoreApplication::processEvents();
    }
    QPoint Px(double xmm, double ymm)
    {
        // The page points the tests use are multiples of ten mm, so at kZoom10 they land on whole
        // pixels and the rounding changes nothing. It matters only at other zooms, such as 100 in
        // the move test.
        const QPointF p = Cv().View().ToPixel(QPointF(xmm, ymm));
        return QPoint(RoundHalfEven(p.x()), RoundHalfEven(p.y()));
    }
    // Only the ID is returned, so tests look the shape up again with ItemByID after other shapes
    // are added or removed.
    int32_t FilledRect(double x1, double y1, double x2, double y2)
    {
        Shape s = Cv().Page().Shapes().AddShape(ShapeTypes::kRectangle, x1, y1, x2, y2);
        s.SetFilled(true);
        return s.ID();
    }
    // A press, two moves and a release. The midpoint move gives the canvas motion before the end
    // point: from (30, 20) to (120, 80) the moves go to (75, 50) and then (120, 80). Modifiers
    // reach the press and the release only. The final event pass lets queued signals and repaints
    // settle before the test checks anything.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {})
    {
        QTest::mousePress(Vp(), Qt::LeftButton, mods, from);
        const QPoint mid = (from + to) / 2;
        QTest::mouseMove(Vp(), mid);
        QTest::mouseMove(Vp(), to);
        QTest::mouseRelease(Vp(), Qt::LeftButton, mods, to);
        QCoreApplication::processEvents();
    }
    // The IDs come in the order the document holds them, and the tests compare them as whole
    // vectors.
    std::vector<int32_t> Selected() { return Cv().Document().Selection(); }

    std::unique_ptr<CanvasView> view;
};

// Every canvas event as a line of text, in the order raised.
class MouseEventLog {
public:
    // Each signal is logged with its button and shift values but never with its coordinates, so
    // the expected lines do not depend on zoom or scroll.
    explicit MouseEventLog(Canvas& c)
    {
        QObject::connect(&c, &Canvas::CanvasMouseDown, &ctx_, [this](int b, int s, double, double) {
            log << QStringLiteral("down %1 %2").arg(b).arg(s);
        });
        QObject::connect(&c, &Canvas::CanvasMouseUp, &ctx_, [this](int b, int s, double, double) {
            log << QStringLiteral("up %1 %2").arg(b).arg(s);
        });
        // A move with the same button as the line before it is logged once, so a whole drag shows
        // as a single "move 1". A move that follows some other line is logged again.
        QObject::connect(&c, &Canvas::CanvasMouseMove, &ctx_, [this](int b, int, double, double) {
            if (log.isEmpty() || log.back() != QStringLiteral("move %1").arg(b))
                log << QStringLiteral("move %1").arg(b);
        });
        QObject::connect(&c, &Canvas::CanvasClick, &ctx_, [this] { log << "click"; });
        QObject::connect(&c, &Canvas::CanvasDblClick, &ctx_, [this] { log << "dblclick"; });
        QObject::connect(&c, &Canvas::ShapeCreated, &ctx_, [this](int32_t id) { log << QStringLiteral("created %1").arg(id); });
        QObject::connect(&c, &Canvas::DrawingFinished, &ctx_, [this] { log << "finished"; });
        QObject::connect(&c, &Canvas::DrawingChanged, &ctx_, [this] { log << "changed"; });
        QObject::connect(&c, &Canvas::SelectionTransformed, &ctx_, [this] { log << "transformed"; });
        // The selection count is read when the signal arrives. This lets a test tell whether
        // ShapeMouseDown is raised before or after the press changed the selection.
        QObject::connect(&c, &Canvas::ShapeMouseDown, &ctx_, [this, &c](int32_t id, int b, int s) {
            log << QStringLiteral("shape %1 %2 %3 sel %4").arg(id).arg(b).arg(s).arg(c.Page().Selection().Count());
        });
    }
    QStringList log;

private:
    QObject ctx_;  // the connections end with the log
};

}  // namespace

// In edit mode 4 with a draw type set, one drag makes one shape whose corners are the page points
// where the button was pressed and released.
TEST_F(CanvasViewTest, DrawnRectangleGetsAnIdAndTheEventsInOrder)
{
    Cv().SetEditMode(4);
    Cv().SetDrawShapeType(ShapeTypes::kRectangle);
    NewShapeStyle style;
    style.line.color = 0x00FF00;
    style.line.width = 60.0;
    // The style set here goes to shapes drawn afterwards; the check on the line colour below shows
    // it reached the new rectangle.
    Cv().SetNewShapeDefaults(style);
    MouseEventLog ev(Cv());
    // The ID is read before drawing, because the new shape must take exactly this next one.
    const int32_t next = Cv().Document().NextId();

    // The drag goes from pixel (30, 20) to (120, 80). The shape is created and DrawingFinished is
    // raised before the release is reported, and DrawingChanged comes last.
    Drag(Px(300, 200), Px(1200, 800));
    EXPECT_EQ(ev.log, (QStringList{"down 1 0", "move 1", QStringLiteral("created %1").arg(next), "finished", "up 1 0",
                                   "changed"}));
    Shape s = Cv().Page().Shapes().ItemByID(next);
    ASSERT_TRUE(s.IsValid());
    EXPECT_EQ(s.Type(), ShapeTypes::kRectangle);
    EXPECT_NEAR(s.X1(), 300.0, 1e-6);
    EXPECT_NEAR(s.Y1(), 200.0, 1e-6);
    EXPECT_NEAR(s.X2(), 1200.0, 1e-6);
    EXPECT_NEAR(s.Y2(), 800.0, 1e-6);
    EXPECT_EQ(s.Line().Color(), 0x00FF00);
    // The drawn shape alone becomes the selection.
    EXPECT_EQ(Selected(), std::vector<int32_t>{next});
    EXPECT_EQ(Cv().EditMode(), 4);  // the tool stays armed

    // A drag up and to the left gives the same upright box; a click makes nothing.
    ev.log.clear();
    // Pressed at (2000, 1500) and released at (1500, 1000), the stored box is normalised: X1 is
    // the smaller x, 1500, and Y2 the larger y, 1500.
    Drag(Px(2000, 1500), Px(1500, 1000));
    EXPECT_EQ(Cv().Page().Shapes().Count(), 2);
    // Item counts from 1.
    Shape t = Cv().Page().Shapes().Item(2);
    EXPECT_NEAR(t.X1(), 1500.0, 1e-6);
    EXPECT_NEAR(t.Y2(), 1500.0, 1e-6);
    // A press and release on the same point, with no move between them, makes no shape.
    QTest::mouseClick(Vp(), Qt::LeftButton, {}, Px(2500, 500));
    QCoreApplication::processEvents();
    EXPECT_EQ(Cv().Page().Shapes().Count(), 2);

    // One gesture, one undo step.
    ASSERT_TRUE(Cv().Undo());
    EXPECT_EQ(Cv().Page().Shapes().Count(), 1);

    // A line keeps its ends as drawn; plain text makes nothing itself.
    Cv().SetDrawShapeType(ShapeTypes::kLine);
    // Drawn right to left, the line keeps X1 at the press (1000) and X2 at the release (500),
    // unlike the rectangle above.
    Drag(Px(1000, 1000), Px(500, 1500));
    // After the undo one shape is left, so the line is the second item.
    Shape line = Cv().Page().Shapes().Item(2);
    EXPECT_EQ(line.Type(), ShapeTypes::kLine);
    EXPECT_NEAR(line.X1(), 1000.0, 1e-6);
    EXPECT_NEAR(line.X2(), 500.0, 1e-6);
    Cv().SetDrawShapeType(ShapeTypes::kPlainText);
    ev.log.clear();
    // A drag with plain text draws nothing: only the three mouse events appear, with no created,
    // finished or changed line.
    Drag(Px(100, 100), Px(600, 600));
    EXPECT_EQ(Cv().Page().Shapes().Count(), 2);
    EXPECT_EQ(ev.log, (QStringList{"down 1 0", "move 1", "up 1 0"}));
}

TEST_F(CanvasViewTest, ClickSelectsShiftClickAddsAndShapeMouseDownComesAfterTheSelection)
{
    const int32_t a = FilledRect(100, 100, 500, 500);
    const int32_t b = FilledRect(1000, 100, 1500, 500);
    QCoreApplication::processEvents();
    MouseEventLog ev(Cv());

    // The press selects a before ShapeMouseDown is raised, so its log line already reports one
    // selected shape. With Shift held, the second press adds b and reports two, and the shift
    // value 1 shows in its down and up lines.
    QTest::mouseClick(Vp(), Qt::LeftButton, {}, Px(300, 300));
    EXPECT_EQ(Selected(), std::vector<int32_t>{a});
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::ShiftModifier, Px(1200, 300));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{a, b}));
    EXPECT_EQ(ev.log, (QStringList{"down 1 0", QStringLiteral("shape %1 1 0 sel 1").arg(a), "up 1 0", "click", "down 1 1",
                                   QStringLiteral("shape %1 1 1 sel 2").arg(b), "up 1 1", "click"}));

    // Ctrl is a plain press; a click on nothing clears; a band selects
    // what it encloses, and only that.
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::ControlModifier, Px(1200, 300));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{a, b}));
    // Page point (2500, 1500) lies on no shape.
    QTest::mouseClick(Vp(), Qt::LeftButton, {}, Px(2500, 1500));
    EXPECT_TRUE(Selected().empty());
    // The band spans pixels (5, 5) to (80, 80). It encloses a (pixels 10 to 50) and misses b
    // (pixels 100 to 150), so only a is selected.
    Drag(Px(50, 50), Px(800, 800));
    EXPECT_EQ(Selected(), std::vector<int32_t>{a});

    // Hidden shapes are not hit.
    Cv().Page().Shapes().ItemByID(b).SetHidden(true);
    QTest::mouseClick(Vp(), Qt::LeftButton, {}, Px(1200, 300));
    EXPECT_TRUE(Selected().empty());
}

TEST_F(CanvasViewTest, DragMovesTheSelectionByThePointersTravelAtEveryZoom)
{
    struct Case {
        double zoom;
        double mmPerPixel;
    };
    // At kZoom10 a pixel is 10 mm; at zoom 100 it is CanvasUnits::kMmPerPixel. The expected shift
    // is the pixel travel times that factor.
    for (const Case& k : {Case{kZoom10, 10.0}, Case{100.0, CanvasUnits::kMmPerPixel}}) {
        SCOPED_TRACE(k.zoom);
        // Each pass starts from an empty page at its own zoom.
        Cv().Page().Shapes().DeleteAll();
        SetZoom(k.zoom);
        const int32_t a = FilledRect(100, 100, 1000, 1000);
        const int32_t b = FilledRect(2000, 1000, 2500, 1500);
        Cv().Document().Select({a, b});
        QCoreApplication::processEvents();
        QSignalSpy transformed(&Cv(), &Canvas::SelectionTransformed);
        const QPoint from = Px(500, 500);
        // A drag from inside a by (30, 20) pixels moves both selected shapes. At kZoom10 that is
        // 300 by 200 mm, so a's X1 goes from 100 to 400. The two move events raise
        // SelectionTransformed only once.
        Drag(from, from + QPoint(30, 20));
        EXPECT_EQ(transformed.count(), 1);
        Shape sa = Cv().Page().Shapes().ItemByID(a);
        Shape sb = Cv().Page().Shapes().ItemByID(b);
        EXPECT_NEAR(sa.X1(), 100.0 + 30 * k.mmPerPixel, 1e-6);
        EXPECT_NEAR(sa.Y1(), 100.0 + 20 * k.mmPerPixel, 1e-6);
        EXPECT_NEAR(sb.X2(), 2500.0 + 30 * k.mmPerPixel, 1e-6);
        EXPECT_NEAR(sb.Y2(), 1500.0 + 20 * k.mmPerPixel, 1e-6);
        // One undo puts both shapes back, so the whole move is a single step.
        ASSERT_TRUE(Cv().Undo());
        EXPECT_NEAR(Cv().Page().Shapes().ItemByID(a).X1(), 100.0, 1e-9);
        EXPECT_NEAR(Cv().Page().Shapes().ItemByID(b).X1(), 2000.0, 1e-9);
    }

    // With snapping the moved box's corner lands on the grid.
    Cv().Page().Shapes().DeleteAll();
    SetZoom(kZoom10);
    // Without snapping, the drag of 270 by 140 mm would put the corner at (400, 270); the grid
    // moves it to (400, 300).
    Cv().SetSnapToGrid(true);
    const int32_t c = FilledRect(130, 130, 530, 530);
    QCoreApplication::processEvents();
    Drag(Px(300, 300), Px(300, 300) + QPoint(27, 14));
    EXPECT_NEAR(Cv().Page().Shapes().ItemByID(c).X1(), 400.0, 1e-6);
    EXPECT_NEAR(Cv().Page().Shapes().ItemByID(c).Y1(), 300.0, 1e-6);
}

TEST_F(CanvasViewTest, LockedShapesNeitherMoveNorResize)
{
    // a is locked and b is not. Below, a is pressed and dragged 400 mm, yet it stays put and no
    // SelectionTransformed is raised.
    const int32_t a = FilledRect(100, 100, 1000, 1000);
    const int32_t b = FilledRect(1200, 100, 1600, 500);
    Cv().Page().Shapes().ItemByID(a).Protection().SetLocked(true);
    QCoreApplication::processEvents();
    QSignalSpy transformed(&Cv(), &Canvas::SelectionTransformed);

    Drag(Px(500, 500), Px(900, 900));
    EXPECT_NEAR(Cv().Page().Shapes().ItemByID(a).X1(), 100.0, 1e-9);
    EXPECT_EQ(transformed.count(), 0);

    // With a movable shape in the selection only that one moves.
    Cv().Document().Select({a, b});
    QCoreApplication::processEvents();
    Drag(Px(1400, 300), Px(1400, 300) + QPoint(10, 0));
    EXPECT_NEAR(Cv().Page().Shapes().ItemByID(a).X1(), 100.0, 1e-9);
    EXPECT_NEAR(Cv().Page().Shapes().ItemByID(b).X1(), 1300.0, 1e-6);
}

TEST_F(CanvasViewTest, HandlesResizeAndTurnTheSelection)
{
    const int32_t a = FilledRect(1000, 1000, 2000, 1500);
    Cv().Document().Select({a});
    QCoreApplication::processEvents();
    QSignalSpy transformed(&Cv(), &Canvas::SelectionTransformed);

    // The right handle doubles the width; the left side stays.
    Drag(Px(2000, 1250), Px(3000, 1250));
    Shape s = Cv().Page().Shapes().ItemByID(a);
    EXPECT_NEAR(s.X1(), 1000.0, 1e-6);
    EXPECT_NEAR(s.X2(), 3000.0, 1e-6);
    EXPECT_NEAR(s.Y2(), 1500.0, 1e-6);
    EXPECT_EQ(transformed.count(), 1);

    // A turned shape is resized along its own sides and stays turned.
    s.SetRotation(90.0);
    QCoreApplication::processEvents();
    // Turned a quarter, the shape spans x 1750..2250, y 250..2250; its
    // local right side (x2) now lies at the top.
    Drag(Px(2000, 250), Px(2000, 750));
    EXPECT_NEAR(s.Rotation(), 90.0, 1e-6);
    EXPECT_NEAR(std::abs(s.Width()), 1500.0, 1e-6);
    EXPECT_NEAR(std::abs(s.Height()), 500.0, 1e-6);

    // Rotate mode: dragging a corner handle a quarter turn about the centre.
    s.SetRotation(0.0);
    s.SetX1(1000);
    s.SetY1(1000);
    s.SetX2(2000);
    s.SetY2(2000);
    // In edit mode 2 the handles turn the selection.
    Cv().SetEditMode(2);
    QCoreApplication::processEvents();
    Drag(Px(2000, 1000), Px(1000, 1000));  // top-right corner to the top-left: counter-clockwise
    EXPECT_NEAR(s.Rotation(), 90.0, 1e-6);
    // The centre stays put: X1 + X2 remains twice 1500.
    EXPECT_NEAR(s.X1() + s.X2(), 3000.0, 1e-6);
}

TEST_F(CanvasViewTest, PolygonEndsOnTheDoubleClickWithTheClickedVertices)
{
    struct Case {
        int32_t kind;
        bool backToStart;
    };
    // Kinds 2 and 1 end on the last vertex. The third case clicks the first vertex again before
    // the double click, which closes the shape.
    for (const Case& k : {Case{2, false}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(k.kind * 10 + k.backToStart);
        Cv().Page().Shapes().DeleteAll();
        Cv().SetEditMode(4);
        Cv().SetDrawShapeType(0);
        Cv().SetPolygonKind(k.kind);
        MouseEventLog ev(Cv());
        const std::vector<QPointF> pts{{500, 500}, {1500, 500}, {1500, 1500}};
        for (const QPointF& q : pts)
            QTest::mouseClick(Vp(), Qt::LeftButton, {}, Px(q.x(), q.y()));
        // The clicks only collect vertices; no shape exists until the double click.
        EXPECT_EQ(Cv().Page().Shapes().Count(), 0);
        const QPointF last = k.backToStart ? pts.front() : pts.back();
        if (k.backToStart)
            QTest::mouseClick(Vp(), Qt::LeftButton, {}, Px(last.x(), last.y()));
        // The extra release completes the gesture, and the log shows its up line and
        // DrawingChanged after the dblclick line.
        QTest::mouseDClick(Vp(), Qt::LeftButton, {}, Px(last.x(), last.y()));
        QTest::mouseRelease(Vp(), Qt::LeftButton, {}, Px(last.x(), last.y()));
        QCoreApplication::processEvents();
        ASSERT_EQ(Cv().Page().Shapes().Count(), 1);
        Shape s = Cv().Page().Shapes().Item(1);
        EXPECT_EQ(s.Type(), ShapeTypes::kFreeform);
        // Only the last five lines are compared. The shape is created and finished before dblclick
        // is raised.
        EXPECT_EQ(ev.log.mid(ev.log.size() - 5),
                  (QStringList{QStringLiteral("created %1").arg(s.ID()), "finished", "dblclick", "up 1 0", "changed"}));
        Vertices v = s.Vertices();
        // There are three vertices even when the shape is closed: the repeated first point is not
        // stored again.
        ASSERT_EQ(v.Count(), 3);
        EXPECT_EQ(v.Closed(), k.backToStart);
        for (int i = 0; i < 3; ++i) {
            // Vertices are stored on a 0 to 65536 scale of the shape's box. Mapping back with X1 +
            // x / 65536 * Width must recover each clicked point to within half a mm.
            EXPECT_NEAR(s.X1() + v.Item(i + 1).X() / 65536.0 * s.Width(), pts[i].x(), 0.5);
            EXPECT_NEAR(s.Y1() + v.Item(i + 1).Y() / 65536.0 * s.Height(), pts[i].y(), 0.5);
        }
    }

    // Free-hand: a drag makes one line through the points passed.
    Cv().Page().Shapes().DeleteAll();
    Cv().SetPolygonKind(3);
    // Eleven points are visited: the press and ten moves, with the release on the last of them,
    // (1500, 500). The shape gets one vertex for each.
    QTest::mousePress(Vp(), Qt::LeftButton, {}, Px(500, 500));
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(Vp(), Px(500 + i * 100, 500 + (i % 2) * 100));
    QTest::mouseRelease(Vp(), Qt::LeftButton, {}, Px(1500, 500));
    // No event pass is run before this check; the shape already exists once the release has been
    // handled.
    ASSERT_EQ(Cv().Page().Shapes().Count(), 1);
    EXPECT_EQ(Cv().Page().Shapes().Item(1).Vertices().Count(), 11);
}

TEST_F(CanvasViewTest, VertexHandlesMoveOneVertex)
{
    const std::vector<double> xs{500, 1500, 1500}, ys{500, 500, 1500};
    Shape s = Cv().Page().Shapes().AddFreeform(2, xs, ys, false);
    s.Select();
    // In edit mode 3 the handles sit on the vertices, and the drag grabs the last one, at (1500,
    // 1500).
    Cv().SetEditMode(3);
    QCoreApplication::processEvents();
    QSignalSpy transformed(&Cv(), &Canvas::SelectionTransformed);
    Drag(Px(1500, 1500), Px(2500, 1800));
    EXPECT_EQ(transformed.count(), 1);
    // The box grows to take in the moved vertex, so X2 and Y2 become its page position.
    EXPECT_NEAR(s.X2(), 2500.0, 1e-6);
    EXPECT_NEAR(s.Y2(), 1800.0, 1e-6);
    Vertices v = s.Vertices();
    ASSERT_EQ(v.Count(), 3);
    // The other vertices stay where they were on the page.
    EXPECT_NEAR(s.X1() + v.Item(2).X() / 65536.0 * s.Width(), 1500.0, 0.1);
    EXPECT_NEAR(s.Y1() + v.Item(2).Y() / 65536.0 * s.Height(), 500.0, 0.1);
}

TEST_F(CanvasViewTest, PickingAPointLeavesTheSelectionAndTheDrawingAlone)
{
    const int32_t a = FilledRect(100, 100, 500, 500);
    const int32_t b = FilledRect(1000, 100, 1500, 500);
    Cv().Document().Select({a});
    // In edit mode 6 a press only reports its position. The drag over b and the click on the empty
    // page raise mouse events, but they neither select, clear nor move anything.
    Cv().SetEditMode(6);
    QCoreApplication::processEvents();
    MouseEventLog ev(Cv());
    Drag(Px(1200, 300), Px(1400, 400));
    QTest::mouseClick(Vp(), Qt::LeftButton, {}, Px(2500, 1500));
    EXPECT_EQ(Selected(), std::vector<int32_t>{a});
    EXPECT_NEAR(Cv().Page().Shapes().ItemByID(b).X1(), 1000.0, 1e-9);
    // There is no shape line and no transformed or changed line. The drag ends without a click;
    // the still click raises one.
    EXPECT_EQ(ev.log, (QStringList{"down 1 0", "move 1", "up 1 0", "down 1 0", "up 1 0", "click"}));

    // The right button only raises the events, whatever the mode.
    Cv().SetEditMode(1);
    ev.log.clear();
    QTest::mouseClick(Vp(), Qt::RightButton, {}, Px(1200, 300));
    EXPECT_EQ(ev.log, (QStringList{"down 2 0", "up 2 0"}));
    EXPECT_EQ(Selected(), std::vector<int32_t>{a});
}

TEST_F(CanvasViewTest, FitThenTheTransformsMapAPageCornerToItsPixel)
{
    // With rulers and scroll bars on, the viewport is narrower, and ViewSize must report the
    // viewport, not the widget.
    Cv().SetRulerA(true);
    Cv().SetRulerB(true);
    Cv().SetScrollBarA(true);
    Cv().SetScrollBarB(true);
    QCoreApplication::processEvents();
    const QSize vs = Vp()->size();
    ASSERT_EQ(Cv().ViewSize(), vs);
    EXPECT_LT(vs.width(), 400 - CanvasView::kRulerSize + 1);

    // Fit(0) fits the whole page; k is the resulting scale in pixels per mm.
    Cv().Windows().Fit(0);
    const double k = Cv().View().PixelsPerMm();
    // 3000 x 2000 mm fitted into 95 % of the view, centred.
    EXPECT_NEAR(std::min(vs.width() * 0.95 / 3000.0, vs.height() * 0.95 / 2000.0), k, 1e-9);
    // For a 380 by 270 viewport the width limits the scale: 380 × 0.95 / 3000 is about 0.1203,
    // against 0.1283 for the height. The page's left edge then sits (380 - 361) / 2 = 9.5 pixels
    // in.
    const QPointF expected((vs.width() - 3000.0 * k) / 2.0, (vs.height() - 2000.0 * k) / 2.0);

    // What a press on that pixel reports, turned into page units as the
    // program turns it (twips at 100 %, TransformA, TransformB, 1.76389 mm).
    double tx = 0.0, ty = 0.0;
    // The handler keeps the coordinates reported for the press on the page's top-left pixel.
    QObject::connect(&Cv(), &Canvas::CanvasMouseDown, [&](int, int, double x, double y) {
        tx = x;
        ty = y;
    });
    const QPoint px(RoundHalfEven(expected.x()), RoundHalfEven(expected.y()));
    QTest::mouseClick(Vp(), Qt::LeftButton, {}, px);
    // The event reports the pixel times 15, whatever the zoom.
    EXPECT_DOUBLE_EQ(tx, px.x() * 15.0);
    // Mode 3 is set only for the two transforms and is put back to 0 afterwards. Dividing by Zoom
    // / 100 undoes the zoom before TransformA and TransformB take the result to page twips.
    Cv().SetCoordMode(3);
    double x = tx * 100.0 / Cv().Zoom();
    double y = ty * 100.0 / Cv().Zoom();
    Cv().Windows().TransformA(x, y);
    Cv().Windows().TransformB(x, y);
    Cv().SetCoordMode(0);
    const double mmPerPixel = 1.0 / k;
    // The pixel was rounded, so the corner is matched only to within one pixel's worth of mm.
    EXPECT_NEAR(x * CanvasUnits::kMmPerTwip, 0.0, mmPerPixel);
    EXPECT_NEAR(y * CanvasUnits::kMmPerTwip, 0.0, mmPerPixel);

    // The far corner the same way, without a click.
    double fx = (expected.x() + 3000.0 * k) * 15.0 * 100.0 / Cv().Zoom();
    double fy = (expected.y() + 2000.0 * k) * 15.0 * 100.0 / Cv().Zoom();
    Cv().SetCoordMode(3);
    Cv().Windows().TransformA(fx, fy);
    Cv().Windows().TransformB(fx, fy);
    Cv().SetCoordMode(0);
    EXPECT_NEAR(fx * CanvasUnits::kMmPerTwip, 3000.0, 1e-6);
    EXPECT_NEAR(fy * CanvasUnits::kMmPerTwip, 2000.0, 1e-6);
}

namespace {

// The largest difference of one colour channel between two pictures.
int LargestDifference(const QImage& a, const QImage& b)
{
    // 256 is one more than any channel can differ, so pictures of different sizes exceed every
    // bound the tests use.
    if (a.size() != b.size())
        return 256;
    // Both pictures are converted to one format so that pixel() values compare. Only red, green
    // and blue are compared, never alpha.
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int most = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

}  // namespace

TEST_F(CanvasViewTest, PictureIsKeptCurrentByPartialRepaintsAndHeldWhileRedrawIsOff)
{
    // A page of shapes (enough for the whole picture to be painted in bands
    // side by side); after moves, additions, deletions, a restyle and a
    // scroll by whole pixels the kept picture equals a fresh one: exactly
    // without anti-aliasing, within a few levels of grey with it (the
    // rasteriser's edge shading depends a little on the clip).
    for (int i = 0; i < 240; ++i) {
        // There are twenty shapes per row, 145 mm apart, in twelve rows 160 mm apart, alternating
        // stars and ellipses; every third shape is filled.
        Shape s = Cv().Page().Shapes().AddShape(i % 2 ? ShapeTypes::kEllipse : ShapeTypes::kStar, 50 + (i % 20) * 145,
                                                50 + (i / 20) * 160, 180 + (i % 20) * 145, 190 + (i / 20) * 160);
        s.SetFilled(i % 3 == 0);
        s.Line().SetWidth(20);
    }
    Cv().SetShowGrid(true);
    // No edge on a pixel boundary, where the last bit of a coordinate could
    // tip a pixel either way between two equal views.
    Cv().SetScrollX(-3.3);
    Cv().SetScrollY(-2.7);
    QImage scrolled;
    for (bool aa : {false, true}) {
        SCOPED_TRACE(aa);
        // Each pass sets the anti-aliasing, then takes the view's picture and the count of
        // full-scene paints as its baseline.
        view->SetAntialiasing(aa);
        QCoreApplication::processEvents();
        const QImage first = Vp()->grab().toImage();
        const int full = view->FullScenePaints();

        // After the delete the items shift down by one, so Item(20) names a different shape than
        // it did before.
        Cv().Page().Shapes().Item(3).Move(35, 17);
        Cv().Page().Shapes().Item(10).Delete();
        Cv().Page().Shapes().AddShape(ShapeTypes::kDiamond, 700, 700, 1300, 1100).SetFilled(true);
        Cv().Page().Shapes().Item(20).Fill().SetColor(0x00FFFF);
        QCoreApplication::processEvents();
        const QImage partial = Vp()->grab().toImage();
        // 70 mm is 7 pixels at kZoom10, and 30 mm is 3.
        Cv().SetScrollX(Cv().ScrollX() + 70.0);  // 7 pixels
        Cv().SetScrollY(Cv().ScrollY() - 30.0);
        QCoreApplication::processEvents();
        scrolled = Vp()->grab().toImage();
        // Neither the edits nor the scroll caused a full-scene paint.
        EXPECT_EQ(view->FullScenePaints(), full);
        EXPECT_NE(first, partial);

        // Discarding the kept picture forces exactly one full paint. Its result is compared with
        // what the partial updates produced.
        view->InvalidatePicture();
        EXPECT_LE(LargestDifference(Vp()->grab().toImage(), scrolled), aa ? 24 : 0);
        EXPECT_EQ(view->FullScenePaints(), full + 1);
        // The picture is taken again, so the next pass and the redraw check after the loop compare
        // against a freshly painted view.
        scrolled = Vp()->grab().toImage();
    }

    // Repainting off: the view shows what it showed until it is on again.
    Cv().SetRedraw(false);
    Cv().Page().Shapes().DeleteAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(Vp()->grab().toImage(), scrolled);
    Cv().SetRedraw(true);
    QCoreApplication::processEvents();
    EXPECT_NE(Vp()->grab().toImage(), scrolled);
}

TEST_F(CanvasViewTest, TextIsEditedInPlaceWithTheEditModeBusy)
{
    Shape t = Cv().Page().Shapes().AddText(QStringLiteral("AB"), 500, 500);
    Cv().SetEditMode(1);
    // While the editor is open the edit mode reads -1, and the editor is a child of the viewport.
    t.Text().EditInPlace();
    EXPECT_EQ(Cv().EditMode(), -1);
    auto* ed = Vp()->findChild<InPlaceTextEditor*>();
    ASSERT_NE(ed, nullptr);
    ed->selectAll();
    QTest::keyClicks(ed, QStringLiteral("XYZ"));
    // Ctrl+Return commits the text typed over the selected "AB" and restores the earlier mode 1.
    QTest::keyClick(ed, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Cv().EditMode(), 1);
    EXPECT_EQ(t.Text().Value(), QStringLiteral("XYZ"));

    // Esc keeps the text as it was.
    t.Text().EditInPlace();
    // The first editor may still be among the viewport's children, so the visible one is taken.
    ed = nullptr;
    for (auto* e : Vp()->findChildren<InPlaceTextEditor*>())
        if (e->isVisible())
            ed = e;
    ASSERT_NE(ed, nullptr);
    QTest::keyClicks(ed, QStringLiteral("Q"));
    // Esc drops the typed "Q": the text stays "XYZ" and mode 1 returns.
    QTest::keyClick(ed, Qt::Key_Escape);
    EXPECT_EQ(t.Text().Value(), QStringLiteral("XYZ"));
    EXPECT_EQ(Cv().EditMode(), 1);
}

TEST(CanvasViewPicture, PageWithGridRulersAndStyledShapesLooksAsExpected)
{
    Canvas c;
    // Here the view is built on a canvas made first, and the rulers and scroll bars are left as
    // the canvas starts them.
    CanvasView view(&c);
    view.resize(480, 360);
    view.show();
    QCoreApplication::processEvents();
    Page page = c.Page();
    page.SetPageColor(0x202020);
    c.SetShowGrid(true);
    page.HorizontalGuides().Add(1000);
    Shapes shapes = page.Shapes();
    Shape r = shapes.AddShape(ShapeTypes::kRectangle, 200, 200, 1200, 900);
    r.Line().SetColor(0x0000FF);
    r.Line().SetWidth(40);
    r.Line().SetDashStyle(1);
    Shape e = shapes.AddShape(ShapeTypes::kEllipse, 1500, 200, 2700, 1000);
    e.SetFilled(true);
    e.Fill().SetFillType(ShapeTypes::kFillGradient);
    e.Fill().SetColor(0x00FFFF);
    e.Fill().SetBackColor(0xFF0000);
    Shape st = shapes.AddShape(ShapeTypes::kStar, 300, 1100, 1100, 1900);
    st.SetFilled(true);
    st.Fill().SetFillType(ShapeTypes::kFillPattern);
    st.Fill().SetColor(0x00FF00);
    st.Fill().SetBackColor(0x004000);
    Shape l = shapes.AddLine(1400, 1800, 2800, 1200);
    l.Line().SetColor(0xFFFFFF);
    l.Line().SetWidth(30);
    l.Line().SetEndArrow(2);
    Shape lens = shapes.AddShape(ShapeTypes::kRoundRectangle, 1800, 700, 2400, 1500);
    lens.SetFilled(true);
    lens.Fill().SetColor(0xFF00FF);
    lens.SetLensOn(true);
    lens.Lens().SetLensType(ShapeTypes::kLensTransparency);
    lens.Lens().SetLensAmount(50);
    c.Windows().Fit(0);
    QCoreApplication::processEvents();
    const QImage got = view.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QString golden = QStringLiteral(LQ_TEST_DATA_DIR "/canvas_view.png");
    // With LQ_UPDATE_GOLDEN set, the grabbed picture overwrites the golden file before it is read
    // back, so the comparison then matches the new file.
    if (qEnvironmentVariableIsSet("LQ_UPDATE_GOLDEN"))
        got.save(golden);
    const QImage want = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(want.isNull()) << "missing " << golden.toStdString();
    ASSERT_EQ(got.size(), want.size());
    // Fonts and rasterisers differ a little between machines: compare with
    // a tolerance, not pixel for pixel.
    int off = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb a = got.pixel(x, y), b = want.pixel(x, y);
            // A pixel counts as off when any one of its channels differs by more than 40.
            if (std::abs(qRed(a) - qRed(b)) > 40 || std::abs(qGreen(a) - qGreen(b)) > 40
                || std::abs(qBlue(a) - qBlue(b)) > 40)
                ++off;
        }
    // Fewer than one pixel in fifty may be off; at 480 by 360 that is 3456.
    EXPECT_LT(off, got.width() * got.height() / 50) << off << " pixels differ";
}
