#pragma once

#include "motion/motion.h"
#include "viewer/destroywatch.h"
#include "viewer/framestore.h"
#include "viewer/image1.h"

#include <QWidget>

#include <cstdint>

namespace viewer {

class Picture1;
class Timer1;

// The program's one window, fixed from creation to the end: a title-only
// window with a 400 x 702 client area centred on the screen, the picture
// area Picture1 over all of it, Timer1 ticking from creation, and the 21
// picture holders. It keeps the motion state, the mouse memory and the
// frame store, and handles Activate only; all input comes through Picture1.
class Korvan : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* title = "Korvan  Quellaris     Use: ESC , . /  Mouse SpaceBar";
    static constexpr int clientWidth = 400;
    static constexpr int clientHeight = 702;

    // The holders carry the pictures built into the program.
    Korvan();
    explicit Korvan(const Image1& holders);

    // The handlers, each running to its end.
    void activate();
    void tick();
    void keyPress(std::int16_t code);
    void click();
    void dblClick();
    void mouseMove(float X, float Y);

    [[nodiscard]] const motion::MotionState& state() const { return motionState; }
    [[nodiscard]] float XYold() const { return mouseMemory; }
    [[nodiscard]] Picture1& picture1() { return *picture; }
    [[nodiscard]] Timer1& timer1() { return *timer; }
    [[nodiscard]] const Image1& image1() const { return holders; }
    [[nodiscard]] const FrameStore& frames() const { return frameStore; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static void yieldToPendingEvents();
    void centreOnScreen();
    void endProgram();

    motion::MotionState motionState;
    float mouseMemory = 0.0f;
    Image1 holders;
    FrameStore frameStore;
    Picture1* picture;
    Timer1* timer;
    bool activated = false;
    bool placed = false;
    DestroyWatch destroyWatch{*this};
};

} // namespace viewer
