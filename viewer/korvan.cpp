#include "viewer/korvan.h"

#include "viewer/picture1.h"
#include "viewer/timer1.h"
#include "viewer/windowframe.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace viewer {

Korvan::Korvan()
    : Korvan(Image1::embedded())
{
}

Korvan::Korvan(const Image1& pictures)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , holders(pictures)
    , picture(new Picture1(this))
    , timer(new Timer1(picture))
{
    setWindowTitle(QString::fromLatin1(title));
    setFixedSize(clientWidth, clientHeight);
    setFocusProxy(picture);

    connect(timer, &Timer1::timer, this, &Korvan::tick);
    connect(picture, &Picture1::keyPress, this, &Korvan::keyPress);
    connect(picture, &Picture1::click, this, &Korvan::click);
    connect(picture, &Picture1::dblClick, this, &Korvan::dblClick);
    connect(picture, &Picture1::mouseMove, this, &Korvan::mouseMove);
}

void Korvan::activate()
{
    picture->setVisible(true);
    frameStore.store(0, holders.picture(0));
    picture->setPicture(frameStore(0));
    // Hidden, the area raises no input events, so only ticks can run in the
    // yields below, and they find the motion state all 0.
    picture->setVisible(false);
    for (int i = 1; i <= 20; ++i) {
        frameStore.store(i, holders.picture(i));
        yieldToPendingEvents();
    }
    picture->setPicture(frameStore(0));
    picture->setVisible(true);
    motion::setStartValues(motionState);
}

void Korvan::tick()
{
    const int index = motion::stepRule(motionState);
    picture->setPicture(frameStore(index));
}

void Korvan::keyPress(std::int16_t code)
{
    if (motion::keyRule(motionState, code) == motion::KeyOutcome::EndProgram)
        endProgram();
}

void Korvan::click()
{
    motion::clickRule(motionState);
}

void Korvan::dblClick()
{
    endProgram();
}

void Korvan::mouseMove(float X, float Y)
{
    if (const auto interval = motion::mouseRule(motionState, mouseMemory, X, Y))
        timer->setInterval(*interval);
}

bool Korvan::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && !activated) {
        // A window manager tells the frame only once the window is mapped:
        // centre it again, frame and all, before the program starts.
        centreOnScreen();
        activated = true;
        activate();
        // Typed characters reach the program only through Picture1.
        picture->setFocus(Qt::ActiveWindowFocusReason);
    }
    return handled;
}

void Korvan::closeEvent(QCloseEvent* event)
{
    // Closed by the window manager's own means: the same end as Escape.
    endProgram();
    event->accept();
}

void Korvan::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!placed) {
        placed = true;
        centreOnScreen();
    }
}

void Korvan::centreOnScreen()
{
    // Whole pixels, the frame included as far as the window manager has
    // stated it; the window itself is placed inside the frame.
    const QRect available = screen()->availableGeometry();
    const QMargins frame = windowFrame(*this);
    const QSize outer = size().grownBy(frame);
    windowHandle()->setPosition(available.x() + (available.width() - outer.width()) / 2 + frame.left(),
                                available.y() + (available.height() - outer.height()) / 2 + frame.top());
}

void Korvan::yieldToPendingEvents()
{
    QCoreApplication::processEvents();
}

void Korvan::endProgram()
{
    // Nothing may follow the end: cut every handler off from its events, so
    // that no tick, picture or input comes while the event loop winds down.
    disconnect(timer, nullptr, this, nullptr);
    disconnect(picture, nullptr, this, nullptr);
    hide();
    QCoreApplication::exit(0);
}

} // namespace viewer
