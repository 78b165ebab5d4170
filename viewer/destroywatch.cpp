#include "viewer/destroywatch.h"

#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace viewer {

DestroyWatch::DestroyWatch(QWidget& watched)
    : window(watched)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool DestroyWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Exactly: with the top bit set, the event is one another client sent,
    // and the window may well be there still.
    if (event->response_type != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (window.internalWinId() != 0 && destroyed->window == window.internalWinId())
        window.close();
    return false;
}

} // namespace viewer
