#pragma once
// One vertex (X, Y in 1/65536 of the shape's box from (X1, Y1)). Only the
// vertices of a freeform shape can be written.
#include <QPointer>
#include <cstdint>

class Canvas;

class Vertex {
public:
    Vertex() = default;
    Vertex(Canvas* canvas, int32_t id, int index);
    bool IsValid() const;
    int32_t X() const;
    void SetX(int32_t v) const;
    int32_t Y() const;
    void SetY(int32_t v) const;

private:
    void Set(bool isX, int32_t v) const;
    QPointer<Canvas> c_;
    int32_t id_ = 0;
    int index_ = 0;  // from 0
};
