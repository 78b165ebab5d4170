/*
 * Builds the shared fixtures. A fixed set of noise pictures is made on first use and kept for the
 * whole run. A lookup maps the pixmap Picture1 shows back to its holder number. Each fixture's
 * set-up makes a fresh Korvan over those pictures and waits for it to become active.
 */
#include "windowfixture.h"

#include <QTest>

#include <random>

const std::array<QImage, viewer::Image1::count>& testPictures()
{
    static const auto pictures = [] {
        std::array<QImage, viewer::Image1::count> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            QImage picture(400, 700, QImage::Format_RGB32);
            // Seeding with i + 1 makes each picture's noise distinct from the others yet the same
            // on every run.
            std::mt19937 noise(static_cast<std::mt19937::result_type>(i + 1));
            for (int y = 0; y < picture.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
                for (int x = 0; x < picture.width(); ++x)
                    line[x] = 0xff000000u | (noise() & 0xffffffu);
            }
            made[i] = picture;
        }
        return made;
    }();
    return pictures;
}

int shownPicture(viewer::Korvan& korvan)
{
    // Matched by cache key, so a pixmap that is none of the holders' own gives -1.
    const qint64 shown = korvan.picture1().picture().cacheKey();
    for (int i = 0; i < viewer::Image1::count; ++i) {
        if (korvan.image1().picture(i).cacheKey() == shown)
            return i;
    }
    return -1;
}

void showAndActivate(viewer::Korvan& korvan)
{
    korvan.show();
    korvan.activateWindow();
    // A failed ASSERT here returns only from this function; the test is still marked failed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&korvan));
}

void ActivatedWindow::SetUp()
{
    korvan = std::make_unique<viewer::Korvan>(viewer::Image1(testPictures()));
    showAndActivate(*korvan);
}

void WindowTickedByTheTest::SetUp()
{
    korvan = std::make_unique<viewer::Korvan>(viewer::Image1(testPictures()));
    // The timer runs on, its period set as ever; only its ticks are dropped.
    korvan->timer1().blockSignals(true);
    // Blocking before showing means no tick can arrive even while the fixture waits for
    // activation.
    showAndActivate(*korvan);
}
