/*
 * Draws the chip tree's icons by hand on 16-pixel pixmaps and picks one by image number. Any
 * number other than the four known ones gives an empty icon.
 */
#include "output/widgets/ChipTreeIcons.h"

#include <QPainter>
#include <QPixmap>

#include "output/ControllerAssignment.h"

namespace {

constexpr int kSide = 16;

QPixmap Blank()
{
    // Each picture starts transparent, so only its drawn shapes show.
    QPixmap p(kSide, kSide);
    p.fill(Qt::transparent);
    return p;
}

// A chip: a body with pins, green when written, grey when not.
QPixmap Chip(bool written)
{
    QPixmap p = Blank();
    QPainter g(&p);
    g.setPen(Qt::black);
    g.setBrush(written ? QColor(0, 160, 0) : QColor(150, 150, 150));
    g.drawRect(3, 2, 9, 11);
    // Three pins on each side, at y 3, 6 and 9; 12 lies past the body's last row, 11.
    for (int y = 3; y <= 11; y += 3) {
        g.drawLine(0, y, 2, y);
        g.drawLine(13, y, 15, y);
    }
    return p;
}

// A group: a folder.
QPixmap Group()
{
    QPixmap p = Blank();
    QPainter g(&p);
    g.setPen(QColor(120, 90, 0));
    g.setBrush(QColor(240, 200, 60));
    g.drawRect(1, 4, 13, 9);
    // The small rectangle over the body is the folder's tab.
    g.drawRect(1, 2, 5, 2);
    return p;
}

// A way: a short lit tube.
QPixmap Way()
{
    QPixmap p = Blank();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(255, 80, 160), 3, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(3, 12, 12, 3);
    return p;
}

}  // namespace

QIcon ChipTreeIcon(int32_t image)
{
    switch (image) {
    case kImageNotWritten:
        return QIcon(Chip(false));
    case kImageWritten:
        return QIcon(Chip(true));
    case kImageGroup:
        return QIcon(Group());
    case kImageWay:
        return QIcon(Way());
    default:
        return QIcon();
    }
}
