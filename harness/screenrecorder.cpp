/*
 * Runs a thread of its own that reads a window's client area through an X shared memory image and
 * turns each change into a picture number. Reader owns the connection, the segment and the image,
 * and fills a Screenshot only when the bytes differ from the last read. record matches it outside
 * the lock, then appends a Sighting when the picture changes, or notes when the screen went blank.
 * The public readers take mutex_, and changed_ wakes waiters on each new sighting. The constructor
 * returns only once the Reader has started or failed.
 */
#include "harness/screenrecorder.h"

#include <cerrno>
#include <cstring>
#include <future>
#include <stdexcept>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace harness {

// The window's client area through a shared memory image on a connection
// of the recorder's own: a read costs the X server a copy, not a transfer.
class ScreenRecorder::Reader {
public:
    // Every failure after XOpenDisplay goes through fail; attached_ and the members still null
    // tell release which steps to undo.
    Reader(const std::string& displayName, XWindow window)
        : window_(window)
    {
        display_ = XOpenDisplay(displayName.c_str());
        if (display_ == nullptr)
            throw std::runtime_error("cannot open display " + displayName);
        XWindowAttributes a;
        if (XShmQueryExtension(display_) == False || XGetWindowAttributes(display_, window, &a) == 0)
            fail("the window cannot be read through shared memory");
        // The image is created without data first, because its bytes_per_line sets the size of the
        // segment made next.
        image_ = XShmCreateImage(display_, a.visual, static_cast<unsigned>(a.depth), ZPixmap, nullptr,
                                 &segment_, PictureSet::clientWidth, PictureSet::clientHeight);
        if (image_ == nullptr)
            fail("XShmCreateImage failed");
        segment_.shmid = shmget(
            IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line * image_->height), IPC_CREAT | 0600);
        if (segment_.shmid == -1)
            fail(std::string("shmget: ") + std::strerror(errno));
        void* address = shmat(segment_.shmid, nullptr, 0);
        // Marked for removal now, so that no run leaves it behind; it goes
        // once both sides have let go.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
        if (address == reinterpret_cast<void*>(-1))
            fail(std::string("shmat: ") + std::strerror(errno));
        // The image and the segment share one buffer, which the server fills on each XShmGetImage.
        segment_.shmaddr = image_->data = static_cast<char*>(address);
        segment_.readOnly = False;
        if (XShmAttach(display_, &segment_) == False)
            fail("XShmAttach failed");
        attached_ = true;
        // The round trip makes sure the server has processed the attach before the first read.
        XSync(display_, False);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() { release(); }

    enum class Read { Same, Changed, Unreadable };

    // The client area now, into `shot` when it differs from the last read.
    // Unreadable while the window is unmapped or gone.
    Read read(Screenshot& shot)
    {
        // Returns 0 when the read fails, e.g. when the window is unmapped. Clearing previous_
        // makes the next good read count as Changed, even if its bytes match the last good one.
        if (XShmGetImage(display_, window_, image_, 0, 0, AllPlanes) == 0) {
            previous_.clear();
            return Read::Unreadable;
        }
        const std::size_t bytes = static_cast<std::size_t>(image_->bytes_per_line * image_->height);
        // Comparing raw bytes is cheap next to copyPixels and matching, so an unchanged screen
        // costs only this memcmp.
        if (previous_.size() == bytes && std::memcmp(previous_.data(), image_->data, bytes) == 0)
            return Read::Same;
        previous_.assign(image_->data, image_->data + bytes);
        copyPixels(*image_, shot);
        return Read::Changed;
    }

private:
    // Lets go of whatever has been made so far.
    void release()
    {
        if (attached_) {
            XShmDetach(display_, &segment_);
            XSync(display_, False);
        }
        // shmaddr is set only after shmat has succeeded, so a null here means there is nothing to
        // detach.
        if (segment_.shmaddr != nullptr)
            shmdt(segment_.shmaddr);
        if (image_ != nullptr) {
            // The data belongs to the segment, not to the image, so the pointer is cleared before
            // XDestroyImage frees the image.
            image_->data = nullptr;
            XDestroyImage(image_);
        }
        XCloseDisplay(display_);
    }

