/*
 * Two auto-repeating arrow buttons, stacked with no margins, step a clamped 32-bit value. Each
 * press, including each repeat, raises MouseDown and then steps by one. Every change goes through
 * SetValue, which clamps into min_..max_ and raises Change only when the value actually moved.
 */
#include "core/widgets/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

UpDown::UpDown(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setObjectName(QStringLiteral("Up"));
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setObjectName(QStringLiteral("Down"));
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(500);
        b->setAutoRepeatInterval(50);
        b->setFocusPolicy(Qt::ClickFocus);
        // The Ignored vertical policy lets the two buttons share whatever height the control gets,
        // while the width stays fixed at 16.
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        b->setFixedWidth(16);
        layout->addWidget(b);
    }
    // With auto-repeat a held button is pressed again at every repeat.
    connect(up_, &QToolButton::pressed, this, [this] { emit MouseDown(); step(1); });
    connect(down_, &QToolButton::pressed, this, [this] { emit MouseDown(); step(-1); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void UpDown::SetValue(int32_t v)
{
    v = std::clamp(v, min_, max_);
    if (v == value_)
        return;
    value_ = v;
    emit Change(value_);
}

void UpDown::SetRange(int32_t lo, int32_t hi)
{
    min_ = lo;
    // A hi below lo is raised to lo, so SetRange(5, 2) gives the range 5..5.
    max_ = std::max(lo, hi);
    // Re-clamps the current value into the new range, raising Change if it moved.
    SetValue(value_);
}

QSize UpDown::sizeHint() const
{
    return {16, 22};
}

void UpDown::step(int32_t delta)
{
    // Summing in 64 bits keeps value_ + delta from overflowing at INT32_MAX. The clamp brings the
    // sum back into range before it is narrowed.
    const int64_t next = static_cast<int64_t>(value_) + delta;
    SetValue(static_cast<int32_t>(std::clamp<int64_t>(next, min_, max_)));
}
