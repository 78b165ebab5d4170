#include "windowfixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <ostream>

using viewer::Korvan;

namespace {

struct EndCase {
    const char* name;
    std::function<void(Korvan&)> end;
};

void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.name;
}

const EndCase endCases[] = {
    {"Escape", [](Korvan& k) { QTest::keyClick(k.windowHandle(), Qt::Key_Escape); }},
    // Should a platform give Escape no text, it still ends the program.
    {"EscapeTypingNothing",
     [](Korvan& k) {
         QTest::sendKeyEvent(QTest::Click, k.windowHandle(), Qt::Key_Escape, QString(), Qt::NoModifier);
     }},
    {"DoubleClick",
     [](Korvan& k) { QTest::mouseDClick(k.windowHandle(), Qt::LeftButton, {}, QPoint(200, 350)); }},
    {"ClosedByTheWindowManager", [](Korvan& k) { k.windowHandle()->close(); }},
};

class Ends : public ActivatedWindow, public testing::WithParamInterface<EndCase> {};

// The program as main runs it, ended by `end` once the window is active.
[[noreturn]] void runUntil(const std::function<void(Korvan&)>& end)
{
    int status = 0;
    {
        Korvan korvan{viewer::Image1(testPictures())};
        korvan.show();
        korvan.activateWindow();
        QTimer::singleShot(0, &korvan, [&] {
            if (!QTest::qWaitForWindowActive(&korvan))
                std::_Exit(3);
            korvan.tick();
            end(korvan);
        });
        // Should the end not come, fail rather than hang.
        QTimer::singleShot(30000, [] { std::_Exit(4); });
        status = QApplication::exec();
    }
    // The status main would return; the tests' application stays as it is.
    std::_Exit(status);
}

} // namespace

TEST_P(Ends, TheProgramExitsWithStatusZero)
{
    EXPECT_EXIT(runUntil(GetParam().end), testing::ExitedWithCode(0), "");
}

TEST_P(Ends, NothingFollowsTheEnd)
{
    // A command pending and the overview on, so a tick would show.
    QTest::keyClick(handle(), ',');
    QTest::keyClick(handle(), ' ');
    const motion::MotionState before = korvan->state();

    GetParam().end(*korvan);

    EXPECT_FALSE(korvan->isVisible());
    // Escape and the end itself write no field (the first press of a double
    // click is a click of its own).
    motion::MotionState ended = korvan->state();
    ended.nm = before.nm;
    ended.n1 = before.n1;
    ended.m1 = before.m1;
    ended.mm1 = before.mm1;
    EXPECT_EQ(ended, before);

    const motion::MotionState atEnd = korvan->state();
    const qint64 shown = korvan->picture1().picture().cacheKey();
    const std::int32_t interval = korvan->timer1().interval();
    emit korvan->timer1().timer();
    QTest::keyClick(handle(), '.');
    QTest::mouseMove(handle(), QPoint(30, 30));
    QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(korvan->state(), atEnd);
    EXPECT_EQ(korvan->picture1().picture().cacheKey(), shown);
    EXPECT_EQ(korvan->timer1().interval(), interval);
}

INSTANTIATE_TEST_SUITE_P(Each, Ends, testing::ValuesIn(endCases), NameOfCase());

namespace {

// Only the left button's double click ends the program; the others' are
// no click at all.
struct DoubleClickCase {
    const char* name;
    Qt::MouseButton button;
    bool ends;
};

void PrintTo(const DoubleClickCase& c, std::ostream* os)
{
    *os << c.name;
}

const DoubleClickCase doubleClickCases[] = {
    {"Left", Qt::LeftButton, true},
    {"Right", Qt::RightButton, false},
    {"Middle", Qt::MiddleButton, false},
};

class DoubleClickOf : public ActivatedWindow, public testing::WithParamInterface<DoubleClickCase> {};

// The status of the first tick after the double click that finds the
// window still shown: the program went on. An end gives main's status.
constexpr int stillRunning = 5;

} // namespace

TEST_P(DoubleClickOf, EndsTheProgramOnlyWithTheLeftButton)
{
    const DoubleClickCase& c = GetParam();
    EXPECT_EXIT(runUntil([&](Korvan& k) {
                    QTest::mouseDClick(k.windowHandle(), c.button, {}, QPoint(200, 350));
                    QObject::connect(&k.timer1(), &viewer::Timer1::timer, &k, [&k] {
                        if (k.isVisible())
                            std::_Exit(stillRunning);
                    });
                }),
                testing::ExitedWithCode(c.ends ? 0 : stillRunning), "");
}

TEST_P(DoubleClickOf, LeavesTheWindowShownAndTakingKeysUnlessItEnds)
{
    const DoubleClickCase& c = GetParam();
    // Ticked by the test alone, so that the state stays as the test left it.
    korvan->timer1().blockSignals(true);
    korvan->tick(); // picture 8, the start-up run
    const motion::MotionState before = korvan->state();

    QTest::mouseDClick(handle(), c.button, {}, QPoint(200, 350));

    EXPECT_EQ(korvan->isVisible(), !c.ends);
    if (c.ends)
        return;
    EXPECT_EQ(korvan->state(), before) << "the right and middle buttons click nothing";
    // The space bar still reaches the key rule, and the next tick shows the
    // overview instead of picture 9.
    QTest::keyClick(handle(), ' ');
    korvan->tick();
    EXPECT_EQ(shownPicture(*korvan), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, DoubleClickOf, testing::ValuesIn(doubleClickCases), NameOfCase());

TEST_F(WindowTickedByTheTest, NoOtherKeyEndsTheProgram)
{
    for (int code = 0; code <= 255; ++code) {
        if (code == 27)
            continue;
        QTest::sendKeyEvent(QTest::Click, handle(), Qt::Key_unknown, QString(QChar(code)), Qt::NoModifier);
    }
    EXPECT_TRUE(korvan->isVisible());
    // Each reached the key rule: the last command among them, "/" (47),
    // waits, and code 255 left the overview off.
    EXPECT_EQ(korvan->state().n, motion::code::stepBack);
    EXPECT_EQ(korvan->state().spe, 0);
    // The start-up run stops one step back, from position 6 to 5.
    korvan->tick();
    EXPECT_EQ(shownPicture(*korvan), 6);
}
