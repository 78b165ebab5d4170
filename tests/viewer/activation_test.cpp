#include "windowfixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <functional>
#include <vector>

using motion::MotionState;
using viewer::Korvan;

namespace {

int storedFrames(const Korvan& korvan)
{
    int stored = 0;
    for (int i = 0; i < viewer::FrameStore::size; ++i)
        stored += korvan.frames()(i).isNull() ? 0 : 1;
    return stored;
}

// Sees every yield: it posts itself an event, and each pass of the event
// loop delivers exactly one of them, so a yield of the loading loop meets
// it once. While Picture1 is hidden (the loading loop) it records what it
// sees and may act.
class YieldProbe : public QObject {
public:
    struct Seen {
        int stored;
        int shown;
        MotionState state;
    };

    explicit YieldProbe(Korvan& window, std::function<void(int)> action = {})
        : korvan(window)
        , act(std::move(action))
    {
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

    std::vector<Seen> seen;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        if (korvan.isVisible() && !korvan.picture1().isVisible()) {
            seen.push_back({storedFrames(korvan), shownPicture(korvan), korvan.state()});
            if (act)
                act(static_cast<int>(seen.size()));
        }
        // Posted only now: what act does may pass through the event loop.
        if (korvan.state().v2 == 0)
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return true;
    }

private:
    Korvan& korvan;
    std::function<void(int)> act;
};

// Runs `action` once in each pass of the event loop, as YieldProbe sees
// them, from now until it returns false.
class EachPass : public QObject {
public:
    explicit EachPass(std::function<bool()> action)
        : act(std::move(action))
    {
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        if (act())
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return true;
    }

private:
    std::function<bool()> act;
};

class Activation : public testing::Test {
protected:
    Korvan korvan{viewer::Image1(testPictures())};

    void expectEndState()
    {
        EXPECT_TRUE(korvan.picture1().isVisible());
        EXPECT_EQ(shownPicture(korvan), 0);
        EXPECT_EQ(korvan.state(), motion::startState());
        EXPECT_EQ(korvan.XYold(), 0.0f);
        for (int i = 0; i < viewer::FrameStore::size; ++i)
            EXPECT_EQ(korvan.frames()(i).cacheKey(), korvan.image1().picture(i).cacheKey()) << "entry " << i;
    }
};

} // namespace

TEST_F(Activation, BeforeItTheWindowHasAnEmptyStoreAndTicksEveryHalfSecond)
{
    EXPECT_EQ(storedFrames(korvan), 0);
    EXPECT_TRUE(korvan.picture1().picture().isNull());
    EXPECT_EQ(korvan.timer1().interval(), 500);
    EXPECT_EQ(korvan.timer1().period(), 500);
    // A tick with the all-0 state changes nothing and shows the empty entry 1.
    korvan.tick();
    EXPECT_EQ(korvan.state(), MotionState{});
    EXPECT_TRUE(korvan.picture1().picture().isNull());
}

TEST_F(Activation, FillsTheStoreWhileHiddenYieldingAfterEachOfTheTwentyStores)
{
    YieldProbe probe(korvan);
    showAndActivate(korvan);

    ASSERT_EQ(probe.seen.size(), 20u);
    for (std::size_t pass = 0; pass < probe.seen.size(); ++pass) {
        const YieldProbe::Seen& seen = probe.seen[pass];
        // Entries 0 to pass + 1 are stored, none beyond.
        EXPECT_EQ(seen.stored, static_cast<int>(pass) + 2) << "yield " << pass + 1;
        EXPECT_EQ(seen.shown, 0) << "yield " << pass + 1;
        EXPECT_EQ(seen.state, MotionState{}) << "yield " << pass + 1;
    }
    expectEndState();
    // The timer was left alone.
    EXPECT_EQ(korvan.timer1().interval(), 500);
}

