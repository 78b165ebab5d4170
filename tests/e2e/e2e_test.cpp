// The built program in a private X server, checked from outside as a person
// sees and drives it: the window's description, the pictures on the screen,
// real key presses, pointer moves and clicks; with no window manager, and,
// for what a window manager changes, under openbox.
//
// Ticks come every 500 ms at first and every millisecond once the pointer
// has moved over the picture, and a loaded machine delays both. So a
// recorder notes every picture the window shows, in order, however busy
// the test itself is, and the checks judge that order, not the clock: a
// key pressed just after a tick may still miss the next one, and the checks
// allow for that.

#include "harness/clientwindow.h"
#include "harness/pictureset.h"
#include "harness/plainwindow.h"
#include "harness/process.h"
#include "harness/screenrecorder.h"
#include "harness/xdo.h"
#include "harness/xserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace harness {

// Printed in failure messages as in the test names.
void PrintTo(WindowManager windowManager, std::ostream* os)
{
    *os << (windowManager == WindowManager::Openbox ? "Openbox" : "NoWindowManager");
}

} // namespace harness

namespace e2e {
namespace {

using namespace harness;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* title = "Korvan  Quellaris     Use: ESC , . /  Mouse SpaceBar";
constexpr int overview = 0;

// The change of frame position from section view `from` to section view
// `to`, counted the short way round the 20 positions.
int step(int from, int to)
{
    const int d = ((to - from) % 20 + 20) % 20;
    return d > 10 ? d - 20 : d;
}

// Section view `p` moved by `d` positions.
int advanced(int p, int d)
{
    return ((p - 1 + d) % 20 + 20) % 20 + 1;
}

std::string join(const std::vector<int>& v)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < v.size(); ++i)
        out << (i ? " " : "") << v[i];
    return out.str();
}

class KorvanE2E : public ::testing::Test {
protected:
    static void SetUpTestSuite() { pictures_ = new PictureSet(KORVAN_ASSETS_DIR); }
    static void TearDownTestSuite()
    {
        delete pictures_;
        pictures_ = nullptr;
    }

    // No window manager, unless a test asks for one.
    virtual WindowManager windowManager() const { return WindowManager::None; }

    void SetUp() override
    {
        server_ = std::make_unique<XServer>(windowManager());
        xdo_ = std::make_unique<Xdo>(*server_);
        // The pointer waits off the spot where the window opens: a move over
        // the picture would change the pace of the ticks.
        xdo_->moveTo(0, 0);
        startProgram();
    }

    void TearDown() override
    {
        stopProgram();
        xdo_.reset();
        server_.reset();
    }

    // Starts the program and waits for its window, which the recorder reads
    // from the moment it can be seen.
    void startProgram()
    {
        korvan_ =
            std::make_unique<Process>(std::vector<std::string>{KORVAN_PROGRAM}, server_->clientOptions());
        const auto end = Clock::now() + 30s;
        while (!window_) {
            if (!korvan_->running())
                throw std::runtime_error("korvan ended before it opened its window");
            if (Clock::now() > end)
                throw std::runtime_error("korvan opened no window within 30 s");
            window_ = ClientWindow::find(server_->display(), korvan_->pid());
            if (!window_)
                std::this_thread::sleep_for(1ms);
        }
        recorder_ = std::make_unique<ScreenRecorder>(*server_, window_->id(), *pictures_);
        next_ = 0;
        last_ = -1;
        // With no window manager, nobody else hands the new window the
        // keyboard focus.
        if (!window_->hasFocus())
            giveFocus(*window_);
    }

    void stopProgram()
    {
        recorder_.reset();
        korvan_.reset();
        window_.reset();
    }

    // The keyboard focus to the window as a person gives it: straight away
    // without a window manager, through the window manager under one.
    void giveFocus(const ClientWindow& window)
    {
        if (server_->managed())
            window.activate();
        else
            window.focus();
        waitUntil([&] { return window.hasFocus(); }, "the keyboard focus did not come to the window");
    }

    template <class Condition> static void waitUntil(Condition condition, const char* failure)
    {
        const auto end = Clock::now() + 10s;
        while (!condition()) {
            if (Clock::now() > end)
                throw std::runtime_error(failure);
            std::this_thread::sleep_for(2ms);
        }
    }

