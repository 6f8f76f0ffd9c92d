/*
 * A Qt widget that paints one of two views of a shared rows model, either the group rows or the
 * clip grid, shifted by its scale offsets. It turns raw mouse, key and wheel input into signals,
 * with positions already in list coordinates. The workspace moves the offsets through SetScale and
 * paintEvent reads them. The Rows kind always keeps its left offset at 0, so it never scrolls
 * sideways.
 */
#include "anidesign/widgets/AniListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "anidesign/ZuRowsPainter.h"

namespace {
constexpr int kWheelNotch = 120;  // one step of a mouse wheel
}

AniListBox::AniListBox(Kind kind, const ZuRowsModel& rows, QWidget* parent)
    : QWidget(parent), kind_(kind), rows_(rows)
{
    // Tracking is on so that MouseMove is emitted while no button is held.
    setMouseTracking(true);
    // The list takes focus only when clicked, so the arrow keys reach keyPressEvent after a click.
    setFocusPolicy(Qt::ClickFocus);
    // Qt does not clear the background first, so the painter must cover every pixel of the widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The left offset starts at -8; the Rows kind overrides it to 0 here and again in SetScale.
    if (kind == Kind::Rows)
        scaleLeft_ = 0;
}

void AniListBox::SetScale(double left, double top)
{
    scaleLeft_ = kind_ == Kind::Rows ? 0 : left;
    scaleTop_ = top;
    update();
}

void AniListBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (kind_ == Kind::Rows)
        ZuRowsPainter::PaintZuList(p, rows_, scaleTop_, size(), font());
    else
        ZuRowsPainter::PaintClipGrid(p, rows_, scaleLeft_, scaleTop_, size(), font(), &cells_);
}

void AniListBox::mousePressEvent(QMouseEvent* e)
{
    emit MouseDown(e->button(), ToList(e->position()));
}

void AniListBox::mouseMoveEvent(QMouseEvent* e)
{
    emit MouseMove(ToList(e->position()));
}

void AniListBox::mouseReleaseEvent(QMouseEvent* e)
{
    emit MouseUp(e->button(), ToList(e->position()), e->globalPosition().toPoint());
}

void AniListBox::mouseDoubleClickEvent(QMouseEvent*)
{
    emit DblClick();
}

void AniListBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Up)
        emit ScrollRows(-1);
    else if (e->key() == Qt::Key_Down)
        emit ScrollRows(1);
    else
        QWidget::keyPressEvent(e);
}

void AniListBox::wheelEvent(QWheelEvent* e)
{
    // Deltas build up until they make a whole notch. For example, touchpad steps of 40, 40 and 40
    // give 120, which is one step with a rest of 0, and ScrollRows(-1) is emitted. Integer
    // division keeps a negative rest too: -200 gives -1 step with a rest of -80.
    wheelRest_ += e->angleDelta().y();
    const int steps = wheelRest_ / kWheelNotch;
    wheelRest_ -= steps * kWheelNotch;
    if (steps != 0)
        emit ScrollRows(-steps);
    // The event is accepted so that it does not go on to the parent widget.
    e->accept();
}

void AniListBox::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    emit Resized();
}
