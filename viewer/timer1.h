#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>

class QWidget;

namespace viewer {

// The window's timer: ticks every Interval milliseconds from its creation,
// 500 at first, whether its container shows or not. Interval keeps the
// value set, but ticks come no faster than once per frame of the screen, so
// that every tick's picture reaches the screen: at a literal 1 ms a 60 Hz
// screen would show one tick in about fifteen, and the crank would seem to
// turn backward.
class Timer1 : public QObject {
    Q_OBJECT

public:
    static constexpr std::int32_t startInterval = 500;

    explicit Timer1(QWidget* container);

    // Never stops the timer: 0 or less ticks at the shortest period.
    void setInterval(std::int32_t milliseconds);
    [[nodiscard]] std::int32_t interval() const { return Interval; }

    // Milliseconds between ticks as they come: Interval, but no less than
    // one frame of the container's screen.
    [[nodiscard]] int period() const { return ticker.interval(); }
    [[nodiscard]] int shortestPeriod() const;
    [[nodiscard]] bool isActive() const { return ticker.isActive(); }
    [[nodiscard]] int remainingTime() const { return ticker.remainingTime(); }

signals:
    void timer();

private:
    QWidget* container;
    QTimer ticker;
    std::int32_t Interval = startInterval;
};

} // namespace viewer
