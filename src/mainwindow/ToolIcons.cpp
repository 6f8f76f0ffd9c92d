/*
 * Draws the toolbar pictures at run time, each call on a fresh 24 by 24 transparent pixmap. ForKey
 * compares the key against fixed names and draws simple shapes in a dark blue ink or a red tube
 * colour. Helpers supply the empty pixmap, a centred letter and a regular polygon around the icon
 * centre. Keys that share a drawing (zoom, undo/redo, layer order, group, eye, lock) differ only
 * by a flag read from the key. A key with no drawing of its own falls back to a letter.
 */
#include "mainwindow/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>

namespace {

// Every coordinate below assumes this size: regular() and the shapes take (12, 12) as the centre,
// so changing only this constant would push the drawings off centre.
constexpr int kToolIconSize = 24;

// Filled transparent so whatever is left undrawn shows the button behind it; a new QPixmap's
// contents are otherwise uninitialised.
QPixmap blank()
{
    QPixmap pm(kToolIconSize, kToolIconSize);
    pm.fill(Qt::transparent);
    return pm;
}

// Sets the painter's font and pen to a 15 pixel bold letter centred in the whole icon; these
// settings stay on p for any drawing after it.
void glyph(QPainter& p, const QString& text, const QColor& color)
{
    QFont f = p.font();
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(color);
    p.drawText(QRect(0, 0, kToolIconSize, kToolIconSize), Qt::AlignCenter, text);
}

// Vertices on a circle of radius r around (12, 12), the first at angle turn in radians; because
// screen y grows downward, rising angles run clockwise. An n of zero or less gives an empty
// polygon.
QPolygonF regular(int n, double r, double turn)
{
    QPolygonF poly;
    for (int i = 0; i < n; ++i) {
        const double a = turn + 2.0 * M_PI * i / n;
        poly << QPointF(12.0 + r * std::cos(a), 12.0 + r * std::sin(a));
    }
    return poly;
}

} // namespace

