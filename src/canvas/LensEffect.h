#pragma once
// Shape.Lens: lens type and amount (type 9 is transparency by the amount in
// percent; type 9, amount 50 is the look of the picture groups). The lens
// shows only while Shape.LensOn is set.
#include <QPointer>
#include <cstdint>
#include <vector>

class Canvas;

class LensEffect {
public:
    LensEffect() = default;
    LensEffect(Canvas* canvas, std::vector<int32_t> ids);
    int32_t LensType() const;
    void SetLensType(int32_t t) const;
    int32_t LensAmount() const;
    void SetLensAmount(int32_t a) const;

private:
    QPointer<Canvas> c_;
    std::vector<int32_t> ids_;
};
