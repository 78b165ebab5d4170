#include "windowfixture.h"

#include <QTest>

#include <functional>
#include <ostream>

namespace {

struct KeyCase {
    const char* name;
    std::function<void(QWindow*)> type;
    std::int16_t n;   // n after, from the start-up run (n = 1)
    std::int16_t spe; // spe after, from the overview (spe = 1)
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

void typeText(QWindow* window, Qt::Key key, const QString& text)
{
    QTest::sendKeyEvent(QTest::Click, window, key, text, Qt::NoModifier);
}

const KeyCase keyCases[] = {
    {"Minus", [](QWindow* w) { QTest::keyClick(w, '-'); }, -1, 0},
    {"KeypadMinus", [](QWindow* w) { QTest::keyClick(w, Qt::Key_Minus, Qt::KeypadModifier); }, -1, 0},
    {"Comma", [](QWindow* w) { QTest::keyClick(w, ','); }, 3, 0},
    {"Plus", [](QWindow* w) { QTest::keyClick(w, '+'); }, 3, 0},
    {"KeypadPlus", [](QWindow* w) { QTest::keyClick(w, Qt::Key_Plus, Qt::KeypadModifier); }, 3, 0},
    {"Slash", [](QWindow* w) { QTest::keyClick(w, '/'); }, -2, 0},
    {"KeypadSlash", [](QWindow* w) { QTest::keyClick(w, Qt::Key_Slash, Qt::KeypadModifier); }, -2, 0},
    {"Period", [](QWindow* w) { QTest::keyClick(w, '.'); }, 2, 0},
    {"KeypadPeriod", [](QWindow* w) { QTest::keyClick(w, Qt::Key_Period, Qt::KeypadModifier); }, 2, 0},
    {"Asterisk", [](QWindow* w) { QTest::keyClick(w, '*'); }, 2, 0},
    {"KeypadAsterisk", [](QWindow* w) { QTest::keyClick(w, Qt::Key_Asterisk, Qt::KeypadModifier); }, 2, 0},
    {"Space", [](QWindow* w) { QTest::keyClick(w, ' '); }, 1, 0},
    {"Letter", [](QWindow* w) { QTest::keyClick(w, 'a'); }, 1, 0},
    {"ShiftedLetter", [](QWindow* w) { QTest::keyClick(w, Qt::Key_A, Qt::ShiftModifier); }, 1, 0},
    {"KeypadDigit", [](QWindow* w) { QTest::keyClick(w, Qt::Key_5, Qt::KeypadModifier); }, 1, 0},
    {"Return", [](QWindow* w) { QTest::keyClick(w, Qt::Key_Return); }, 1, 0},
    {"Backspace", [](QWindow* w) { QTest::keyClick(w, Qt::Key_Backspace); }, 1, 0},
    // Tab is a typed character here, not a move of the focus.
    {"Tab", [](QWindow* w) { QTest::keyClick(w, Qt::Key_Tab); }, 1, 0},
    {"LatinOne", [](QWindow* w) { typeText(w, Qt::Key_Eacute, QStringLiteral("\u00e9")); }, 1, 0},
    {"BeyondLatinOne", [](QWindow* w) { typeText(w, Qt::Key_unknown, QStringLiteral("\u20ac")); }, 1, 0},
    // Code 300 cut to 8 bits would be 44, ",", which starts a forward run.
    {"BeyondLatinOneMatchingCommaIn8Bits",
     [](QWindow* w) { typeText(w, Qt::Key_unknown, QStringLiteral("\u012c")); }, 1, 0},
    // Keys that type nothing raise no KeyPress: the overview stays.
    {"ShiftAlone", [](QWindow* w) { QTest::keyClick(w, Qt::Key_Shift); }, 1, 1},
    {"Arrow", [](QWindow* w) { QTest::keyClick(w, Qt::Key_Left); }, 1, 1},
    {"FunctionKey", [](QWindow* w) { QTest::keyClick(w, Qt::Key_F1); }, 1, 1},
};

class Keys : public ActivatedWindow, public testing::WithParamInterface<KeyCase> {};

} // namespace

TEST_P(Keys, WriteTheCommandAndOverviewFlagOfTheirCharacter)
{
    QTest::keyClick(handle(), ' ');
    ASSERT_EQ(korvan->state().spe, 1);
    ASSERT_EQ(korvan->state().n, 1);
    const motion::MotionState before = korvan->state();

    GetParam().type(handle());

    motion::MotionState expected = before;
    expected.n = GetParam().n;
    expected.spe = GetParam().spe;
    EXPECT_EQ(korvan->state(), expected);
    EXPECT_TRUE(korvan->isVisible());
    // Keys show no picture: the tick does.
    EXPECT_EQ(shownPicture(*korvan), 0);
}

INSTANTIATE_TEST_SUITE_P(EachKey, Keys, testing::ValuesIn(keyCases), NameOfCase());

TEST_F(WindowTickedByTheTest, KeysTakeEffectAtTheNextTick)
{
    // From l = 6 in the start-up run, each key followed by one tick.
    const struct {
        char key;
        int picture;
    } steps[] = {
        {',', 9},           // a start key moves two
        {'-', 7}, {'/', 7}, // a step key during a keyed run freezes the picture
        {'.', 8},           // then steps
        {' ', 0},           // the overview while stopped sets l to 6
        {' ', 7},
    };
    for (const auto& [key, picture] : steps) {
        QTest::keyClick(handle(), key);
        korvan->tick();
        EXPECT_EQ(shownPicture(*korvan), picture) << "after '" << key << "'";
    }
}