// The key is compared case-sensitively with each name in turn, and the first branch that matches
// does the drawing.
QIcon ToolIcons::ForKey(const QString& key, const QString& toolTip)
{
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(30, 30, 120);
    const QColor tube(220, 40, 40);
    // Every branch starts from this state (ink pen 1.6 wide, no fill) and may change pen and brush
    // freely, since the painter ends with this call.
    p.setPen(QPen(ink, 1.6));
    p.setBrush(Qt::NoBrush);

    if (key == QLatin1String("Select")) {
        QPolygonF arrow{{7, 3}, {7, 19}, {11, 15}, {14, 21}, {16, 20}, {13, 14}, {18, 14}};
        p.setBrush(Qt::white);
        p.drawPolygon(arrow);
    } else if (key == QLatin1String("EditPoint")) {
        p.drawLine(QPointF(4, 18), QPointF(12, 6));
        p.drawLine(QPointF(12, 6), QPointF(20, 16));
        p.setBrush(ink);
        for (const QPointF& v : {QPointF(4, 18), QPointF(12, 6), QPointF(20, 16)})
            p.drawRect(QRectF(v.x() - 2, v.y() - 2, 4, 4));
    } else if (key == QLatin1String("Rototal")) {
        // Qt arc angles are in sixteenths of a degree, so the arc starts at 30 degrees and spans
        // 280. The arrow head sits at the arc's 30 degree end, near (19, 8).
        p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 280 * 16);
        p.setBrush(ink);
        p.drawPolygon(QPolygonF{{18, 3}, {21, 9}, {15, 9}});
    } else if (key == QLatin1String("Text")) {
        glyph(p, QStringLiteral("A"), ink);
    } else if (key == QLatin1String("Line")) {
        p.setPen(QPen(tube, 2));
        p.drawLine(QPointF(4, 20), QPointF(20, 4));
    } else if (key == QLatin1String("Arc")) {
        p.setPen(QPen(tube, 2));
        QPainterPath path(QPointF(3, 18));
        path.cubicTo(QPointF(8, 2), QPointF(14, 24), QPointF(21, 6));
        p.drawPath(path);
    } else if (key == QLatin1String("Round")) {
        p.setPen(QPen(tube, 2));
        p.drawEllipse(QRectF(3, 6, 18, 12));
    } else if (key == QLatin1String("JX")) {
        p.setPen(QPen(tube, 2));
        p.drawRect(QRectF(4, 6, 16, 12));
    } else if (key == QLatin1String("SJX")) {
        p.setPen(QPen(tube, 2));
        p.drawPolygon(QPolygonF{{12, 4}, {20, 19}, {4, 19}});
    } else if (key == QLatin1String("Polay")) {
        p.setPen(QPen(tube, 2));
        // With turn -π/2, the first vertex of the pentagon is straight above the centre at (12,
        // 3.5).
        p.drawPolygon(regular(5, 8.5, -M_PI / 2));
    } else if (key == QLatin1String("LX")) {
        p.setPen(QPen(tube, 2));
        p.drawPolygon(QPolygonF{{12, 3}, {21, 12}, {12, 21}, {3, 12}});
    } else if (key == QLatin1String("Free")) {
        p.setPen(QPen(tube, 2));
        QPainterPath path(QPointF(3, 14));
        path.cubicTo(QPointF(6, 2), QPointF(10, 22), QPointF(13, 10));
        path.cubicTo(QPointF(15, 4), QPointF(19, 20), QPointF(21, 8));
        p.drawPath(path);
    } else if (key == QLatin1String("New")) {
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF{{5, 2}, {15, 2}, {19, 6}, {19, 22}, {5, 22}});
    } else if (key == QLatin1String("Open")) {
        p.setBrush(QColor(240, 200, 90));
        p.drawPolygon(QPolygonF{{2, 7}, {9, 7}, {11, 9}, {21, 9}, {21, 20}, {2, 20}});
    } else if (key == QLatin1String("Save")) {
        p.setBrush(QColor(90, 120, 200));
        p.drawRect(QRectF(3, 3, 18, 18));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 7));
    } else if (key == QLatin1String("ZoomIn") || key == QLatin1String("ZoomOut")) {
        p.drawEllipse(QRectF(3, 3, 13, 13));
        // The handle is drawn 3 wide, then the pen goes back to 1.6 so the minus and plus strokes
        // stay thin.
        p.setPen(QPen(ink, 3));
        p.drawLine(QPointF(15, 15), QPointF(21, 21));
        p.setPen(QPen(ink, 1.6));
        p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
        if (key == QLatin1String("ZoomIn"))
            p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
    } else if (key == QLatin1String("FitToPage")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 3, 16, 18));
        p.drawLine(QPointF(7, 8), QPointF(17, 8));
        p.drawLine(QPointF(7, 12), QPointF(17, 12));
        p.drawLine(QPointF(7, 16), QPointF(14, 16));
    } else if (key == QLatin1String("Undo") || key == QLatin1String("Redo")) {
        // Redo mirrors Undo about x = 12, so each x becomes 24 - x: the curve's start 19 becomes
        // 5, and the head's tip 3 becomes 21.
        const bool undo = key == QLatin1String("Undo");
        QPainterPath path;
        path.moveTo(undo ? 19 : 5, 19);
        path.cubicTo(undo ? 21 : 3, 8, undo ? 12 : 12, 5, undo ? 7 : 17, 9);
        p.setPen(QPen(ink, 2));
        p.drawPath(path);
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        p.drawPolygon(undo ? QPolygonF{{3, 8}, {10, 5}, {9, 13}} : QPolygonF{{21, 8}, {14, 5}, {15, 13}});
    } else if (key == QLatin1String("SendUp") || key == QLatin1String("SendDown")
               || key == QLatin1String("SendToTop") || key == QLatin1String("SendToBotton")) {
        // SendUp is up only, SendToTop is up and far, SendToBotton is far only, and SendDown is
        // neither.
        const bool up = key == QLatin1String("SendUp") || key == QLatin1String("SendToTop");
        const bool far = key == QLatin1String("SendToTop") || key == QLatin1String("SendToBotton");
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(8, 10, 12, 10));
        p.setBrush(up ? QColor(90, 140, 230) : Qt::white);
        p.drawRect(QRectF(3, 4, 12, 10));
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        // d flips the arrow: up gives a tip at (20, 2) with its base at y 7, and down gives a tip
        // at (20, 22) with its base at y 17.
        const double x = 20, y = up ? 2 : 22, d = up ? 1 : -1;
        p.drawPolygon(QPolygonF{{x, y}, {x - 3.5, y + 5 * d}, {x + 3.5, y + 5 * d}});
        // The far keys add a bar 7 wide, centred on x 20, beyond the tip: at y 0 for up, y 23 for
        // down.
        if (far)
            p.drawRect(QRectF(16.5, up ? 0 : 23, 7, 1));
    } else if (key == QLatin1String("Group") || key == QLatin1String("UnGroup")) {
        p.setPen(QPen(tube, 1.6));
        p.drawRect(QRectF(4, 5, 8, 8));
        p.drawEllipse(QRectF(11, 11, 9, 9));
        // Only the enclosing frame differs: solid for Group, dashed for UnGroup.
        p.setPen(QPen(ink, 1, key == QLatin1String("Group") ? Qt::SolidLine : Qt::DashLine));
        p.drawRect(QRectF(2, 3, 20, 19));
    } else if (key == QLatin1String("Lock") || key == QLatin1String("UnLock")) {
        // Lock and UnLock reuse the LOCK and UNLOCK drawings through a second call with no tool
        // tip, returning before this call's pixmap is used.
        return ForKey(key == QLatin1String("Lock") ? QStringLiteral("LOCK") : QStringLiteral("UNLOCK"));
    } else if (key == QLatin1String("ConvertToCurve")) {
        p.setPen(QPen(tube, 1.8));
        p.drawEllipse(QRectF(4, 4, 16, 16));
        p.setPen(QPen(ink, 1));
        p.setBrush(ink);
        for (const QPointF& v : {QPointF(12, 4), QPointF(20, 12), QPointF(12, 20), QPointF(4, 12)})
            p.drawRect(QRectF(v.x() - 1.5, v.y() - 1.5, 3, 3));
    } else if (key == QLatin1String("Cut")) {
        // Scissors: two blades crossing above two finger rings.
        p.setPen(QPen(ink, 1.8));
        p.drawLine(QPointF(8, 3), QPointF(15, 15));
        p.drawLine(QPointF(16, 3), QPointF(9, 15));
        p.setPen(QPen(tube, 1.8));
        p.drawEllipse(QRectF(3, 14, 7, 7));
        p.drawEllipse(QRectF(14, 14, 7, 7));
    } else if (key == QLatin1String("Copy")) {
        // Two sheets, the copy in front.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 3, 11, 14));
        p.drawRect(QRectF(10, 7, 11, 14));
        p.setPen(QPen(ink, 1));
        for (double y : {11.0, 14.0, 17.0})
            p.drawLine(QPointF(12.5, y), QPointF(18.5, y));
    } else if (key == QLatin1String("Paste")) {
        // A clipboard with a sheet laid on it.
        p.setBrush(QColor(200, 150, 90));
        p.drawRect(QRectF(3, 4, 14, 18));
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(7, 2, 6, 4));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(10, 9, 11, 13));
        p.setPen(QPen(ink, 1));
        for (double y : {13.0, 16.0, 19.0})
            p.drawLine(QPointF(12.5, y), QPointF(18.5, y));
    } else if (key == QLatin1String("Auto")) {
        // Automatic arrangement: tubes laid evenly inside a border.
        p.setPen(QPen(ink, 1.4));
        p.drawRoundedRect(QRectF(2.5, 3.5, 19, 17), 3, 3);
        p.setPen(QPen(tube, 2));
        for (double y : {8.0, 12.0, 16.0})
            p.drawLine(QPointF(6, y), QPointF(18, y));
    } else if (key == QLatin1String("StartAniEdit")) {
        p.setBrush(QColor(40, 170, 60));
        p.drawPolygon(QPolygonF{{7, 4}, {20, 12}, {7, 20}});
    } else if (key == QLatin1String("EYE") || key == QLatin1String("EYEX")) {
        p.drawEllipse(QRectF(3, 7, 18, 10));
        p.setBrush(ink);
        p.drawEllipse(QRectF(9, 9, 6, 6));
        if (key == QLatin1String("EYEX")) {
            p.setPen(QPen(tube, 2));
            p.drawLine(QPointF(4, 20), QPointF(20, 4));
        }
    } else if (key == QLatin1String("LOCK") || key == QLatin1String("UNLOCK")) {
        p.setBrush(QColor(230, 190, 60));
        p.drawRect(QRectF(5, 11, 14, 10));
        p.setBrush(Qt::NoBrush);
        // LOCK centres the shackle over the body. UNLOCK shifts it up and right, so its right leg
        // at x 21 stands outside the body's edge at 19.
        if (key == QLatin1String("LOCK"))
            p.drawArc(QRectF(7, 4, 10, 14), 0, 180 * 16);
        else
            p.drawArc(QRectF(11, 2, 10, 14), 0, 180 * 16);
    } else {
        // Uses the tool tip's first character, or the key's when the tip is empty, e.g. key "Zoom"
        // with no tip gives "Z". With both empty the text is empty and the icon stays blank.
        glyph(p, toolTip.isEmpty() ? key.left(1) : toolTip.left(1), ink);
    }
    // Ends the painter so the drawing on pm is finished before the pixmap becomes the icon.
    p.end();
    return QIcon(pm);
}
