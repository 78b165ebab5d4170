// The whole program against a bare Qt window of its size, each started as
// a person starts it, in a private X server: time and processor time from
// process start to the first picture on the screen, resident memory after
// start, and the tick path at the shortest interval.
//
// The two programs take turns round by round, and each round gives one
// ratio, so a machine busy with other work weighs on both alike. The probe
// reads the screen from the file Xvfb keeps it in and asks the server
// nothing while a program starts: a probe that asks loads the very server
// the program waits for.

#include "harness/clientwindow.h"
#include "harness/framebuffer.h"
#include "harness/pictureset.h"
#include "harness/process.h"
#include "harness/xdo.h"
#include "harness/xserver.h"

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using harness::PictureSet;
using harness::Screenshot;

constexpr std::uint32_t bareColour = 0x20a040;
// Between two looks at the screen: fine enough for start-ups of tens of
// milliseconds, and each look is a few microseconds of work.
constexpr auto lookInterval = 500us;
// Every this many pixels across and down, one pixel of the quick look.
constexpr int sampleStep = 32;
// A start takes well under a second, even on a busy machine; one that has
// shown nothing after this went by unseen.
constexpr auto patience = 10s;
// Where the screen is saved when a start went by unseen.
constexpr const char* unseenScreen = "/tmp/korvan-wholebench-unseen.png";

struct Start {
    double ms = 0;
    double cpuMs = 0;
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

// Processor time of every thread of the process, those ended included.
double cpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double loadAverage()
{
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    return load;
}

// A program to start and what its client area shows once it has started.
class Program {
public:
    Program(std::string name, std::string path, std::function<bool(const Screenshot&)> started)
        : name_(std::move(name))
        , path_(std::move(path))
        , started_(std::move(started))
    {
    }

    // One start, not counted, that warms the file caches and learns, through
    // the server, where the client area lands and a sparse sample of it.
    void learn(const harness::XServer& server, const harness::Framebuffer& screen)
    {
        for (int attempt = 1; !learnedFromOneStart(server, screen); ++attempt)
            if (attempt == 3)
                throw std::runtime_error(name_ + " was never seen started");
    }

    // From fork to the first look at the screen that shows the program
    // started, then resident memory once the program has settled. Nothing
    // when the start went by unseen.
    std::optional<Start> measure(const harness::XServer& server, const harness::Framebuffer& screen) const
    {
        // The window of the round before may linger until the server has
        // seen its client go.
        const auto gone = Clock::now() + patience;
        while (sampleShows(screen)) {
            if (Clock::now() > gone)
                throw std::runtime_error(name_ + " of the round before stays on the screen");
            std::this_thread::sleep_for(1ms);
        }

        const auto t0 = Clock::now();
        harness::Process process({path_}, server.clientOptions());
        clockid_t clock{};
        if (clock_getcpuclockid(process.pid(), &clock) != 0)
            throw std::runtime_error("no processor clock for " + name_);
        Start result;
        for (;;) {
            if (unseen(process, t0, screen))
                return std::nullopt;
            const auto seen = Clock::now();
            if (sampleShows(screen)) {
                const double cpu = cpuMs(clock);
                if (started_(grab(screen))) {
                    result.ms = std::chrono::duration<double, std::milli>(seen - t0).count();
                    result.cpuMs = cpu;
                    break;
                }
            }
            std::this_thread::sleep_for(lookInterval);
        }
        std::this_thread::sleep_for(500ms);
        result.rssMiB = residentMiB(process.pid());
        return result;
    }

private:
    struct SamplePixel {
        int x, y;
        std::uint32_t colour;
    };

