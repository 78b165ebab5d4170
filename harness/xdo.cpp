#include "harness/xdo.h"

#include <chrono>
#include <stdexcept>

namespace harness {

void Xdo::run(const std::vector<std::string>& args) const
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    const int status = runCommand(argv, server_.clientOptions(), std::chrono::seconds(60));
    if (status != 0)
        throw std::runtime_error("xdotool " + args.front() + " failed with status " + std::to_string(status));
}

std::unique_ptr<Process> Xdo::start(const std::vector<std::string>& args) const
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return std::make_unique<Process>(argv, server_.clientOptions());
}

void Xdo::keys(const std::vector<std::string>& keysyms, int delayMs) const
{
    std::vector<std::string> args{"key", "--clearmodifiers", "--delay", std::to_string(delayMs)};
    args.insert(args.end(), keysyms.begin(), keysyms.end());
    run(args);
}

void Xdo::moveTo(int x, int y) const
{
    // xdotool's --sync waits 15 s for a move that cannot happen.
    if (x == x_ && y == y_)
        return;
    if (x_ < 0) {
        // Where the server first put the pointer is unknown: park it in the
        // corner first (without waiting), so the move below always moves it.
        run({"mousemove", x == 0 && y == 0 ? "1" : "0", "0"});
    }
    x_ = x;
    y_ = y;
    run({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
}

void Xdo::click() const
{
    run({"click", "1"});
}

void Xdo::destroyWindow(XWindow window) const
{
    run({"windowclose", std::to_string(window)});
}

// Two presses 60 ms apart at one spot: a double click by any platform's rule.
void Xdo::doubleClick() const
{
    run({"click", "--repeat", "2", "--delay", "60", "1"});
}

} // namespace harness
