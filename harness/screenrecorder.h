#pragma once

#include "harness/pictureset.h"
#include "harness/screenshot.h"
#include "harness/xserver.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace harness {

// Every picture of the set that a window's client area shows, in order,
// read by a thread of its own through shared memory about once a
// millisecond. A picture that stays on the screen for a few milliseconds is
// seen, whatever the test's own thread is busy with meanwhile (starting
// xdotool, say, which a loaded machine may take half a second over). It asks
// the server rather than reading Xvfb's screen file (Framebuffer), since the
// server leaves the pointer out of what it hands over, and the tests move
// the pointer over the window.
class ScreenRecorder {
public:
    using Clock = std::chrono::steady_clock;

    struct Sighting {
        int picture;
        Clock::time_point when; // the first read that showed it
    };

    // Starts reading at once; the window must be viewable.
    ScreenRecorder(const XServer& server, XWindow window, const PictureSet& pictures);
    ScreenRecorder(const ScreenRecorder&) = delete;
    ScreenRecorder& operator=(const ScreenRecorder&) = delete;
    ~ScreenRecorder();

    // The pictures seen so far, a new entry at each change, from entry
    // `first` on.
    std::vector<Sighting> seen(std::size_t first = 0) const;
    // Waits until more than `count` pictures have been seen or the deadline
    // has passed; returns how many have been seen.
    std::size_t waitForMore(std::size_t count, Clock::time_point deadline) const;
    // Since when the window has shown no picture of the set, if it shows
    // none at the last read (half painted, minimised, gone).
    std::optional<Clock::time_point> blankSince() const;
    // The last read that differed from the one before, to look at after a
    // failure.
    Screenshot lastShot() const;

private:
    class Reader;
    void run(Reader& reader);
    void record(const Screenshot& shot, Clock::time_point when);

    const PictureSet& pictures_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Sighting> seen_;
    std::optional<Clock::time_point> blankSince_;
    Screenshot lastShot_;

    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace harness
