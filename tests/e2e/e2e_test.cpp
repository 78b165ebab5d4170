// The built program in a private X server with no window manager, checked
// from outside as a person sees and drives it: the window's description,
// the pictures on the screen, real key presses, pointer moves and clicks.
//
// Ticks come every 500 ms at first and every millisecond once the pointer
// has moved over the picture, and a loaded machine delays both. So the
// checks name pictures by matching the screen against the picture set and
// judge the order of pictures, not the clock: a key pressed just after a
// tick may still miss the next one, and the checks allow for that.

#include "harness/clientwindow.h"
#include "harness/pictureset.h"
#include "harness/process.h"
#include "harness/xdo.h"
#include "harness/xserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {
namespace {

using namespace harness;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* title = "Korvan  Quellaris     Use: ESC , . /  Mouse SpaceBar";
constexpr int overview = 0;

// The change of frame position from section view `from` to section view
// `to`, counted the short way round the 20 positions.
int step(int from, int to) {
    const int d = ((to - from) % 20 + 20) % 20;
    return d > 10 ? d - 20 : d;
}

// Section view `p` moved by `d` positions.
int advanced(int p, int d) { return ((p - 1 + d) % 20 + 20) % 20 + 1; }

std::string join(const std::vector<int>& v) {
    std::ostringstream out;
    for (std::size_t i = 0; i < v.size(); ++i)
        out << (i ? " " : "") << v[i];
    return out.str();
}

class KorvanE2E : public ::testing::Test {
protected:
    static void SetUpTestSuite() { pictures_ = new PictureSet(KORVAN_ASSETS_DIR); }
    static void TearDownTestSuite() {
        delete pictures_;
        pictures_ = nullptr;
    }

    void SetUp() override {
        server_ = std::make_unique<XServer>();
        xdo_ = std::make_unique<Xdo>(*server_);
        // The pointer waits off the spot where the window opens: a move over
        // the picture would change the pace of the ticks.
        xdo_->moveTo(0, 0);
        korvan_ = std::make_unique<Process>(std::vector<std::string>{KORVAN_PROGRAM},
                                            server_->clientOptions());
        const auto end = Clock::now() + 30s;
        while (!window_) {
            if (!korvan_->running())
                throw std::runtime_error("korvan ended before it opened its window");
            if (Clock::now() > end)
                throw std::runtime_error("korvan opened no window within 30 s");
            window_ = ClientWindow::find(server_->display(), korvan_->pid());
            std::this_thread::sleep_for(2ms);
        }
        int w = 0, h = 0;
        window_->geometry(left_, top_, w, h);
        // With no window manager, nobody else hands the new window the
        // keyboard focus.
        if (!window_->hasFocus())
            window_->focus();
    }

    void TearDown() override {
        korvan_.reset();
        xdo_.reset();
        server_.reset();
    }

    // The picture on the screen now. A screen that shows no picture of the
    // set for `patience` on end fails the test.
    int shown(int hint = 0, std::chrono::milliseconds patience = 2s) {
        const auto end = Clock::now() + patience;
        for (;;) {
            if (!korvan_->running())
                throw std::runtime_error("korvan ended unexpectedly");
            const Screenshot shot = window_->grab(PictureSet::clientWidth, PictureSet::clientHeight);
            if (const auto p = pictures_->identify(shot, hint))
                return last_ = *p;
            if (Clock::now() > end) {
                save(shot);
                throw std::runtime_error("the window shows no picture of the set");
            }
            std::this_thread::sleep_for(1ms);
        }
    }

    // The first picture after start, waiting through the start-up.
    int firstPicture() { return shown(0, 30s); }

    // Waits for the screen to show another picture than `from`.
    int nextChange(int from, std::chrono::milliseconds timeout = 5s) {
        const auto end = Clock::now() + timeout;
        while (Clock::now() < end) {
            const int p = shown(from);
            if (p != from)
                return p;
            std::this_thread::sleep_for(2ms);
        }
        throw std::runtime_error("picture " + std::to_string(from) + " stayed longer than expected");
    }

