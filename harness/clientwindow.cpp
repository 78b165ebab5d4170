#include "harness/clientwindow.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace harness {

namespace {

struct Property {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned char* data = nullptr;
    Property() = default;
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
    ~Property() {
        if (data != nullptr)
            XFree(data);
    }
};

bool readProperty(Display* d, Window w, const char* name, Property& p) {
    const Atom atom = XInternAtom(d, name, True);
    if (atom == None)
        return false;
    unsigned long after = 0;
    return XGetWindowProperty(d, w, atom, 0, 4096, False, AnyPropertyType, &p.type, &p.format,
                              &p.count, &after, &p.data) == Success &&
           p.type != None;
}

// Motif's "all" bit turns the listed bits into the ones left out.
unsigned long resolveAll(unsigned long bits, unsigned long everything) {
    return (bits & 1UL) != 0 ? (everything & ~bits) : bits;
}

} // namespace

std::optional<ClientWindow> ClientWindow::find(Display* display, pid_t pid) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return std::nullopt;
    std::optional<ClientWindow> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        ClientWindow candidate(display, children[i]);
        Property p;
        if (candidate.viewable() && readProperty(display, children[i], "_NET_WM_PID", p) &&
            p.format == 32 && p.count == 1 &&
            *reinterpret_cast<unsigned long*>(p.data) == static_cast<unsigned long>(pid))
            found = candidate;
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

bool ClientWindow::viewable() const {
    XWindowAttributes a;
    return XGetWindowAttributes(display_, window_, &a) != 0 && a.map_state == IsViewable;
}

bool ClientWindow::geometry(int& x, int& y, int& width, int& height) const {
    XWindowAttributes a;
    if (XGetWindowAttributes(display_, window_, &a) == 0)
        return false;
    Window child = 0;
    if (XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y,
                              &child) == 0)
        return false;
    width = a.width;
    height = a.height;
    return true;
}

std::string ClientWindow::title() const {
    Property p;
    if (!readProperty(display_, window_, "_NET_WM_NAME", p) || p.format != 8)
        return {};
    return std::string(reinterpret_cast<const char*>(p.data), p.count);
}

std::string ClientWindow::wmName() const {
    Property p;
    if (!readProperty(display_, window_, "WM_NAME", p) || p.format != 8)
        return {};
    return std::string(reinterpret_cast<const char*>(p.data), p.count);
}

SizeHints ClientWindow::sizeHints() const {
    SizeHints result;
    XSizeHints h{};
    long supplied = 0;
    if (XGetWMNormalHints(display_, window_, &h, &supplied) == 0)
        return result;
    result.hasMin = (h.flags & PMinSize) != 0;
    result.hasMax = (h.flags & PMaxSize) != 0;
    result.minWidth = h.min_width;
    result.minHeight = h.min_height;
    result.maxWidth = h.max_width;
    result.maxHeight = h.max_height;
    return result;
}

MotifHints ClientWindow::motifHints() const {
    MotifHints result;
    Property p;
    if (!readProperty(display_, window_, "_MOTIF_WM_HINTS", p) || p.format != 32 || p.count < 3)
        return result;
    const auto* v = reinterpret_cast<const unsigned long*>(p.data);
    result.present = true;
    result.hasFunctions = (v[0] & 1UL) != 0;
    result.hasDecorations = (v[0] & 2UL) != 0;
    result.functions = resolveAll(v[1], 2 | 4 | 8 | 16 | 32);
    result.decorations = resolveAll(v[2], 2 | 4 | 8 | 16 | 32 | 64);
    return result;
}

bool ClientWindow::hasFocus() const {
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(display_, &focused, &revert);
    return focused == window_;
}

void ClientWindow::focus() const {
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XSync(display_, False);
}

Screenshot ClientWindow::grab(int width, int height) const {
    Screenshot shot;
    XImage* image = XGetImage(display_, window_, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return shot;
    shot.width = width;
    shot.height = height;
    shot.pixels.resize(static_cast<std::size_t>(width * height));
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
                        image->green_mask == 0xff00 && image->blue_mask == 0xff;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
        for (int x = 0; x < width; ++x)
            shot.pixels[static_cast<std::size_t>(y * width + x)] =
                (direct ? row[x] : static_cast<std::uint32_t>(XGetPixel(image, x, y))) & 0xffffffU;
    }
    XDestroyImage(image);
    return shot;
}

} // namespace harness
