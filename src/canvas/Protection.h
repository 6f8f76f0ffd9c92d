#pragma once
// Shape.Protection: a locked shape (the view neither moves nor resizes it).
#include <QPointer>
#include <cstdint>
#include <vector>

class Canvas;

class Protection {
public:
    Protection() = default;
    Protection(Canvas* canvas, std::vector<int32_t> ids);
    bool Locked() const;
    void SetLocked(bool on) const;

private:
    QPointer<Canvas> c_;
    std::vector<int32_t> ids_;
};