    [[noreturn]] void fail(const std::string& why)
    {
        release();
        throw std::runtime_error("the screen recorder cannot start: " + why);
    }

    XDisplay* display_ = nullptr;
    XWindow window_;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
    bool attached_ = false;
    std::vector<char> previous_;
};

ScreenRecorder::ScreenRecorder(const XServer& server, XWindow window, const PictureSet& pictures)
    : pictures_(pictures)
{
    std::promise<void> ready;
    auto started = ready.get_future();
    // The Reader is built on the recorder's thread, so its connection is used by that thread only;
    // the promise carries either success or the constructor's exception back.
    thread_ = std::thread([this, name = server.name(), window, &ready] {
        std::optional<Reader> reader;
        try {
            reader.emplace(name, window);
        } catch (...) {
            ready.set_exception(std::current_exception());
            return;
        }
        ready.set_value();
        // reader stays alive on this thread's stack until run returns.
        run(*reader);
    });
    try {
        // get rethrows a Reader failure here. The thread has already returned by then, and it is
        // joined before the rethrow, because destroying a joinable std::thread terminates the
        // program.
        started.get();
    } catch (...) {
        thread_.join();
        throw;
    }
}

ScreenRecorder::~ScreenRecorder()
{
    // The thread sees the flag within one loop, that is a read, a possible match and a 1 ms sleep;
    // the Reader is released on that thread as run returns.
    stopping_ = true;
    thread_.join();
}

void ScreenRecorder::run(Reader& reader)
{
    Screenshot shot;
    while (!stopping_) {
        // Only a change needs matching against the set.
        switch (reader.read(shot)) {
        case Reader::Read::Same: break;
        case Reader::Read::Changed: record(shot, Clock::now()); break;
        // An unreadable window is recorded as an empty screenshot, which matches nothing and so
        // starts or continues a blank spell.
        case Reader::Read::Unreadable: record(Screenshot{}, Clock::now()); break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void ScreenRecorder::record(const Screenshot& shot, Clock::time_point when)
{
    // Matching takes a while; the lock is not held meanwhile.
    std::unique_lock lock(mutex_);
    // The hint is the last picture seen, so identify usually finds the match on its first try.
    const int hint = seen_.empty() ? 0 : seen_.back().picture;
    lock.unlock();
    std::optional<int> picture;
    if (!shot.pixels.empty())
        picture = pictures_.identify(shot, hint);
    lock.lock();
    // An empty read keeps the last real screenshot for inspection.
    if (!shot.pixels.empty())
        lastShot_ = shot;
    // A screen that matches nothing only sets blankSince_, keeping the earliest such time; seen_
    // stays as it is.
    if (!picture.has_value()) {
        if (!blankSince_)
            blankSince_ = when;
        return;
    }
    blankSince_.reset();
    // A return to the same picture, say after a blank spell, adds no sighting: seen_ never holds
    // the same picture twice in a row.
    if (seen_.empty() || seen_.back().picture != picture.value()) {
        seen_.push_back({picture.value(), when});
        changed_.notify_all();
    }
}

std::vector<ScreenRecorder::Sighting> ScreenRecorder::seen(std::size_t first) const
{
    std::lock_guard lock(mutex_);
    // A first index at or past the end gives an empty list.
    if (first >= seen_.size())
        return {};
    return {seen_.begin() + static_cast<std::ptrdiff_t>(first), seen_.end()};
}

std::size_t ScreenRecorder::waitForMore(std::size_t count, Clock::time_point deadline) const
{
    std::unique_lock lock(mutex_);
    // The predicate guards against spurious wakeups. On timeout the current size is returned, and
    // callers compare it with count.
    changed_.wait_until(lock, deadline, [&] { return seen_.size() > count; });
    return seen_.size();
}

std::optional<ScreenRecorder::Clock::time_point> ScreenRecorder::blankSince() const
{
    std::lock_guard lock(mutex_);
    return blankSince_;
}

Screenshot ScreenRecorder::lastShot() const
{
    std::lock_guard lock(mutex_);
    return lastShot_;
}

} // namespace harness
