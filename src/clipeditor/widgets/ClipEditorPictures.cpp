/*
 * Draws the clip editor's icons, cursors and frame marker at run time with QPainter onto
 * transparent pixmaps: 16 pixels for icons and 32 for cursors. Icons are chosen by a text key, and
 * a key that is not handled gives an empty QIcon. The pencil picture is shared: the pen tool icon
 * scales it down, and the pen cursors use it full size with the hot spot at its tip. The pen and
 * ruler cursors are built on first use and kept in function statics.
 */
#include "clipeditor/widgets/ClipEditorPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace {

constexpr int kIcon = 16;
constexpr int kCursor = 32;

// Every picture starts transparent so that only the drawn shapes show.
QPixmap Blank(int size)
{
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    return p;
}

// A pencil from the top right down to its tip at the bottom left, its body
// in the channel's colours.
QPixmap Pencil(int channel)
{
    // Channel 0 gets a red-green-blue gradient body, 1 red, 2 green and any other value blue. The
    // tip at (1, 30) is where the cursors put their hot spot.
    QPixmap pm = Blank(kCursor);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF body({QPointF(5, 21), QPointF(20, 6), QPointF(25, 11), QPointF(10, 26)});
    if (channel == 0) {
        QLinearGradient g(QPointF(5, 21), QPointF(25, 11));
        g.setColorAt(0.0, Qt::red);
        g.setColorAt(0.5, Qt::green);
        g.setColorAt(1.0, Qt::blue);
        p.setBrush(g);
    } else {
        p.setBrush(channel == 1 ? Qt::red : channel == 2 ? Qt::green : Qt::blue);
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawPolygon(body);
    p.setBrush(QColor(240, 220, 170));
    // The wooden cone is drawn first, then its black lead, then the eraser at the top end.
    p.drawPolygon(QPolygonF({QPointF(1, 30), QPointF(5, 21), QPointF(10, 26)}));
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({QPointF(1, 30), QPointF(2.5, 27), QPointF(4, 28.5)}));
    p.setBrush(QColor(230, 150, 160));
    p.drawPolygon(QPolygonF({QPointF(20, 6), QPointF(23, 3), QPointF(28, 8), QPointF(25, 11)}));
    return pm;
}

// Draws a filled triangle with its point at tip and its base 4 pixels back; right puts the base to
// the left, so the point faces right.
void Arrow(QPainter& p, QPointF tip, bool right)
{
    const double d = right ? -4 : 4;
    p.drawPolygon(QPolygonF({tip, QPointF(tip.x() + d, tip.y() - 4), QPointF(tip.x() + d, tip.y() + 4)}));
}

}  // namespace

QIcon ClipEditorPictures::StepIcon(const QString& key)
{
    // A row of lamps lit in the step's pattern, with the arrows of its
    // movement; the backward forms are drawn in red with their arrows
    // turned the other way.
    const bool back = key.startsWith(QLatin1String("Nx"));
    // An "Nx" prefix marks the backward form of a step, and the rest of the key picks the shape.
    const QString k = back ? key.mid(2) : key;
    QPixmap pm = Blank(kIcon);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = back ? QColor(200, 0, 0) : QColor(0, 0, 160);
    p.setPen(QPen(ink, 1));
    p.setBrush(ink);
    // Two arrows pointing right when `right`, at heights y.
    const auto arrows = [&](bool right, double y) { Arrow(p, QPointF(right ? 15 : 1, y), right); };
    if (k == QLatin1String("Zx") || k == QLatin1String("Fx")) {
        // Comparing with back flips the direction: Zx points right and its backward form left, and
        // Fx the reverse. The small block sits at the end that is pointed to.
        const bool right = (k == QLatin1String("Zx")) != back;
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
        arrows(right, 8);
        p.drawRect(QRectF(right ? 2 : 10, 11, 4, 3));
    } else if (k == QLatin1String("Kz") || k == QLatin1String("Ss")) {
        // Kz shows arrows pointing out from the centre and Ss arrows pointing in; the backward
        // forms swap them.
        const bool out = (k == QLatin1String("Kz")) != back;
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
        if (out) {
            Arrow(p, QPointF(15, 8), true);
            Arrow(p, QPointF(1, 8), false);
        } else {
            Arrow(p, QPointF(7, 8), true);
            Arrow(p, QPointF(9, 8), false);
        }
        p.drawRect(QRectF(6, 11, 4, 3));
    } else if (k == QLatin1String("Bc")) {
        for (int x : {3, 7, 11})
            p.drawRect(QRectF(x, back ? 2 : 9, 2, 5));
        p.drawLine(QPointF(8, 1), QPointF(8, 15));
        const double tip = back ? 1 : 15;
        const double base = back ? 5 : 11;
        p.drawPolygon(QPolygonF({QPointF(8, tip), QPointF(5, base), QPointF(11, base)}));
    } else if (k == QLatin1String("CrKh")) {
        for (int i = 0; i < 4; ++i) {
            QColor c = ink;
            // Alpha falls 255, 195, 135, 75 from left to right, or from right to left in the
            // backward form.
            c.setAlpha(255 - 60 * (back ? 3 - i : i));
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRect(QRectF(1 + 4 * i, 4, 3, 8));
        }
    } else {
        // An unknown key draws nothing and gives a null icon.
        return QIcon();
    }
    return QIcon(pm);
}