    bool learnedFromOneStart(const harness::XServer& server, const harness::Framebuffer& screen)
    {
        const auto t0 = Clock::now();
        harness::Process process({path_}, server.clientOptions());
        while (!unseen(process, t0, screen)) {
            if (const auto window = harness::ClientWindow::find(server.display(), process.pid())) {
                int width = 0, height = 0;
                if (window->geometry(x_, y_, width, height) && fits(screen)) {
                    const Screenshot shot = grab(screen);
                    if (started_(shot)) {
                        takeSample(shot);
                        return true;
                    }
                }
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    // A start goes by unseen when the probe looks away at the wrong moment,
    // or when the machine is so busy that the program's first tick comes
    // before its first picture reaches the screen: that round is run again.
    // The screen is saved for a look.
    bool unseen(harness::Process& process, Clock::time_point t0, const harness::Framebuffer& screen) const
    {
        if (!process.running())
            throw std::runtime_error(name_ + " ended during start-up");
        if (Clock::now() - t0 < patience)
            return false;
        if (fits(screen)) {
            const Screenshot shot = grab(screen);
            QImage(reinterpret_cast<const uchar*>(shot.pixels.data()), shot.width, shot.height,
                   QImage::Format_RGB32)
                .save(QString::fromLatin1(unseenScreen));
        }
        std::fprintf(stderr, "%s: a start went by unseen; the screen is in %s\n", name_.c_str(),
                     unseenScreen);
        return true;
    }

    bool fits(const harness::Framebuffer& screen) const
    {
        return x_ >= 0 && y_ >= 0 && x_ + PictureSet::clientWidth <= screen.width() &&
               y_ + PictureSet::clientHeight <= screen.height();
    }

    Screenshot grab(const harness::Framebuffer& screen) const
    {
        return screen.grab(x_, y_, PictureSet::clientWidth, PictureSet::clientHeight);
    }

    void takeSample(const Screenshot& shot)
    {
        sample_.clear();
        for (int y = 0; y < shot.height; y += sampleStep)
            for (int x = 0; x < shot.width; x += sampleStep)
                sample_.push_back({x, y, shot.at(x, y)});
    }

    // The quick look: only where it passes is the whole client area compared.
    bool sampleShows(const harness::Framebuffer& screen) const
    {
        return std::all_of(sample_.begin(), sample_.end(), [&](const SamplePixel& p) {
            return screen.pixel(x_ + p.x, y_ + p.y) == p.colour;
        });
    }

    std::string name_;
    std::string path_;
    std::function<bool(const Screenshot&)> started_;
    int x_ = -1, y_ = -1;
    std::vector<SamplePixel> sample_;
};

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

std::string show(const std::vector<double>& values, const char* format)
{
    const Spread s = spread(values);
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, s.median);
    std::string text = buffer;
    std::snprintf(buffer, sizeof buffer, format, s.min);
    text += std::string(" (") + buffer;
    std::snprintf(buffer, sizeof buffer, format, s.max);
    return text + " to " + buffer + ")";
}

// Each round's figure of the program over the bare window's.
std::vector<double> ratios(const std::vector<Start>& a, const std::vector<Start>& b, double Start::*figure)
{
    std::vector<double> r;
    for (std::size_t i = 0; i < a.size(); ++i)
        r.push_back(a[i].*figure / b[i].*figure);
    return r;
}

std::vector<double> column(const std::vector<Start>& starts, double Start::*figure)
{
    std::vector<double> c;
    for (const Start& s : starts)
        c.push_back(s.*figure);
    return c;
}

} // namespace

int main(int argc, char* argv[])
{
    int rounds = 30;
    int tickRuns = 7;
    int seconds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--rounds")
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--tick-runs")
            tickRuns = std::max(0, std::atoi(argv[i + 1]));
        else if (option == "--seconds")
            seconds = std::max(1, std::atoi(argv[i + 1]));
    }
    try {
        const double loadBefore = loadAverage();
        const harness::XServer server;
        const harness::Framebuffer screen(server.screenFile());
        const PictureSet pictures(KORVAN_ASSETS_DIR);
        // The server draws the pointer into the screen file: out of the
        // windows' way, in the far corner.
        harness::Xdo(server).moveTo(harness::XServer::width - 1, harness::XServer::height - 1);

        Program korvan("korvan", KORVAN_PROGRAM, [&pictures](const Screenshot& shot) {
            return pictures.differingPixels(shot, 0, PictureSet::pixelTolerance) <=
                   PictureSet::pixelTolerance;
        });
        Program bare("korvan_bare", KORVAN_BARE_PROGRAM, [](const Screenshot& shot) {
            return std::all_of(shot.pixels.begin(), shot.pixels.end(),
                               [](std::uint32_t p) { return p == bareColour; });
        });
        korvan.learn(server, screen);
        bare.learn(server, screen);

        std::vector<Start> k, b;
        int redone = 0;
        for (int round = 0; round < rounds;) {
            // A B, then B A: drift of the machine falls on both alike.
            std::optional<Start> kr, br;
            if (round % 2 == 0) {
                kr = korvan.measure(server, screen);
                br = bare.measure(server, screen);
            } else {
                br = bare.measure(server, screen);
                kr = korvan.measure(server, screen);
            }
            if (!kr || !br) {
                if (++redone > rounds)
                    throw std::runtime_error("too many starts went by unseen");
                continue;
            }
            k.push_back(*kr);
            b.push_back(*br);
            ++round;
        }
        std::vector<double> tickRate, painted, tickCpu;
        for (int run = 0; run < tickRuns; ++run) {
            const Ticks t = measureTicks(server, seconds);
            tickRate.push_back(t.perSecond);
            painted.push_back(t.painted);
            tickCpu.push_back(t.cpu);
        }
        std::vector<double> extra;
        for (std::size_t i = 0; i < k.size(); ++i)
            extra.push_back(k[i].rssMiB - b[i].rssMiB);

        std::printf("%d rounds, korvan and the bare window in turn; %d tick runs of %d s; "
                    "load average %.1f before, %.1f after; median (min to max)\n",
                    rounds, tickRuns, seconds, loadBefore, loadAverage());
        if (redone > 0)
            std::printf("%d rounds run again: a start went by unseen (the last screen is in %s)\n", redone,
                        unseenScreen);
        std::printf("\n");
        std::printf("| figure | korvan | bare Qt window | korvan / bare, per round |\n");
        std::printf("|---|---|---|---|\n");
        std::printf("| start-up to overview on screen (bare: to its colour), ms | %s | %s | %s |\n",
                    show(column(k, &Start::ms), "%.0f").c_str(), show(column(b, &Start::ms), "%.0f").c_str(),
                    show(ratios(k, b, &Start::ms), "%.2f").c_str());
        std::printf("| processor time until then, ms | %s | %s | %s |\n",
                    show(column(k, &Start::cpuMs), "%.0f").c_str(),
                    show(column(b, &Start::cpuMs), "%.0f").c_str(),
                    show(ratios(k, b, &Start::cpuMs), "%.2f").c_str());
        std::printf("| resident memory after start, MiB | %s | %s | +%s MiB |\n",
                    show(column(k, &Start::rssMiB), "%.1f").c_str(),
                    show(column(b, &Start::rssMiB), "%.1f").c_str(), show(extra, "%.1f").c_str());
        if (tickRuns > 0) {
            std::printf("| ticks per second, shortest interval | %s | | |\n", show(tickRate, "%.1f").c_str());
            std::printf("| share of ticks painted | %s | | |\n", show(painted, "%.2f").c_str());
            std::printf("| processor time per second while ticking, s | %s | | |\n",
                        show(tickCpu, "%.3f").c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
