#include "windowfixture.h"

#include <QAbstractEventDispatcher>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdint>
#include <ostream>

namespace {

// A DestroyNotify as the program's connection hands it over: the server's
// own, or one another client sent (the top bit set), for this window or
// another.
struct DestroyCase {
    const char* name;
    std::uint8_t responseType;
    bool forThisWindow;
    bool ends;
};

void PrintTo(const DestroyCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr std::uint8_t sentByAClient = 0x80;

const DestroyCase destroyCases[] = {
    {"WindowDestroyed", XCB_DESTROY_NOTIFY, true, true},
    {"SentForTheWindow", XCB_DESTROY_NOTIFY | sentByAClient, true, false},
    {"AnotherWindowDestroyed", XCB_DESTROY_NOTIFY, false, false},
};

class DestroyNotify : public ActivatedWindow, public testing::WithParamInterface<DestroyCase> {};

} // namespace

TEST_P(DestroyNotify, OnlyTheWindowsOwnDestructionEndsTheProgram)
{
    const DestroyCase& c = GetParam();
    const auto id = static_cast<xcb_window_t>(korvan->internalWinId());
    ASSERT_NE(id, 0u);
    xcb_destroy_notify_event_t event{};
    event.response_type = c.responseType;
    event.event = event.window = c.forThisWindow ? id : id + 1;
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);

    EXPECT_EQ(korvan->isVisible(), !c.ends);
    if (c.ends)
        return;
    // Still taking keys: the space bar shows the overview at the next tick.
    korvan->tick();
    QTest::keyClick(handle(), ' ');
    emit korvan->timer1().timer();
    EXPECT_EQ(shownPicture(*korvan), 0);
}

INSTANTIATE_TEST_SUITE_P(Events, DestroyNotify, testing::ValuesIn(destroyCases), NameOfCase());