QIcon ClipEditorPictures::ToolIcon(const QString& key)
{
    QPixmap pm = Blank(kIcon);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    if (key == QLatin1String("Play")) {
        p.setBrush(QColor(0, 140, 0));
        p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(13, 8), QPointF(4, 14)}));
    } else if (key == QLatin1String("Pause")) {
        p.setBrush(QColor(0, 0, 160));
        p.drawRect(3, 2, 3, 12);
        p.drawRect(10, 2, 3, 12);
    } else if (key == QLatin1String("Stop")) {
        p.setBrush(QColor(180, 0, 0));
        p.drawRect(3, 3, 10, 10);
    } else if (key == QLatin1String("Open")) {
        p.setBrush(QColor(240, 200, 80));
        p.drawPolygon(QPolygonF({QPointF(1, 4), QPointF(6, 4), QPointF(7, 6), QPointF(14, 6), QPointF(14, 13),
                                 QPointF(1, 13)}));
    } else if (key == QLatin1String("Save")) {
        p.setBrush(QColor(60, 90, 170));
        p.drawRect(2, 2, 12, 12);
        p.setBrush(Qt::white);
        p.drawRect(4, 2, 8, 5);
        p.drawRect(5, 10, 6, 4);
    } else if (key == QLatin1String("Cut")) {
        p.drawLine(4, 1, 11, 10);
        p.drawLine(12, 1, 5, 10);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(4, 12.5), 2.5, 2.5);
        p.drawEllipse(QPointF(12, 12.5), 2.5, 2.5);
    } else if (key == QLatin1String("Copy")) {
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 8, 10);
        p.drawRect(6, 5, 8, 10);
    } else if (key == QLatin1String("Paste")) {
        p.setBrush(QColor(190, 140, 80));
        p.drawRect(2, 2, 10, 13);
        p.setBrush(Qt::white);
        p.drawRect(6, 6, 8, 9);
        p.setBrush(Qt::gray);
        p.drawRect(5, 1, 4, 2);
    } else if (key == QLatin1String("Delete")) {
        p.setPen(QPen(QColor(200, 0, 0), 2.5));
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
    } else if (key == QLatin1String("Full")) {
        p.setBrush(QColor(255, 60, 60));
        p.drawRect(2, 2, 12, 12);
    } else if (key == QLatin1String("Undo")) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 90, 180), 2));
        QPainterPath path(QPointF(4, 6));
        path.cubicTo(QPointF(10, 2), QPointF(16, 8), QPointF(10, 14));
        p.drawPath(path);
        p.setBrush(QColor(0, 90, 180));
        p.setPen(Qt::NoPen);
        Arrow(p, QPointF(1, 6), false);
    } else if (key == QLatin1String("Pen")) {
        // Ends the painter on the unused blank, then returns the pencil scaled to 16 pixels.
        p.end();
        return QIcon(Pencil(1).scaled(kIcon, kIcon, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else if (key == QLatin1String("Select")) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(2, 2, 11, 11);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(7, 6), QPointF(7, 15), QPointF(9.5, 12.5), QPointF(12, 15)}));
    } else {
        return QIcon();
    }
    // Painting is finished before the pixmap goes into the icon.
    p.end();
    return QIcon(pm);
}

QCursor ClipEditorPictures::PenCursor(int channel)
{
    // Drawn once each: the grid asks for its cursor on every hover.
    static const QCursor pens[4] = {QCursor(Pencil(0), 1, 30), QCursor(Pencil(1), 1, 30), QCursor(Pencil(2), 1, 30),
                                    QCursor(Pencil(3), 1, 30)};
    // A channel outside 0..3 gives the gradient pencil of channel 0.
    return pens[channel >= 0 && channel <= 3 ? channel : 0];
}

QCursor ClipEditorPictures::CarryCursor()
{
    QPixmap pm = Blank(kCursor);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(8, 19), QPoint(10, 18),
                            QPoint(7, 11), QPoint(12, 11)}));
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(12, 16, 14, 11);
    p.setPen(Qt::black);
    p.drawLine(19, 19, 19, 25);
    p.drawLine(16, 22, 22, 22);
    // The hot spot is the arrow's tip in the top-left corner; the dotted box with a plus sits
    // below and to the right of it.
    return QCursor(pm, 0, 0);
}

QCursor ClipEditorPictures::RulerCursor(int index)
{
    static const QCursor cursors[2] = {Pointer(1), Pointer(2)};
    // Index 1 gives the left-pointing cursor, and any other value the right-pointing one.
    return cursors[index == 1 ? 0 : 1];
}

QCursor ClipEditorPictures::Pointer(int index)
{
    QPixmap pm = Blank(kCursor);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(index == 1 ? QColor(255, 200, 0) : QColor(0, 120, 255));
    // A pointing triangle: to the marker column, or to the frame numbers.
    if (index == 1) {
        p.drawPolygon(QPolygonF({QPointF(1, 8), QPointF(12, 2), QPointF(12, 14)}));
        // The hot spot is the triangle's point, so a click lands where it points.
        return QCursor(pm, 1, 8);
    }
    p.drawPolygon(QPolygonF({QPointF(15, 8), QPointF(4, 2), QPointF(4, 14)}));
    return QCursor(pm, 15, 8);
}

QPixmap ClipEditorPictures::FrameMarker()
{
    QPixmap pm = Blank(kIcon);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    // The gradient runs top to bottom over the whole 16 pixels, from red through green to blue.
    QLinearGradient g(0, 0, 0, 16);
    g.setColorAt(0, Qt::red);
    g.setColorAt(0.5, Qt::green);
    g.setColorAt(1, Qt::blue);
    p.setBrush(g);
    p.drawPolygon(QPolygonF({QPointF(2, 2), QPointF(14, 8), QPointF(2, 14)}));
    return pm;
}