TEST_F(Activation, RunsOnceOnly)
{
    showAndActivate(korvan);
    korvan.tick();
    ASSERT_EQ(shownPicture(korvan), 8);
    korvan.hide();
    showAndActivate(korvan);
    EXPECT_EQ(korvan.state().l, 7);
    EXPECT_EQ(shownPicture(korvan), 8);
}

TEST_F(Activation, TicksDuringTheLoadingLoopChangeNoFieldAndLeaveNoTrace)
{
    std::vector<int> shownAfterTick;
    YieldProbe probe(korvan, [&](int pass) {
        if (pass == 1 || pass == 7 || pass == 20) {
            emit korvan.timer1().timer();
            shownAfterTick.push_back(shownPicture(korvan));
        }
    });
    showAndActivate(korvan);

    ASSERT_EQ(probe.seen.size(), 20u);
    EXPECT_EQ(shownAfterTick, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(probe.seen[7].shown, 1);
    for (const YieldProbe::Seen& seen : probe.seen)
        EXPECT_EQ(seen.state, MotionState{});
    expectEndState();
}

TEST_F(Activation, InputDuringTheLoadingLoopReachesNoHandler)
{
    YieldProbe probe(korvan, [&](int pass) {
        if (pass != 5)
            return;
        QWindow* window = korvan.windowHandle();
        QTest::keyClick(window, ',');
        QTest::keyClick(window, ' ');
        QTest::mouseMove(window, QPoint(300, 500));
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 500));
        QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(300, 500));
        QTest::keyClick(window, Qt::Key_Escape);
    });
    showAndActivate(korvan);

    ASSERT_EQ(probe.seen.size(), 20u);
    expectEndState();
    EXPECT_TRUE(korvan.isVisible());
    EXPECT_EQ(korvan.timer1().interval(), 500);
}

TEST_F(Activation, FirstTickAfterItShowsPictureEightThenOneForwardEachTick)
{
    showAndActivate(korvan);
    for (int expected = 8; expected <= 20; ++expected) {
        korvan.tick();
        EXPECT_EQ(shownPicture(korvan), expected);
    }
    korvan.tick();
    EXPECT_EQ(shownPicture(korvan), 1);
}

// Another window takes the focus during the loading loop and gives it back.
// Run again inside the loading loop, the activation would end first and the
// run would start; then the loop it interrupted would end too, and put the
// overview and the start values back over the run.
TEST_F(Activation, FocusLeavingAndComingBackDuringTheLoadingLoopDoesNotRunItAgain)
{
    // Ticked by the test alone: a slow machine may bring the timer's own
    // tick at any step.
    korvan.timer1().blockSignals(true);
    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    const auto loading = [&] { return korvan.isVisible() && !korvan.picture1().isVisible(); };
    enum class Stage { Before, Away, Back, Ticked } stage = Stage::Before;
    bool reactivatedWhileLoading = false;
    EachPass pass([&] {
        switch (stage) {
        case Stage::Before:
            if (loading()) {
                other.show();
                other.activateWindow();
                stage = Stage::Away;
            }
            break;
        case Stage::Away:
            if (!korvan.isActiveWindow()) {
                korvan.activateWindow();
                stage = Stage::Back;
            }
            break;
        case Stage::Back:
            if (korvan.isActiveWindow() && loading())
                reactivatedWhileLoading = true;
            // The first tick once the run may start: picture 8.
            if (korvan.picture1().isVisible() && korvan.state() == motion::startState()) {
                korvan.tick();
                stage = Stage::Ticked;
                return false;
            }
            break;
        case Stage::Ticked: break;
        }
        return true;
    });
    showAndActivate(korvan);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage == Stage::Ticked; }, 30000));
    ASSERT_TRUE(reactivatedWhileLoading) << "the focus came back only after the loading loop";

    EXPECT_TRUE(korvan.isActiveWindow());
    EXPECT_EQ(shownPicture(korvan), 8);
    EXPECT_EQ(korvan.state().l, 7);
}
