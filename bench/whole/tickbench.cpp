// The tick path at the shortest interval, inside the real window on the
// real platform: how many ticks come a second, how many of them reach the
// screen as a paint of the picture area, and what processor time it costs.
// Prints one line: ticks per second, painted share, CPU seconds per second.

#include "viewer/viewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class PaintCounter : public QObject {
public:
    long paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Runs events for the given time. A loop of its own: quitting the
// application would close the window first.
void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 3;
    int runTimeArgc = 1;
    QApplication application(runTimeArgc, argv);
    viewer::Korvan korvan;
    korvan.show();
    korvan.activateWindow();
    QElapsedTimer wait;
    wait.start();
    while (korvan.state().v2 == 0) {
        if (wait.elapsed() > 20000) {
            std::fprintf(stderr, "the window was never activated\n");
            return 1;
        }
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }

    long ticks = 0;
    QObject::connect(&korvan.timer1(), &viewer::Timer1::timer, [&ticks] { ++ticks; });
    PaintCounter counter;
    korvan.picture1().installEventFilter(&counter);

    // One mouse move over the picture, as the platform delivers it: from
    // then on the timer runs at its shortest interval.
    const QPointF at(200, 300);
    QMouseEvent move(QEvent::MouseMove, at, korvan.picture1().mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&korvan.picture1(), &move);
    runFor(500);

    ticks = 0;
    counter.paints = 0;
    QElapsedTimer wall;
    const double cpu0 = processCpuSeconds();
    wall.start();
    runFor(seconds * 1000);
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
    const double cpu = processCpuSeconds() - cpu0;

    std::printf("%.1f %.3f %.4f\n", static_cast<double>(ticks) / elapsed,
                ticks > 0 ? static_cast<double>(counter.paints) / static_cast<double>(ticks) : 0.0,
                cpu / elapsed);
    return 0;
}
