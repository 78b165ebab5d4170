/*
 * Creates a white top-level window on the server's own connection, names it, and asks the window
 * manager for the given position and size and for keyboard input. It then polls until the window
 * is viewable. keysReceived drains the key presses queued for the window and keeps a running count
 * of them.
 */
#include "harness/plainwindow.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace harness {

PlainWindow::PlainWindow(const XServer& server, int x, int y, int width, int height)
    : display_(server.display())
{
    window_ = XCreateSimpleWindow(display_, server.root(), x, y, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 0, 0, 0xffffff);
    XStoreName(display_, window_, "harness");
    // Placed by its own wish, as a window that remembers its place asks.
    XSizeHints place{};
    // The US flags mark the position and size as the user's own choice.
    place.flags = USPosition | PPosition | USSize | PSize;
    place.x = x;
    place.y = y;
    place.width = width;
    place.height = height;
    XSetWMNormalHints(display_, window_, &place);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(display_, window_, &hints);
    XSelectInput(display_, window_, KeyPressMask);
    XMapWindow(display_, window_);
    XSync(display_, False);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polled every 2 ms for up to 30 s.
    while (!view().viewable()) {
        if (std::chrono::steady_clock::now() > end)
            throw std::runtime_error("the harness's own window did not show within 30 s");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

PlainWindow::~PlainWindow()
{
    XDestroyWindow(display_, window_);
    XSync(display_, False);
}

int PlainWindow::keysReceived()
{
    // The round trip first puts every key event the server has already sent into the queue, so the
    // count includes them; XCheckWindowEvent never blocks.
    XSync(display_, False);
    XEvent event;
    while (XCheckWindowEvent(display_, window_, KeyPressMask, &event) == True)
        ++keys_;
    return keys_;
}

} // namespace harness
