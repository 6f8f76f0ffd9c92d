#pragma once
// The player's clock in the program: QElapsedTimer for the time and a precise
// single-shot QTimer for the pending call. Between calls nothing runs, so a
// waiting stepper takes no processor time.
#include <QElapsedTimer>
#include <QTimer>

#include "player/PlayerClock.h"

class QtPlayerClock : public PlayerClock {
public:
    QtPlayerClock();

    double NowMs() const override;
    void CallAfter(double delayMs, std::function<void()> due) override;
    void Cancel() override;

private:
    QElapsedTimer elapsed_;
    QTimer timer_;
    std::function<void()> due_;
};
