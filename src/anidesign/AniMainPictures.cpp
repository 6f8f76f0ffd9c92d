/*
 * Draws the workspace's pictures with QPainter the first time each accessor is called. The
 * function-local statics keep one image each for the program's life, and the accessors return
 * references to them. The row and cell backgrounds both come from Bar and differ only in size and
 * colours. PlayButton draws a new 16 x 16 icon on every call.
 */
#include "anidesign/AniMainPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>

namespace {

// A raised bar with a light top and a darker bottom edge.
QImage Bar(int w, int h, QColor top, QColor bottom)
{
    // The format has no alpha, and fillRect covers every pixel, so no pixel is left unset.
    QImage img(w, h, QImage::Format_RGB888);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    // The white top and left edges and the grey bottom and right edges are drawn after the fill,
    // so they lie over it and give the raised look.
    p.setPen(QColor(255, 255, 255));
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    return img;
}

QImage MakeEye()
{
    QImage img(15, 10, QImage::Format_ARGB32_Premultiplied);
    // The transparent fill leaves only the eye shape opaque.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath lid;
    lid.moveTo(0.5, 5);
    // The two quadratic curves meet at both corners and reach y 1.5 and 8.5 at the middle, so the
    // outline stays within the 10-pixel height.
    lid.quadTo(7.5, -2, 14.5, 5);
    lid.quadTo(7.5, 12, 0.5, 5);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(lid);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 80, 200));
    // The blue iris and the black pupil share one centre. The pupil is drawn second so that it
    // lies on top.
    p.drawEllipse(QPointF(7.5, 5), 2.6, 2.6);
    p.setBrush(QColor(0, 0, 0));
    p.drawEllipse(QPointF(7.5, 5), 1.2, 1.2);
    return img;
}

QIcon Button(const QString& key)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (key == QLatin1String("Play")) {
        p.setBrush(QColor(0, 140, 0));
        p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(14, 8), QPointF(4, 14)}));
    } else if (key == QLatin1String("Pause")) {
        p.setBrush(QColor(0, 60, 160));
        p.drawRect(QRectF(3.5, 3, 3, 10));
        p.drawRect(QRectF(9.5, 3, 3, 10));
    } else {
        p.setBrush(QColor(180, 0, 0));
        p.drawRect(QRectF(3.5, 3.5, 9, 9));
    }
    return QIcon(pm);
}

}  // namespace

const QImage& AniMainPictures::RowBack()
{
    static const QImage img = Bar(139, 29, QColor(236, 240, 248), QColor(196, 204, 220));
    return img;
}

const QImage& AniMainPictures::CellBack()
{
    static const QImage img = Bar(92, 29, QColor(252, 248, 230), QColor(220, 212, 180));
    return img;
}

const QImage& AniMainPictures::Eye()
{
    static const QImage img = MakeEye();
    return img;
}

QIcon AniMainPictures::PlayButton(const QString& key)
{
    // Any key other than the three returns a null icon, so Button is never asked for an unknown
    // shape.
    if (key != QLatin1String("Play") && key != QLatin1String("Pause") && key != QLatin1String("Stop"))
        return QIcon();
    return Button(key);
}