    // The next picture the window showed, in the order the recorder saw
    // them, after the last one handed out. The same picture for `timeout`
    // fails the test, and so does a screen with no picture of the set for
    // 2 s once a first picture has shown.
    int nextPicture(std::chrono::milliseconds timeout = 5s)
    {
        const auto end = Clock::now() + timeout;
        while (recorder_->waitForMore(next_, std::min(end, Clock::now() + 50ms)) <= next_) {
            if (!korvan_->running())
                throw std::runtime_error("korvan ended unexpectedly");
            if (last_ >= 0)
                expectPictureOnScreen();
            if (Clock::now() > end)
                throw std::runtime_error(last_ < 0 ? std::string("the window showed no picture")
                                                   : "picture " + std::to_string(last_) +
                                                         " stayed longer than expected");
        }
        const auto sighting = recorder_->seen(next_).front();
        ++next_;
        lastSeen_ = sighting.when;
        return last_ = sighting.picture;
    }

    // The first picture after start, waiting through the start-up.
    int firstPicture() { return nextPicture(30s); }

    // The next `count` pictures.
    std::vector<int> nextPictures(int count)
    {
        std::vector<int> seen;
        for (int i = 0; i < count; ++i)
            seen.push_back(nextPicture());
        return seen;
    }

    // Hands out every picture seen so far; returns the last.
    int latest()
    {
        const auto seen = recorder_->seen(next_);
        if (!seen.empty()) {
            next_ += seen.size();
            last_ = seen.back().picture;
            lastSeen_ = seen.back().when;
        }
        return last_;
    }

    // Whether no other picture comes for the whole duration; one that
    // comes is handed out.
    bool stays(std::chrono::milliseconds duration)
    {
        const auto end = Clock::now() + duration;
        while (Clock::now() < end) {
            if (recorder_->waitForMore(next_, std::min(end, Clock::now() + 50ms)) > next_) {
                nextPicture();
                return false;
            }
            if (!korvan_->running())
                throw std::runtime_error("korvan ended unexpectedly");
            expectPictureOnScreen();
        }
        return true;
    }

    // Waits until the picture has stopped changing; returns it.
    int settled(std::chrono::milliseconds quiet = 400ms)
    {
        const auto end = Clock::now() + 10s;
        while (!stays(quiet)) {
            if (Clock::now() > end)
                throw std::runtime_error("the picture does not come to rest");
        }
        return last_;
    }

    // How many times the picture changes within the duration from now.
    int changesWithin(std::chrono::milliseconds duration)
    {
        latest();
        const std::size_t from = next_;
        std::this_thread::sleep_for(duration);
        const auto end = Clock::now();
        int changes = 0;
        for (const auto& sighting : recorder_->seen(from))
            changes += sighting.when <= end ? 1 : 0;
        latest();
        return changes;
    }

    // Waits for the start-up run to begin and returns a picture that a tick
    // has just put on the screen.
    int running()
    {
        firstPicture();
        nextPicture();
        return nextPicture();
    }

    // Stops the start-up run with "." and returns the picture it holds.
    // No key started that run, so "." makes one more step before it holds;
    // a tick before the key came makes another.
    int holdStill()
    {
        running();
        xdo_->key("period");
        return settled(1200ms);
    }

    // Types the key; returns how many pictures had been seen by the time
    // xdotool had sent it, to hand to skipStepsBefore.
    std::size_t typeKey(const std::string& keysym)
    {
        xdo_->key(keysym);
        return recorder_->seen().size();
    }

    // Hands out the steps of `runStep` that the run made before the key had
    // even been sent: on a busy machine, starting xdotool can take longer
    // than a tick.
    void skipStepsBefore(std::size_t sentAt, int runStep)
    {
        for (const auto& sighting : recorder_->seen(next_)) {
            if (next_ >= sentAt || step(last_, sighting.picture) != runStep)
                break;
            ++next_;
            last_ = sighting.picture;
            lastSeen_ = sighting.when;
        }
    }

    // Fails when the window has shown no picture of the set for 2 s on end.
    void expectPictureOnScreen() const
    {
        const auto blank = recorder_->blankSince();
        if (blank && Clock::now() - *blank > 2s) {
            save(recorder_->lastShot());
            throw std::runtime_error("the window shows no picture of the set");
        }
    }

    // Client coordinates to screen coordinates.
    void moveInClient(int x, int y)
    {
        int left = 0, top = 0, w = 0, h = 0;
        window_->geometry(left, top, w, h);
        xdo_->moveTo(left + x, top + y);
    }

