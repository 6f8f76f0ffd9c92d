/*
 * Draws the group tree's 16 by 16 pictures by index on a transparent pixmap, built from a folder
 * helper, a lamp helper and added marks. An index without a case gives an empty picture.
 */
#include "mainwindow/TreeIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kTreeIconSize = 16;

void Folder(QPainter& p, bool open)
{
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(1, 4, 13, 10);
    p.drawRect(1, 2, 5, 2);
    // The open folder adds a lighter, slanted front panel over its lower part.
    if (open) {
        QPainterPath lid;
        lid.moveTo(3, 7);
        lid.lineTo(15, 7);
        lid.lineTo(13, 14);
        lid.lineTo(1, 14);
        lid.closeSubpath();
        p.setBrush(QColor(255, 225, 130));
        p.drawPath(lid);
    }
}

void Lamp(QPainter& p, const QColor& glass)
{
    p.setPen(QColor(90, 90, 90));
    p.setBrush(glass);
    p.drawEllipse(3, 1, 10, 10);
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(5, 11, 6, 3);
}

} // namespace

QIcon TreeIcons::Picture(int index)
{
    QPixmap pm(kTreeIconSize, kTreeIconSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (index) {
    case 1:
        Folder(p, false);
        break;
    case 2:
        Folder(p, true);
        break;
    case 3:
        Lamp(p, QColor(255, 235, 90));
        break;
    case 5:
        Lamp(p, QColor(215, 215, 215));
        // For a hidden number, grey glass is crossed by a red line.
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(2, 14, 14, 2);
        break;
    case 6:
        Lamp(p, QColor(255, 235, 90));
        // For a locked number, a small padlock (body plus half-arc shackle) sits over the lamp's
        // lower right.
        p.setPen(QColor(60, 60, 60));
        p.setBrush(QColor(120, 120, 120));
        p.drawRect(8, 9, 7, 6);
        p.setBrush(Qt::NoBrush);
        p.drawArc(9, 5, 5, 7, 0, 180 * 16);
        break;
    default:
        break;
    }
    p.end();
    return QIcon(pm);
}
