/*
 * A splash window drawn entirely in paintEvent: a grey border, a dark panel, a glowing curved tube
 * and two centred lines of text. The constructor fixes its size, centres it on the primary
 * screen's available area and arms a single-shot timer. showEvent starts that timer. Either its
 * timeout or any mouse press stops the timer and closes the window.
 */
#include "core/widgets/FrmLogo.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

FrmLogo::FrmLogo(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmLogo"));
    // With this attribute, showing the splash does not take activation away from the window that
    // has it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // 6360 x 3315 twips at 15 twips a pixel.
    setFixedSize(424, 221);
    timer1_.setInterval(6000);
    timer1_.setSingleShot(true);
    connect(&timer1_, &QTimer::timeout, this, &FrmLogo::onTimer1);
    // Moving by the difference of the two centres puts the window's centre on the centre of the
    // available area. With no primary screen the window stays where Qt placed it.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void FrmLogo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The check means showing it again while the countdown runs does not restart the 6000 ms.
    if (!timer1_.isActive())
        timer1_.start();
}

void FrmLogo::onTimer1()
{
    timer1_.stop();
    close();
}

void FrmLogo::mousePressEvent(QMouseEvent*)
{
    // Stopping the timer first means no timeout follows a close made by a click.
    timer1_.stop();
    close();
}

void FrmLogo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(192, 192, 192));
    // Inset by 12 px on every side, so the 424 x 221 window gives a 400 x 197 panel inside the
    // grey border.
    const QRectF panel = QRectF(rect()).adjusted(12, 12, -12, -12);
    p.fillRect(panel, QColor(18, 18, 30));

    // A neon tube drawn as a glowing path.
    QPainterPath tube;
    tube.moveTo(panel.left() + 30, panel.center().y() + 30);
    tube.cubicTo(panel.left() + 110, panel.top() + 10, panel.right() - 150, panel.bottom() - 10,
                 panel.right() - 30, panel.top() + 50);
    // The pen width takes the values 18, 11 and 4. The two wide strokes are translucent (alpha 60)
    // and the last one is opaque, each drawn over the wider one before it. The pale 2 px line
    // after the loop forms the tube's bright core.
    for (int w = 18; w >= 4; w -= 7) {
        QColor glow(255, 60, 180, w == 4 ? 255 : 60);
        p.setPen(QPen(glow, w, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(tube);
    }
    p.setPen(QPen(QColor(255, 230, 250), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(tube);

    QFont f = font();
    f.setPointSize(22);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(120, 230, 255));
    // Both lines are bottom-aligned, in rectangles whose bottoms are raised by 40 and 16 px, so
    // the large title sits above the smaller subtitle.
    p.drawText(panel.adjusted(0, 0, 0, -40), Qt::AlignHCenter | Qt::AlignBottom,
               QStringLiteral("LumiquadCAD 2004"));
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(200, 200, 210));
    p.drawText(panel.adjusted(0, 0, 0, -16), Qt::AlignHCenter | Qt::AlignBottom,
               QStringLiteral("霓虹灯动画设计"));
}
