#pragma once
// An up-down control: two small arrow buttons that step a value within a
// range, set beside a text box that shows the value in its own way. The box
// and the control are kept in step by their form.
#include <QWidget>

#include <cstdint>

class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int32_t Value() const { return value_; }
    // Clamps into Min..Max; raises Change when the value changed.
    void SetValue(int32_t v);
    int32_t Min() const { return min_; }
    int32_t Max() const { return max_; }
    // Sets the range (lo above hi is taken as lo = hi) and clamps the value.
    void SetRange(int32_t lo, int32_t hi);
    void SetMax(int32_t hi) { SetRange(min_, hi); }

    QToolButton& UpButton() const { return *up_; }
    QToolButton& DownButton() const { return *down_; }

    QSize sizeHint() const override;

signals:
    // A button was pressed with the mouse (raised before it steps).
    void MouseDown();
    void Change(int32_t value);

private:
    void step(int32_t delta);

    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    int32_t value_ = 0;
    int32_t min_ = 0;
    int32_t max_ = 100;
};
