// The order and number of the canvas events for the changes the program
// makes: add, paste, duplicate, group, convert, undo; Redraw holds the
// change event back.
#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>

#include "canvas/Canvas.h"

namespace {

class EventLog {
public:
    explicit EventLog(Canvas& c) : c_(c)
    {
        QObject::connect(&c, &Canvas::ShapeCreated, [this](int32_t id) {
            // The shape exists, with its place in the selection, when the
            // event comes: handlers style it at once.
            const bool there = c_.Page().Shapes().ItemByID(id).IsValid();
            log << QStringLiteral("created %1%2").arg(id).arg(there ? "" : " missing");
        });
        QObject::connect(&c, &Canvas::DrawingChanged, [this] { log << QStringLiteral("changed"); });
        QObject::connect(&c, &Canvas::DrawingFinished, [this] { log << QStringLiteral("finished"); });
    }
    QStringList Take()
    {
        QCoreApplication::processEvents();
        QStringList out = log;
        log.clear();
        return out;
    }
    QStringList log;

private:
    Canvas& c_;
};

}  // namespace

TEST(CanvasEvents, OrderAndCountsOfEveryChange)
{
    Canvas c;
    EventLog ev(c);
    Shapes shapes = c.Page().Shapes();

    // Add: created before the call returns, one coalesced change later.
    const int32_t a = shapes.AddLine(0, 0, 10, 10).ID();
    EXPECT_EQ(ev.log, QStringList{QStringLiteral("created 1")});
    const int32_t b = shapes.AddShape(ShapeTypes::kRectangle, 0, 0, 20, 20).ID();
    EXPECT_EQ(ev.Take(), (QStringList{"created 1", "created 2", "changed"}));

    // Paste of two: one created each (the pasted shapes are already the
    // selection), then finished, then one change.
    shapes.SelectAll();
    c.Copy();
    int selectedWhenCreated = -1;
    auto conn = QObject::connect(&c, &Canvas::ShapeCreated,
                                 [&](int32_t) { selectedWhenCreated = c.Page().Selection().Count(); });
    ASSERT_TRUE(c.Paste());
    QObject::disconnect(conn);
    EXPECT_EQ(selectedWhenCreated, 2);
    EXPECT_EQ(ev.Take(), (QStringList{"created 3", "created 4", "finished", "changed"}));

    // Duplicate: created, changed; no finished.
    shapes.ItemByID(a).Duplicate();
    EXPECT_EQ(ev.Take(), (QStringList{"created 5", "changed"}));

    // Group, convert, undo: changes only, never created.
    ShapeRange pair(&c, {a, b});
    const int32_t g = pair.Group().ID();
    EXPECT_EQ(ev.Take(), QStringList{"changed"});
    shapes.ItemByID(g).ConvertToCurves();
    EXPECT_EQ(ev.Take(), QStringList{"changed"});
    ASSERT_TRUE(c.Undo());
    EXPECT_EQ(ev.Take(), QStringList{"changed"});
    EXPECT_EQ(shapes.ItemByID(g).Type(), ShapeTypes::kGroup);
    ASSERT_TRUE(c.Undo());  // back before the group
    EXPECT_EQ(ev.Take(), QStringList{"changed"});
    EXPECT_FALSE(shapes.ItemByID(g).IsValid());
    EXPECT_TRUE(shapes.ItemByID(a).IsValid());
    ASSERT_TRUE(c.Redo());
    EXPECT_EQ(ev.Take(), QStringList{"changed"});
    EXPECT_TRUE(shapes.ItemByID(g).IsValid());
}

TEST(CanvasEvents, RedrawOffHoldsTheChangeUntilOn)
{
    Canvas c;
    EventLog ev(c);
    c.SetRedraw(false);
    Shape s = c.Page().Shapes().AddShape(ShapeTypes::kEllipse, 0, 0, 10, 10);
    for (int i = 0; i < 50; ++i)
        s.Move(1, 0);
    EXPECT_EQ(ev.Take(), QStringList{"created 1"});
    EXPECT_EQ(ev.Take(), QStringList{});
    c.SetRedraw(true);
    EXPECT_EQ(ev.Take(), QStringList{"changed"});
    EXPECT_EQ(s.X1(), 50.0);
}

TEST(CanvasEvents, OneUndoStepPerTurnOfTheEventLoopOrPerBracket)
{
    Canvas c;
    Shapes shapes = c.Page().Shapes();
    Shape s = shapes.AddShape(ShapeTypes::kRectangle, 0, 0, 10, 10);
    QCoreApplication::processEvents();
    // A command: several changes in one handler are one step.
    s.Move(5, 0);
    s.SetRotation(30);
    s.Fill().SetColor(0x00FF00);
    QCoreApplication::processEvents();
    // A gesture: a bracket over several turns is one step.
    c.BeginUndoStep();
    s.Move(1, 0);
    QCoreApplication::processEvents();
    s.Move(1, 0);
    QCoreApplication::processEvents();
    c.EndUndoStep();
    // A command that pumps events with Redraw off is one step too.
    c.SetRedraw(false);
    s.Move(1, 0);
    QCoreApplication::processEvents();
    s.Move(1, 0);
    QCoreApplication::processEvents();
    c.SetRedraw(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(s.X1(), 9.0);
    ASSERT_TRUE(c.Undo());
    EXPECT_EQ(s.X1(), 7.0);
    ASSERT_TRUE(c.Undo());
    EXPECT_EQ(s.X1(), 5.0);
    EXPECT_EQ(s.Rotation(), 30.0);
    ASSERT_TRUE(c.Undo());
    EXPECT_EQ(s.X1(), 0.0);
    EXPECT_EQ(s.Rotation(), 0.0);
    EXPECT_EQ(s.Fill().Color(), 0xFFFFFF);
    ASSERT_TRUE(c.Undo());
    EXPECT_EQ(shapes.Count(), 0);
    EXPECT_FALSE(c.Undo());
}
