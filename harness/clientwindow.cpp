/*
 * Finds the top-level window of a client process by walking the root's children two levels down
 * and matching _NET_WM_PID, then reads that window's geometry and window-manager properties and
 * sends it the requests a taskbar sends. Each property read goes through readProperty into a
 * Property, which frees the data the server returned when it goes out of scope. Reads return an
 * empty or default result when the property is absent or has another format. Every request method
 * calls XSync, so the server has handled the request before the method returns.
 */
#include "harness/clientwindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace harness {

namespace {

// One XGetWindowProperty result; copying is deleted so that data is freed exactly once.
struct Property {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned char* data = nullptr;
    Property() = default;
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
    ~Property()
    {
        if (data != nullptr)
            XFree(data);
    }
};

bool readProperty(Display* d, Window w, const char* name, Property& p)
{
    // With only_if_exists set, an atom nobody has interned comes back None; no window can then
    // carry the property, so there is no need to ask.
    const Atom atom = XInternAtom(d, name, True);
    if (atom == None)
        return false;
    unsigned long after = 0;
    // XGetWindowProperty returns Success for a missing property too, with type None, hence the
    // second test. The length is in 32-bit units, so anything past 4096 of them is cut off and the
    // count left in after is dropped.
    return XGetWindowProperty(d, w, atom, 0, 4096, False, AnyPropertyType, &p.type, &p.format, &p.count,
                              &after, &p.data) == Success &&
           p.type != None;
}

// Motif's "all" bit turns the listed bits into the ones left out.
unsigned long resolveAll(unsigned long bits, unsigned long everything)
{
    // With bits 1|8 and everything 62 (2|4|8|16|32), the result is 62 & ~9 = 54, that is
    // 2|4|16|32: all but minimise.
    return (bits & 1UL) != 0 ? (everything & ~bits) : bits;
}

} // namespace

std::optional<ClientWindow> ClientWindow::find(Display* display, pid_t pid)
{
    // Depth 1 without a window manager, 2 inside a frame; openbox puts no
    // window deeper.
    std::vector<Window> level{DefaultRootWindow(display)};
    // Each pass collects the children of every window in level and checks them before going one
    // level deeper, so a match at depth 1 wins over one at depth 2.
    for (int depth = 1; depth <= 2; ++depth) {
        std::vector<Window> next;
        for (const Window parentWindow : level) {
            Window root = 0, parent = 0;
            Window* children = nullptr;
            unsigned int count = 0;
            // A window whose tree can't be read is skipped; the rest of the level is still
            // searched.
            if (XQueryTree(display, parentWindow, &root, &parent, &children, &count) == 0)
                continue;
            next.insert(next.end(), children, children + count);
            // children may be null when count is 0.
            if (children != nullptr)
                XFree(children);
        }
        for (const Window w : next) {
            ClientWindow candidate(display, w);
            Property p;
            // Xlib hands format-32 data back as an array of long, hence the unsigned long read.
            // Unmapped windows are passed over even when the pid matches.
            if (candidate.viewable() && readProperty(display, w, "_NET_WM_PID", p) && p.format == 32 &&
                p.count == 1 && *reinterpret_cast<unsigned long*>(p.data) == static_cast<unsigned long>(pid))
                return candidate;
        }
        level = std::move(next);
    }
    return std::nullopt;
}

bool ClientWindow::viewable() const
{
    XWindowAttributes a;
    // IsViewable needs the window and all its ancestors mapped, so a client inside an unmapped
    // frame does not count.
    return XGetWindowAttributes(display_, window_, &a) != 0 && a.map_state == IsViewable;
}

bool ClientWindow::geometry(int& x, int& y, int& width, int& height) const
{
    XWindowAttributes a;
    if (XGetWindowAttributes(display_, window_, &a) == 0)
        return false;
    Window child = 0;
    // Translating the window's own origin to the root gives its place on the screen even inside a
    // frame, whereas the attributes' x and y are relative to the parent.
    if (XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child) == 0)
        return false;
    width = a.width;
    height = a.height;
    return true;
}

std::string ClientWindow::title() const
{
    Property p;
    if (!readProperty(display_, window_, "_NET_WM_NAME", p) || p.format != 8)
        return {};
    // For format 8, count is the number of bytes, so the string takes that length and needs no
    // terminator.
    return std::string(reinterpret_cast<const char*>(p.data), p.count);
}

std::string ClientWindow::wmName() const
{
    Property p;
    if (!readProperty(display_, window_, "WM_NAME", p) || p.format != 8)
        return {};
    return std::string(reinterpret_cast<const char*>(p.data), p.count);
}

