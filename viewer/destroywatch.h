#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

namespace viewer {

// A window destroyed from outside (xdotool windowclose, a killed frame)
// gets no close event: Qt only sees it go. This closes the widget then, so
// the program ends as it does when the window manager closes the window.
class DestroyWatch : public QAbstractNativeEventFilter {
public:
    // Watches the window from now on; the application must exist.
    explicit DestroyWatch(QWidget& window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& window;
};

} // namespace viewer