    static void save(const Screenshot& shot)
    {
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
    std::unique_ptr<ScreenRecorder> recorder_;
    std::size_t next_ = 0;         // the next sighting to hand out
    int last_ = -1;                // the last picture handed out
    Clock::time_point lastSeen_{}; // when the recorder first saw it
};

PictureSet* KorvanE2E::pictures_ = nullptr;

TEST(PictureSetTest, EveryPictureCanBeToldApartOnTheScreen)
{
    const PictureSet pictures(KORVAN_ASSETS_DIR);
    int a = 0, b = 0;
    const int fewest = pictures.closestPair(a, b);
    EXPECT_GT(fewest, 2 * PictureSet::pixelTolerance)
        << "pictures " << a << " and " << b << " differ in only " << fewest << " visible pixels";
}

// The cases that a window manager changes, with none and under openbox.
class UnderWindowManager : public KorvanE2E, public ::testing::WithParamInterface<WindowManager> {
protected:
    WindowManager windowManager() const override { return GetParam(); }
};

std::string nameOf(const ::testing::TestParamInfo<WindowManager>& info)
{
    return ::testing::PrintToString(info.param);
}

TEST_P(UnderWindowManager, WindowHasTitleFixedSizeCentredFrameAndAllAndAsksForNoButtons)
{
    EXPECT_EQ(window_->title(), title);
    EXPECT_EQ(window_->wmName(), title);

    // Centred once the window manager has told the program its frame, which
    // comes after the window shows; checked again after some ticks: no
    // picture changes the window.
    running();
    const auto centredIn = [](int outer, int screen) { return (screen - outer) / 2; };
    const auto frameCentred = [&] {
        int x = 0, y = 0, w = 0, h = 0;
        const FrameExtents e = window_->frameExtents();
        return window_->geometry(x, y, w, h) &&
               std::abs(x - e.left - centredIn(w + e.left + e.right, XServer::width)) <= 1 &&
               std::abs(y - e.top - centredIn(h + e.top + e.bottom, XServer::height)) <= 1;
    };
    waitUntil(frameCentred, "the window did not come to the centre");
    for (int round = 0; round < 2; ++round) {
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(window_->geometry(x, y, w, h));
        EXPECT_EQ(w, 400);
        EXPECT_EQ(h, 702);
        const FrameExtents e = window_->frameExtents();
        EXPECT_NEAR(x - e.left, centredIn(w + e.left + e.right, XServer::width), 1);
        EXPECT_NEAR(y - e.top, centredIn(h + e.top + e.bottom, XServer::height), 1);
        if (server_->managed()) {
            EXPECT_GT(e.top, 0) << "openbox gives the window a title bar";
        }

        const SizeHints hints = window_->sizeHints();
        EXPECT_TRUE(hints.hasMin && hints.hasMax) << "the window manager may resize the window";
        EXPECT_EQ(hints.minWidth, 400);
        EXPECT_EQ(hints.minHeight, 702);
        EXPECT_EQ(hints.maxWidth, 400);
        EXPECT_EQ(hints.maxHeight, 702);
        if (round == 0)
            nextPictures(2);
    }

    // What the program asks for; a window manager may still offer more.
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

// Another window takes the focus for a while and gives it back: the run
// goes on throughout, and the activation does not come again (it would
// show the overview and start the run afresh at picture 8).
TEST_P(UnderWindowManager, ActivationRunsOnceThoughTheFocusLeavesAndComesBack)
{
    int p = running();
    const PlainWindow other(*server_, 16, 16, 160, 120);
    for (int round = 0; round < 2; ++round) {
        giveFocus(other.view());
        // Three ticks away: the program takes itself for inactive only a
        // moment after the focus has gone, in case it comes straight back.
        for (int tick = 0; tick < 3; ++tick) {
            const int q = nextPicture();
            EXPECT_EQ(q, advanced(p, 1)) << "with the focus elsewhere, round " << round;
            p = q;
        }
        // Back at a picture from which three steps of the run do not reach
        // picture 8, so that a fresh run would show.
        p = latest();
        while (p >= 5 && p <= 7)
            p = nextPicture();
        giveFocus(*window_);
        const auto seen = nextPictures(3);
        const std::vector<int> expected{advanced(p, 1), advanced(p, 2), advanced(p, 3)};
        EXPECT_EQ(seen, expected) << "after the focus came back, round " << round;
        p = seen.back();
    }
}

// While another window has the focus, keys go to it. Had they reached the
// program, the space bar would show the overview at the next tick and
// Escape would end it.
TEST_P(UnderWindowManager, KeysTypedIntoAnotherWindowDoNotReachTheProgram)
{
    const int p = holdStill();
    PlainWindow other(*server_, 16, 16, 160, 120);
    giveFocus(other.view());
    xdo_->keys({"space", "comma", "Escape"});
    EXPECT_EQ(other.keysReceived(), 3) << "the keys should have gone to the other window";
    ASSERT_TRUE(korvan_->running());

    giveFocus(*window_);
    xdo_->key("period");
    EXPECT_EQ(nextPicture(), advanced(p, 1)) << "the program should still hold picture " << p;
    EXPECT_TRUE(stays(1200ms)) << "the program should hold picture " << last_;
}

// Only the window's real destruction ends the program: a DestroyNotify that
// another client sends says nothing about the window, which is still there.
TEST_P(UnderWindowManager, ADestroyNotifySentByAnotherClientDoesNotEndTheProgram)
{
    const int p = holdStill();
    window_->sendDestroyNotify();
    if (server_->managed()) {
        // openbox takes it for the window's end and lets the window go,
        // unmapped; mapped again, the window is taken on afresh.
        waitUntil([&] { return !window_->managed() && !window_->viewable(); }, "openbox kept the window");
        ASSERT_TRUE(korvan_->running()) << "the program ended with the DestroyNotify";
        window_->map();
        waitUntil([&] { return window_->managed() && window_->viewable(); }, "the window did not come back");
        giveFocus(*window_);
    }
    // Typed after it, so handled after it.
    xdo_->key("period");
    EXPECT_EQ(nextPicture(), advanced(p, 1)) << "the program should still hold picture " << p;
    EXPECT_TRUE(stays(1200ms)) << "the program should hold picture " << last_;

    xdo_->key("Escape");
    EXPECT_EQ(korvan_->waitExit(10s), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(Each, UnderWindowManager,
                         ::testing::Values(WindowManager::None, WindowManager::Openbox), nameOf);

// What openbox offers for the window whatever the program asks: its own
// close and minimise. Not maximise or resize, since the size is fixed.
class UnderOpenbox : public KorvanE2E {
protected:
    WindowManager windowManager() const override { return WindowManager::Openbox; }
};

TEST_F(UnderOpenbox, OffersCloseAndMinimiseButNotMaximiseOrResize)
{
    running();
    const auto actions = window_->allowedActions();
    const auto offers = [&](const std::string& action) {
        return std::find(actions.begin(), actions.end(), action) != actions.end();
    };
    EXPECT_TRUE(offers("_NET_WM_ACTION_CLOSE"));
    EXPECT_TRUE(offers("_NET_WM_ACTION_MINIMIZE"));
    EXPECT_FALSE(offers("_NET_WM_ACTION_MAXIMIZE_HORZ"));
    EXPECT_FALSE(offers("_NET_WM_ACTION_MAXIMIZE_VERT"));
    EXPECT_FALSE(offers("_NET_WM_ACTION_RESIZE"));
}

TEST_F(UnderOpenbox, MinimiseAndRestoreKeepTheAnimationWhereItWas)
{
    const int p = holdStill();
    window_->minimize();
    waitUntil([&] { return window_->iconic() && !window_->viewable(); }, "the window did not minimise");
    // Minimised for three ticks' time, as the program takes itself for
    // inactive only a moment after the focus has gone. Should the machine
    // stall the program longer, the check below is the weaker, never wrong.
    std::this_thread::sleep_for(1500ms);
    giveFocus(*window_);
    waitUntil([&] { return window_->viewable() && !window_->iconic(); }, "the window did not come back");

    xdo_->key("period");
    EXPECT_EQ(nextPicture(), advanced(p, 1))
        << "restored, the program should hold picture " << p << " and step from there";
    EXPECT_TRUE(stays(1200ms)) << "the program should hold picture " << last_;
}

TEST_F(KorvanE2E, ShowsOverviewThenRunsForwardOneSectionViewPerHalfSecond)
{
    // The overview stays from the end of the activation to the next tick of
    // a timer that has run since the window was made: on a busy machine
    // that may be a millisecond, too short for any reading of the screen.
    // A start that shows picture 8 first is tried again; a program that
    // skipped the overview would do so every time.
    int first = firstPicture();
    for (int start = 2; start <= 3 && first == 8; ++start) {
        std::cerr << "start " << start - 1 << " showed picture 8 first; starting again\n";
        stopProgram();
        startProgram();
        first = firstPicture();
    }
    EXPECT_EQ(first, overview);

    // From position 6 onwards: picture 8 first, round past picture 20.
    std::vector<int> seen;
    std::vector<Clock::time_point> when;
    if (first != overview) {
        seen.push_back(first);
        when.push_back(lastSeen_);
    }
    while (seen.size() < 16) {
        seen.push_back(nextPicture());
        when.push_back(lastSeen_);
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

void PrintTo(const RunKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class RunKeyTest : public KorvanE2E, public ::testing::WithParamInterface<RunKeyCase> {};

TEST_P(RunKeyTest, FirstTickMovesTwoPositionsThenOnePerTick)
{
    const RunKeyCase& c = GetParam();
    running();
    int direction = 1;
    if (c.before != nullptr) {
        skipStepsBefore(typeKey(c.before), direction);
        const auto seen = nextPictures(3);
        direction = step(seen[1], seen[2]);
        nextPicture();
    }

    skipStepsBefore(typeKey(c.key), direction);
    int p = last_;
    const auto seen = nextPictures(5);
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

INSTANTIATE_TEST_SUITE_P(Keys, RunKeyTest,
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

void PrintTo(const StopKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class StopKeyTest : public KorvanE2E, public ::testing::WithParamInterface<StopKeyCase> {};

TEST_P(StopKeyTest, StopsTheRunThenStepsOnePositionPerPress)
{
    const StopKeyCase& c = GetParam();
    running();
    skipStepsBefore(typeKey(c.run), 1);
    const auto runSeen = nextPictures(3);
    const int direction = step(runSeen[1], runSeen[2]);
    nextPicture();

    skipStepsBefore(typeKey(c.key), direction);
    int p = last_;
    if (!stays(1600ms)) {
        // Too late for the tick after it: one more step of the run, then held.
        const int q = last_;
        EXPECT_EQ(step(p, q), direction) << "the run went on from " << p << " to " << q;
        p = q;
        EXPECT_TRUE(stays(1600ms)) << "the run did not stop";
    }

    for (int press = 0; press < 2; ++press) {
        xdo_->key(c.key);
        const int q = nextPicture();
        EXPECT_EQ(q, advanced(p, c.step)) << "press " << press + 2 << " from picture " << p;
        EXPECT_TRUE(stays(1200ms)) << "picture " << q << " did not stay";
        p = last_;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, StopKeyTest,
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

TEST_P(OverviewKeyTest, SpaceShowsOverviewUntilTheNextKey)
{
    running();
    skipStepsBefore(typeKey("space"), 1);
    const int before = last_;
    int p = nextPicture();
    if (p != overview) {
        // Too late for the tick after it: one more step of the run first.
        EXPECT_EQ(step(before, p), 1);
        p = nextPicture();
    }
    ASSERT_EQ(p, overview);
    EXPECT_TRUE(stays(1600ms)) << "the overview gave way to picture " << last_;

    xdo_->key(GetParam());
    const auto seen = nextPictures(3);
    const std::vector<int> expected{8, 9, 10};
    EXPECT_EQ(seen, expected) << "seen: " << join(seen);
}

INSTANTIATE_TEST_SUITE_P(Keys, OverviewKeyTest, ::testing::Values("space", "a", "Q", "7"),
                         [](const auto& c) { return std::string("Key_") + c.param; });

TEST_F(KorvanE2E, MouseRunsFastAndAfterAClickStepsWithTheMovement)
{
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
    const Move moves[] = {{240, 300, 1},  {260, 300, 1},  {260, 320, 1},  {260, 340, 1},
                          {240, 340, -1}, {240, 320, -1}, {220, 320, -1}, {240, 320, 1}};
    for (const Move& m : moves) {
        moveInClient(m.x, m.y);
        const int q = nextPicture(3s);
        EXPECT_EQ(q, advanced(p, m.step)) << "move to " << m.x << "," << m.y << " from picture " << p;
        EXPECT_TRUE(stays(400ms)) << "one move should make one step";
        p = last_;
    }

    // The second click brings back the run that was going at the first.
    xdo_->click();
    EXPECT_GE(changesWithin(1500ms), 6) << "the fast run should come back";
}

TEST_F(KorvanE2E, StormOfInputKeepsToTheRulesThenEscapeEnds)
{
    running();
    std::mt19937 random(20261214);
    const std::vector<std::string> pool{
        "a",           "b",           "e",          "k",        "q",        "z",          "A",
        "M",           "Z",           "0",          "5",        "9",        "comma",      "period",
        "slash",       "minus",       "plus",       "asterisk", "space",    "space",      "comma",
        "period",      "minus",       "slash",      "exclam",   "at",       "numbersign", "percent",
        "semicolon",   "colon",       "apostrophe", "quotedbl", "less",     "greater",    "question",
        "bracketleft", "backslash",   "underscore", "equal",    "grave",    "asciitilde", "KP_Add",
        "KP_Subtract", "KP_Multiply", "KP_Divide",  "KP_1",     "KP_Enter", "Return",     "Tab",
        "BackSpace",   "Delete",      "Left",       "Right",    "Up",       "Down",       "Home",
        "End",         "F1",          "F5",         "F10",      "eacute",   "udiaeresis", "sterling",
        "section",     "ssharp"};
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
        expectPictureOnScreen();
    }
    EXPECT_EQ(keys->waitExit(0ms), 0);
    latest();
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
    const std::vector<std::pair<const char*, int>> script{{"period", advanced(p, 1)},
                                                          {"slash", p},
                                                          {"slash", advanced(p, -1)},
                                                          {"space", overview},
                                                          {"space", 7}};
    for (const auto& [key, expected] : script) {
        xdo_->key(key);
        p = nextPicture();
        EXPECT_EQ(p, expected) << "after " << key;
        EXPECT_TRUE(stays(400ms)) << "after " << key;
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

void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.name;
}

class EndTest : public KorvanE2E, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndTest, EndsWithStatusZero)
{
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

INSTANTIATE_TEST_SUITE_P(Ends, EndTest,
                         ::testing::Values(EndCase{"EscapeWhileRunning", {}, false},
                                           EndCase{"EscapeWithCommandPending", {"comma"}, false},
                                           EndCase{"EscapeOnOverview", {"space"}, false},
                                           EndCase{"DoubleClickInMouseMode0", {}, true},
                                           EndCase{"DoubleClickInMouseMode1", {"click"}, true},
                                           EndCase{"DoubleClickWhileStopped", {"slash"}, true}),
                         [](const auto& c) { return std::string(c.param.name); });

// Ends from outside the program, each with status 0 as a close: the window
// destroyed outright (no close request first), and openbox's own close, by
// its key and as a taskbar asks for it.
struct OutsideEndCase {
    const char* name;
    WindowManager windowManager;
    std::function<void(const Xdo&, const ClientWindow&)> end;
};

void PrintTo(const OutsideEndCase& c, std::ostream* os)
{
    *os << c.name;
}

class OutsideEndTest : public KorvanE2E, public ::testing::WithParamInterface<OutsideEndCase> {
protected:
    WindowManager windowManager() const override { return GetParam().windowManager; }
};

TEST_P(OutsideEndTest, EndsWithStatusZero)
{
    running();
    GetParam().end(*xdo_, *window_);
    EXPECT_EQ(korvan_->waitExit(10s), std::optional<int>(0));
}

const auto destroyed = [](const Xdo& xdo, const ClientWindow& window) { xdo.destroyWindow(window.id()); };

INSTANTIATE_TEST_SUITE_P(
    Ends, OutsideEndTest,
    ::testing::Values(OutsideEndCase{"DestroyedWithNoWindowManager", WindowManager::None, destroyed},
                      OutsideEndCase{"DestroyedUnderOpenbox", WindowManager::Openbox, destroyed},
                      OutsideEndCase{"OpenboxCloseKey", WindowManager::Openbox,
                                     [](const Xdo& xdo, const ClientWindow&) { xdo.key("alt+F4"); }},
                      OutsideEndCase{"OpenboxCloseFromATaskbar", WindowManager::Openbox,
                                     [](const Xdo&, const ClientWindow& window) { window.requestClose(); }}),
    [](const auto& c) { return std::string(c.param.name); });

} // namespace
} // namespace e2e