SizeHints ClientWindow::sizeHints() const
{
    SizeHints result;
    XSizeHints h{};
    long supplied = 0;
    // Without WM_NORMAL_HINTS the result keeps hasMin and hasMax false.
    if (XGetWMNormalHints(display_, window_, &h, &supplied) == 0)
        return result;
    result.hasMin = (h.flags & PMinSize) != 0;
    result.hasMax = (h.flags & PMaxSize) != 0;
    // The sizes are copied whatever the flags say; they mean something only where hasMin or hasMax
    // is set.
    result.minWidth = h.min_width;
    result.minHeight = h.min_height;
    result.maxWidth = h.max_width;
    result.maxHeight = h.max_height;
    return result;
}

MotifHints ClientWindow::motifHints() const
{
    MotifHints result;
    Property p;
    // Flags, functions and decorations are the first three longs; a shorter property is treated as
    // absent.
    if (!readProperty(display_, window_, "_MOTIF_WM_HINTS", p) || p.format != 32 || p.count < 3)
        return result;
    const auto* v = reinterpret_cast<const unsigned long*>(p.data);
    result.present = true;
    // Bit 1 of the flags marks the functions field as valid, bit 2 the decorations field.
    result.hasFunctions = (v[0] & 1UL) != 0;
    result.hasDecorations = (v[0] & 2UL) != 0;
    result.functions = resolveAll(v[1], 2 | 4 | 8 | 16 | 32);
    result.decorations = resolveAll(v[2], 2 | 4 | 8 | 16 | 32 | 64);
    return result;
}

FrameExtents ClientWindow::frameExtents() const
{
    FrameExtents extents;
    Property p;
    if (!readProperty(display_, window_, "_NET_FRAME_EXTENTS", p) || p.format != 32 || p.count != 4)
        return extents;
    // The four values come in the order left, right, top, bottom.
    const auto* v = reinterpret_cast<const long*>(p.data);
    extents.left = static_cast<int>(v[0]);
    extents.right = static_cast<int>(v[1]);
    extents.top = static_cast<int>(v[2]);
    extents.bottom = static_cast<int>(v[3]);
    return extents;
}

std::vector<std::string> ClientWindow::allowedActions() const
{
    std::vector<std::string> actions;
    Property p;
    if (!readProperty(display_, window_, "_NET_WM_ALLOWED_ACTIONS", p) || p.format != 32)
        return actions;
    const auto* atoms = reinterpret_cast<const Atom*>(p.data);
    for (unsigned long i = 0; i < p.count; ++i) {
        // An atom the server can't name yields null and is left out of the list.
        char* name = XGetAtomName(display_, atoms[i]);
        if (name != nullptr) {
            actions.emplace_back(name);
            XFree(name);
        }
    }
    return actions;
}

bool ClientWindow::managed() const
{
    Property p;
    // Any WM_STATE counts, whatever state it holds, normal or iconic.
    return readProperty(display_, window_, "WM_STATE", p) && p.count >= 1;
}

bool ClientWindow::iconic() const
{
    Property p;
    return readProperty(display_, window_, "WM_STATE", p) && p.format == 32 && p.count >= 1 &&
           *reinterpret_cast<const long*>(p.data) == IconicState;
}

bool ClientWindow::hasFocus() const
{
    Window focused = 0;
    int revert = 0;
    // Only focus on this very window counts; focus on its frame or on a child gives false.
    XGetInputFocus(display_, &focused, &revert);
    return focused == window_;
}

void ClientWindow::focus() const
{
    // RevertToParent: should the window become unviewable, focus passes to its parent.
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XSync(display_, False);
}

void ClientWindow::sendToRoot(const char* message, long first, long second) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    // The event names the client window but goes to the root with the substructure masks, which is
    // where a window manager listens for these requests.
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display_, message, False);
    event.xclient.format = 32;
    // _NET_ACTIVE_WINDOW takes the source first and the timestamp second, _NET_CLOSE_WINDOW the
    // other way round; activate and requestClose pass their arguments to match.
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display_, False);
}

// Source 2: a pager or taskbar, which the window manager obeys at once.
void ClientWindow::activate() const
{
    sendToRoot("_NET_ACTIVE_WINDOW", 2, CurrentTime);
}

void ClientWindow::minimize() const
{
    // XIconifyWindow sends WM_CHANGE_STATE to the root; it is the window manager that acts on it.
    XIconifyWindow(display_, window_, DefaultScreen(display_));
    XSync(display_, False);
}

void ClientWindow::requestClose() const
{
    sendToRoot("_NET_CLOSE_WINDOW", CurrentTime, 2);
}

void ClientWindow::sendDestroyNotify() const
{
    XEvent event{};
    event.xdestroywindow.type = DestroyNotify;
    event.xdestroywindow.event = window_;
    event.xdestroywindow.window = window_;
    // Sent to the window itself with StructureNotifyMask, so it reaches clients that watch the
    // window's structure; the event arrives marked as sent by a client.
    XSendEvent(display_, window_, False, StructureNotifyMask, &event);
    XSync(display_, False);
}

void ClientWindow::map() const
{
    XMapWindow(display_, window_);
    XSync(display_, False);
}

} // namespace harness
