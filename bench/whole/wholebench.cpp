// The whole program against a bare Qt window of its size, each started as
// a person starts it, in a private X server: time from process start to the
// first picture on the screen, resident memory after start, and the tick
// path at the shortest interval. Several runs, A and B in turn, medians.

#include "harness/clientwindow.h"
#include "harness/pictureset.h"
#include "harness/process.h"
#include "harness/xserver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::uint32_t bareColour = 0x20a040;

struct Start {
    double ms = 0;
    double rssMiB = 0;
};

double residentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    throw std::runtime_error("no VmRSS for the program");
}

bool bareOnScreen(const harness::Screenshot& shot)
{
    return !shot.pixels.empty() &&
           std::all_of(shot.pixels.begin(), shot.pixels.end(),
                       [](std::uint32_t p) { return p == bareColour; });
}

// From fork to the first screenshot that shows the overview (or the bare
// window's colour), then resident memory once the program has settled.
Start measureStart(const harness::XServer& server, const harness::PictureSet& pictures,
                   const std::string& program, bool korvan)
{
    const auto t0 = Clock::now();
    harness::Process process({program}, server.clientOptions());
    std::optional<harness::ClientWindow> window;
    for (;;) {
        if (!process.running())
            throw std::runtime_error(program + " ended during start-up");
        if (Clock::now() - t0 > 30s)
            throw std::runtime_error(program + " showed nothing within 30 s");
        if (!window)
            window = harness::ClientWindow::find(server.display(), process.pid());
        if (window) {
            const auto shot = window->grab(harness::PictureSet::clientWidth, harness::PictureSet::clientHeight);
            const bool shown = korvan ? pictures.differingPixels(shot, 0, harness::PictureSet::pixelTolerance) <=
                                            harness::PictureSet::pixelTolerance
                                      : bareOnScreen(shot);
            if (shown)
                break;
        }
        std::this_thread::sleep_for(200us);
    }
    Start result;
    result.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    std::this_thread::sleep_for(500ms);
    result.rssMiB = residentMiB(process.pid());
    return result;
}

struct Ticks {
    double perSecond = 0, painted = 0, cpu = 0;
};

Ticks measureTicks(const harness::XServer& server, int seconds)
{
    char path[] = "/tmp/korvan-tickbench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        throw std::runtime_error("no temporary file");
    close(fd);
    auto options = server.clientOptions();
    options.outputPath = path;
    const int status = harness::runCommand({KORVAN_TICK_PROGRAM, std::to_string(seconds)}, options,
                                       std::chrono::seconds(seconds + 60));
    std::ifstream in(path);
    Ticks t;
    in >> t.perSecond >> t.painted >> t.cpu;
    const bool read = static_cast<bool>(in);
    unlink(path);
    if (status != 0 || !read)
        throw std::runtime_error("the tick benchmark failed");
    return t;
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread spread(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {v.front(), median, v.back()};
}

std::string show(const Spread& s, const char* format)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, s.median);
    std::string text = buffer;
    std::snprintf(buffer, sizeof buffer, format, s.min);
    text += std::string(" (") + buffer;
    std::snprintf(buffer, sizeof buffer, format, s.max);
    return text + " to " + buffer + ")";
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 7;
    int seconds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--seconds")
            seconds = std::max(1, std::atoi(argv[i + 1]));
    }
    try {
        const harness::XServer server;
        const harness::PictureSet pictures(KORVAN_ASSETS_DIR);

        // One of each first, not counted: it fills the file caches.
        measureStart(server, pictures, KORVAN_PROGRAM, true);
        measureStart(server, pictures, KORVAN_BARE_PROGRAM, false);
        std::vector<double> korvanMs, bareMs, ratio, korvanRss, bareRss;
        for (int run = 0; run < runs; ++run) {
            Start k, b;
            // A B, then B A: drift of the machine falls on both alike.
            if (run % 2 == 0) {
                k = measureStart(server, pictures, KORVAN_PROGRAM, true);
                b = measureStart(server, pictures, KORVAN_BARE_PROGRAM, false);
            } else {
                b = measureStart(server, pictures, KORVAN_BARE_PROGRAM, false);
                k = measureStart(server, pictures, KORVAN_PROGRAM, true);
            }
            korvanMs.push_back(k.ms);
            bareMs.push_back(b.ms);
            ratio.push_back(k.ms / b.ms);
            korvanRss.push_back(k.rssMiB);
            bareRss.push_back(b.rssMiB);
        }
        std::vector<double> tickRate, painted, cpu;
        for (int run = 0; run < runs; ++run) {
            const Ticks t = measureTicks(server, seconds);
            tickRate.push_back(t.perSecond);
            painted.push_back(t.painted);
            cpu.push_back(t.cpu);
        }
        std::vector<double> extra;
        for (std::size_t i = 0; i < korvanRss.size(); ++i)
            extra.push_back(korvanRss[i] - bareRss[i]);

        std::printf("%d runs each; median (min to max)\n\n", runs);
        std::printf("| figure | korvan | bare Qt window | korvan / bare |\n");
        std::printf("|---|---|---|---|\n");
        std::printf("| start-up to overview on screen (bare: to its colour), ms | %s | %s | %s |\n",
                    show(spread(korvanMs), "%.0f").c_str(), show(spread(bareMs), "%.0f").c_str(),
                    show(spread(ratio), "%.2f").c_str());
        std::printf("| resident memory after start, MiB | %s | %s | +%s MiB |\n",
                    show(spread(korvanRss), "%.1f").c_str(), show(spread(bareRss), "%.1f").c_str(),
                    show(spread(extra), "%.1f").c_str());
        std::printf("| ticks per second, shortest interval | %s | | |\n",
                    show(spread(tickRate), "%.1f").c_str());
        std::printf("| share of ticks painted | %s | | |\n", show(spread(painted), "%.2f").c_str());
        std::printf("| processor time per second while ticking, s | %s | | |\n",
                    show(spread(cpu), "%.3f").c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