    // The next `count` pictures shown after `from`.
    std::vector<int> nextPictures(int from, int count) {
        std::vector<int> seen;
        for (int i = 0; i < count; ++i)
            seen.push_back(from = nextChange(from));
        return seen;
    }

    // Whether the screen keeps showing `p` for the whole duration.
    bool stays(int p, std::chrono::milliseconds duration) {
        const auto end = Clock::now() + duration;
        while (Clock::now() < end) {
            if (shown(p) != p)
                return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    // Waits until the picture has stopped changing; returns it.
    int settled(std::chrono::milliseconds quiet = 400ms) {
        const auto end = Clock::now() + 10s;
        int p = shown(last_);
        while (!stays(p, quiet)) {
            if (Clock::now() > end)
                throw std::runtime_error("the picture does not come to rest");
            p = last_;
        }
        return p;
    }

    // How many times the picture changes within the duration, as far as
    // sampling the screen can tell.
    int changesWithin(std::chrono::milliseconds duration) {
        const auto end = Clock::now() + duration;
        int p = shown(last_);
        int changes = 0;
        while (Clock::now() < end) {
            const int q = shown(p);
            changes += q != p ? 1 : 0;
            p = q;
        }
        return changes;
    }

    // Waits for the start-up run to begin and returns a picture that a tick
    // has just put on the screen.
    int running() {
        int p = firstPicture();
        p = nextChange(p);
        return nextChange(p);
    }

    // Client coordinates to screen coordinates.
    void moveInClient(int x, int y) { xdo_->moveTo(left_ + x, top_ + y); }

    void save(const Screenshot& shot) const {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "e2e-unmatched-" + std::string(info ? info->name() : "shot") + ".ppm";
        std::replace(name.begin(), name.end(), '/', '-');
        std::ofstream out(name, std::ios::binary);
        out << "P6\n" << shot.width << " " << shot.height << "\n255\n";
        for (const std::uint32_t px : shot.pixels)
            out << static_cast<char>(px >> 16) << static_cast<char>(px >> 8) << static_cast<char>(px);
        std::cerr << "screen saved to " << name << "\n";
    }

    static PictureSet* pictures_;
    std::unique_ptr<XServer> server_;
    std::unique_ptr<Xdo> xdo_;
    std::unique_ptr<Process> korvan_;
    std::optional<ClientWindow> window_;
    int left_ = 0;
    int top_ = 0;
    int last_ = 0;
};

PictureSet* KorvanE2E::pictures_ = nullptr;

TEST(PictureSetTest, EveryPictureCanBeToldApartOnTheScreen) {
    const PictureSet pictures(KORVAN_ASSETS_DIR);
    int a = 0, b = 0;
    const int fewest = pictures.closestPair(a, b);
    EXPECT_GT(fewest, 2 * PictureSet::pixelTolerance)
        << "pictures " << a << " and " << b << " differ in only " << fewest << " visible pixels";
}

TEST_F(KorvanE2E, WindowHasTitleFixedSizeCentredAndNoCloseBox) {
    EXPECT_EQ(window_->title(), title);
    EXPECT_EQ(window_->wmName(), title);

    // Checked again after some ticks: no picture changes the window.
    for (int round = 0; round < 2; ++round) {
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(window_->geometry(x, y, w, h));
        EXPECT_EQ(w, 400);
        EXPECT_EQ(h, 702);
        EXPECT_NEAR(x, (XServer::width - 400) / 2, 1);
        EXPECT_NEAR(y, (XServer::height - 702) / 2, 1);

        const SizeHints hints = window_->sizeHints();
        EXPECT_TRUE(hints.hasMin && hints.hasMax) << "the window manager may resize the window";
        EXPECT_EQ(hints.minWidth, 400);
        EXPECT_EQ(hints.minHeight, 702);
        EXPECT_EQ(hints.maxWidth, 400);
        EXPECT_EQ(hints.maxHeight, 702);
        if (round == 0)
            nextPictures(running(), 2);
    }

    const MotifHints motif = window_->motifHints();
    ASSERT_TRUE(motif.present && motif.hasFunctions)
        << "without _MOTIF_WM_HINTS functions a window manager offers close, minimise and maximise";
    EXPECT_EQ(motif.functions & ClientWindow::funcClose, 0U);
    EXPECT_EQ(motif.functions & ClientWindow::funcMinimize, 0U);
    EXPECT_EQ(motif.functions & ClientWindow::funcMaximize, 0U);
    if (motif.hasDecorations) {
        EXPECT_EQ(motif.decorations & ClientWindow::decorMenu, 0U);
        EXPECT_EQ(motif.decorations & ClientWindow::decorMinimize, 0U);
        EXPECT_EQ(motif.decorations & ClientWindow::decorMaximize, 0U);
    }
}

TEST_F(KorvanE2E, ShowsOverviewThenRunsForwardOneSectionViewPerHalfSecond) {
    EXPECT_EQ(firstPicture(), overview);

    // From position 6 onwards: picture 8 first, round past picture 20.
    std::vector<int> seen;
    std::vector<Clock::time_point> when;
    int p = overview;
    for (int i = 0; i < 16; ++i) {
        seen.push_back(p = nextChange(p));
        when.push_back(Clock::now());
    }
    const std::vector<int> expected{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 1, 2, 3};
    EXPECT_EQ(seen, expected) << "seen: " << join(seen);

    // The pace, by the median gap, loose enough for a loaded machine.
    std::vector<long> gaps;
    for (std::size_t i = 1; i < when.size(); ++i)
        gaps.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(when[i] - when[i - 1]).count());
    std::nth_element(gaps.begin(), gaps.begin() + static_cast<long>(gaps.size() / 2), gaps.end());
    const long median = gaps[gaps.size() / 2];
    EXPECT_GT(median, 300);
    EXPECT_LT(median, 900);
}

// A key that starts a run: the first tick after it moves two positions,
// every later tick one, from whatever run was going.
struct RunKeyCase {
    const char* name;
    const char* before; // a run started first, or nullptr
    const char* key;
    int direction;
};

class RunKeyTest : public KorvanE2E, public ::testing::WithParamInterface<RunKeyCase> {};

TEST_P(RunKeyTest, FirstTickMovesTwoPositionsThenOnePerTick) {
    const RunKeyCase& c = GetParam();
    int p = running();
    int direction = 1;
    if (c.before != nullptr) {
        xdo_->key(c.before);
        const auto seen = nextPictures(p, 3);
        p = seen.back();
        direction = step(seen[1], seen[2]);
        p = nextChange(p);
    }

    xdo_->key(c.key);
    const auto seen = nextPictures(p, 5);
    std::vector<int> steps;
    for (int q : seen) {
        steps.push_back(step(p, q));
        p = q;
    }
    // The key may have come just too late for the tick after it.
    if (steps[0] == direction && steps[1] == 2 * c.direction)
        steps.erase(steps.begin());
    steps.resize(4);
    const std::vector<int> expected{2 * c.direction, c.direction, c.direction, c.direction};
    EXPECT_EQ(steps, expected) << "pictures after the key: " << join(seen);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RunKeyTest,
    ::testing::Values(RunKeyCase{"Comma", nullptr, "comma", 1},
                      RunKeyCase{"Plus", nullptr, "plus", 1},
                      RunKeyCase{"KeypadPlus", nullptr, "KP_Add", 1},
                      RunKeyCase{"Minus", nullptr, "minus", -1},
                      RunKeyCase{"KeypadMinus", nullptr, "KP_Subtract", -1},
                      RunKeyCase{"CommaDuringBackwardRun", "minus", "comma", 1},
                      RunKeyCase{"MinusDuringForwardRun", "comma", "minus", -1}),
    [](const auto& c) { return std::string(c.param.name); });

// A stop key during a run that a key started holds the picture; pressed
// again, it steps one position and stops.
struct StopKeyCase {
    const char* name;
    const char* run;
    const char* key;
    int step;
};

class StopKeyTest : public KorvanE2E, public ::testing::WithParamInterface<StopKeyCase> {};

TEST_P(StopKeyTest, StopsTheRunThenStepsOnePositionPerPress) {
    const StopKeyCase& c = GetParam();
    int p = running();
    xdo_->key(c.run);
    const auto runSeen = nextPictures(p, 3);
    const int direction = step(runSeen[1], runSeen[2]);
    p = nextChange(runSeen.back());

    xdo_->key(c.key);
    if (!stays(p, 1600ms)) {
        // Too late for the tick after it: one more step of the run, then held.
        const int q = last_;
        EXPECT_EQ(step(p, q), direction) << "the run went on from " << p << " to " << q;
        p = q;
        EXPECT_TRUE(stays(p, 1600ms)) << "the run did not stop";
    }

    for (int press = 0; press < 2; ++press) {
        xdo_->key(c.key);
        const int q = nextChange(p);
        EXPECT_EQ(q, advanced(p, c.step)) << "press " << press + 2 << " from picture " << p;
        EXPECT_TRUE(stays(q, 1200ms)) << "picture " << q << " did not stay";
        p = last_;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StopKeyTest,
    ::testing::Values(StopKeyCase{"SlashInForwardRun", "comma", "slash", -1},
                      StopKeyCase{"PeriodInForwardRun", "comma", "period", 1},
                      StopKeyCase{"SlashInBackwardRun", "minus", "slash", -1},
                      StopKeyCase{"AsteriskInBackwardRun", "minus", "asterisk", 1},
                      StopKeyCase{"KeypadDivide", "comma", "KP_Divide", -1},
                      StopKeyCase{"KeypadMultiply", "comma", "KP_Multiply", 1}),
    [](const auto& c) { return std::string(c.param.name); });

// The space bar shows the overview while the run goes on underneath from
// position 6; the space bar again, or any other character, ends it.
class OverviewKeyTest : public KorvanE2E, public ::testing::WithParamInterface<const char*> {};

TEST_P(OverviewKeyTest, SpaceShowsOverviewUntilTheNextKey) {
    const int before = running();
    xdo_->key("space");
    int p = nextChange(before);
    if (p != overview) {
        // Too late for the tick after it: one more step of the run first.
        EXPECT_EQ(step(before, p), 1);
        p = nextChange(p);
    }
    ASSERT_EQ(p, overview);
    EXPECT_TRUE(stays(overview, 1600ms)) << "the overview gave way to picture " << last_;

    xdo_->key(GetParam());
    const auto seen = nextPictures(overview, 3);
    const std::vector<int> expected{8, 9, 10};
    EXPECT_EQ(seen, expected) << "seen: " << join(seen);
}

INSTANTIATE_TEST_SUITE_P(Keys, OverviewKeyTest, ::testing::Values("space", "a", "Q", "7"),
                         [](const auto& c) { return std::string("Key_") + c.param; });

TEST_F(KorvanE2E, MouseRunsFastAndAfterAClickStepsWithTheMovement) {
    running();
    moveInClient(100, 100);
    moveInClient(200, 300);
    EXPECT_GE(changesWithin(1500ms), 6) << "a move over the picture should run the engine fast";

    // A click switches the mouse to stepping; the run goes on until it moves.
    xdo_->click();
    EXPECT_GE(changesWithin(1000ms), 4) << "the run should go on after the click";
    moveInClient(220, 300);
    int p = settled();
    ASSERT_NE(p, overview);

    struct Move {
        int x, y, step;
    };
    const Move moves[] = {{240, 300, 1}, {260, 300, 1}, {260, 320, 1}, {260, 340, 1},
                          {240, 340, -1}, {240, 320, -1}, {220, 320, -1}, {240, 320, 1}};
    for (const Move& m : moves) {
        moveInClient(m.x, m.y);
        const int q = nextChange(p, 3s);
        EXPECT_EQ(q, advanced(p, m.step)) << "move to " << m.x << "," << m.y << " from picture " << p;
        EXPECT_TRUE(stays(q, 400ms)) << "one move should make one step";
        p = last_;
    }

    // The second click brings back the run that was going at the first.
    xdo_->click();
    EXPECT_GE(changesWithin(1500ms), 6) << "the fast run should come back";
}

TEST_F(KorvanE2E, StormOfInputKeepsToTheRulesThenEscapeEnds) {
    running();
    std::mt19937 random(20261214);
    const std::vector<std::string> pool{
        "a", "b", "e", "k", "q", "z", "A", "M", "Z", "0", "5", "9", "comma", "period",
        "slash", "minus", "plus", "asterisk", "space", "space", "comma", "period",
        "minus", "slash", "exclam", "at", "numbersign", "percent", "semicolon", "colon",
        "apostrophe", "quotedbl", "less", "greater", "question", "bracketleft", "backslash",
        "underscore", "equal", "grave", "asciitilde", "KP_Add", "KP_Subtract",
        "KP_Multiply", "KP_Divide", "KP_1", "KP_Enter", "Return", "Tab", "BackSpace",
        "Delete", "Left", "Right", "Up", "Down", "Home", "End", "F1", "F5", "F10",
        "eacute", "udiaeresis", "sterling", "section", "ssharp"};
    std::vector<std::string> storm;
    for (int i = 0; i < 3000; ++i)
        storm.push_back(pool[random() % pool.size()]);
    std::vector<std::string> args{"key", "--delay", "1"};
    args.insert(args.end(), storm.begin(), storm.end());
    auto keys = xdo_->start(args);

    // Moves all the time, single clicks far apart in time and place so
    // that no two make a double click; the screen checked throughout.
    int clicks = 0;
    auto lastClick = Clock::now();
    std::uniform_int_distribution<int> xs(2, 399), ys(2, 701);
    const auto end = Clock::now() + 60s;
    while (keys->running() || clicks % 2 == 1) {
        ASSERT_LT(Clock::now(), end) << "the key storm did not finish";
        moveInClient(xs(random), ys(random));
        if (Clock::now() - lastClick > 700ms) {
            xdo_->click();
            ++clicks;
            lastClick = Clock::now();
        }
        shown(last_);
    }
    EXPECT_EQ(keys->waitExit(0ms), 0);
    EXPECT_GE(clicks, 2);

    ASSERT_TRUE(korvan_->running());
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(window_->geometry(x, y, w, h));
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 702);
    EXPECT_EQ(window_->title(), title);

    // Back in mouse mode 0, whatever state the storm left: "." stops,
    // "." and "/" step, the space bar shows the overview and hands back
    // position 6 (picture 7, since nothing runs).
    xdo_->key("period");
    int p = settled();
    ASSERT_NE(p, overview);
    const std::vector<std::pair<const char*, int>> script{
        {"period", advanced(p, 1)}, {"slash", p}, {"slash", advanced(p, -1)},
        {"space", overview}, {"space", 7}};
    for (const auto& [key, expected] : script) {
        xdo_->key(key);
        p = nextChange(p);
        EXPECT_EQ(p, expected) << "after " << key;
        EXPECT_TRUE(stays(p, 400ms)) << "after " << key;
        p = last_;
    }

    xdo_->key("Escape");
    EXPECT_EQ(korvan_->waitExit(10s), std::optional<int>(0));
}

// The program's two ends, from several states; both end it with status 0.
struct EndCase {
    const char* name;
    std::vector<const char*> before; // keys first, or "click"
    bool doubleClick;
};

class EndTest : public KorvanE2E, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndTest, EndsWithStatusZero) {
    const EndCase& c = GetParam();
    running();
    for (const char* what : c.before) {
        if (std::string(what) == "click") {
            moveInClient(200, 350);
            xdo_->click();
        } else {
            xdo_->key(what);
        }
    }
    if (c.doubleClick) {
        moveInClient(200, 350);
        // Far enough in time from any click before to make a double click of
        // its own, and after the tick that applies a key before.
        std::this_thread::sleep_for(1s);
        xdo_->doubleClick();
    } else {
        xdo_->key("Escape");
    }
    EXPECT_EQ(korvan_->waitExit(10s), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndTest,
    ::testing::Values(EndCase{"EscapeWhileRunning", {}, false},
                      EndCase{"EscapeWithCommandPending", {"comma"}, false},
                      EndCase{"EscapeOnOverview", {"space"}, false},
                      EndCase{"DoubleClickInMouseMode0", {}, true},
                      EndCase{"DoubleClickInMouseMode1", {"click"}, true},
                      EndCase{"DoubleClickWhileStopped", {"slash"}, true}),
    [](const auto& c) { return std::string(c.param.name); });

} // namespace
} // namespace e2e
