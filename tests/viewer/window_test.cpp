/*
 * Checks the window's outward shape on a shown and activated window: its title, a fixed 400 by 702
 * size with no window buttons, and placement centred on the screen's available area. It also
 * checks the picture area, which is larger than the window so that only its top-left part shows,
 * and that this area alone holds the focus. Each test reads Qt's own geometry, flags and focus
 * rather than the pixels drawn.
 */
#include "windowfixture.h"

#include <QApplication>
#include <QRegion>
#include <QScreen>

using viewer::Korvan;

TEST_F(ActivatedWindow, IsAFixedSizeWindowWithATitleAndNoButtons)
{
    EXPECT_EQ(korvan->windowTitle(), QStringLiteral("Korvan  Quellaris     Use: ESC , . /  Mouse SpaceBar"));
    EXPECT_EQ(korvan->size(), QSize(400, 702));
    EXPECT_EQ(korvan->minimumSize(), QSize(400, 702));
    EXPECT_EQ(korvan->maximumSize(), QSize(400, 702));

    const Qt::WindowFlags flags = korvan->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    // Customizing the hints while naming only the title leaves the system menu and all three
    // buttons off.
    for (const Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                        Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        EXPECT_FALSE(flags.testFlag(button)) << "window flag " << button;
}

TEST_F(ActivatedWindow, OpensCentredOnTheAvailableAreaOfTheScreen)
{
    const QRect available = korvan->screen()->availableGeometry();
    const QRect frame = korvan->frameGeometry();
    // Whole pixels: the margins either side differ by at most one.
    const int left = frame.left() - available.left();
    const int right = available.right() - frame.right();
    const int top = frame.top() - available.top();
    const int bottom = available.bottom() - frame.bottom();
    // Integer division puts an odd spare pixel on the right or bottom. With 11 pixels spare, left
    // is 5 and right is 6.
    EXPECT_EQ(left, (available.width() - frame.width()) / 2);
    EXPECT_EQ(top, (available.height() - frame.height()) / 2);
    EXPECT_LE(std::abs(left - right), 1);
    EXPECT_LE(std::abs(top - bottom), 1);
}

TEST_F(ActivatedWindow, PictureAreaCoversTheClientAreaAndOverhangsIt)
{
    viewer::Picture1& area = korvan->picture1();
    // 1017 by 769 is the 1013 by 765 contents plus a two-pixel border on every side, which is why
    // contentsRect starts at (2, 2).
    EXPECT_EQ(area.geometry(), QRect(0, 0, 1017, 769));
    EXPECT_EQ(area.contentsRect(), QRect(2, 2, 1013, 765));
    // Only its top-left part, the whole client area, shows.
    EXPECT_EQ(area.visibleRegion(), QRegion(0, 0, 400, 702));
}

TEST_F(ActivatedWindow, PictureAreaIsTheOnlyFocusAndHoldsItAfterTheActivation)
{
    EXPECT_EQ(QApplication::focusWidget(), &korvan->picture1());
    EXPECT_EQ(korvan->picture1().focusPolicy(), Qt::StrongFocus);
    // Every other child widget refuses focus, so none of them can take keys away from the picture
    // area.
    for (const QWidget* widget : korvan->findChildren<QWidget*>()) {
        if (widget != &korvan->picture1()) {
            EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus) << widget->metaObject()->className();
        }
    }
    // The window itself takes no focus either.
    EXPECT_EQ(korvan->focusPolicy(), Qt::NoFocus);
}
