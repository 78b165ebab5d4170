/*
 * Checks FrameStore's bounds and contents. Any index outside 0 to 20, whether read or stored, ends
 * the program with EXIT_FAILURE and a message naming that index. Indices in range start null and
 * return the very pixmap stored, judged by its cache key. The death tests cover the indices just
 * past each end and the two 16-bit extremes.
 */
#include "viewer/framestore.h"

#include <QImage>

#include <gtest/gtest.h>

using viewer::FrameStore;

namespace {

class OutOfRange : public testing::TestWithParam<int> {};

} // namespace

TEST_P(OutOfRange, ReadingEndsTheProgramWithAMessage)
{
    const FrameStore frames;
    // EXPECT_EXIT matches its last argument as a regular expression against the dying process's
    // standard error.
    EXPECT_EXIT((void)frames(GetParam()), testing::ExitedWithCode(EXIT_FAILURE),
                "frame store index " + std::to_string(GetParam()) + " is outside 0 to 20");
}

TEST_P(OutOfRange, StoringEndsTheProgramWithAMessage)
{
    FrameStore frames;
    const QPixmap picture = QPixmap::fromImage(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_EXIT(frames.store(GetParam(), picture), testing::ExitedWithCode(EXIT_FAILURE),
                "frame store index " + std::to_string(GetParam()) + " is outside 0 to 20");
}

INSTANTIATE_TEST_SUITE_P(Indices, OutOfRange, testing::Values(-1, 21, -32768, 32767));

TEST(FrameStore, EntriesAreEmptyUntilStoredAndShareTheStoredPicture)
{
    FrameStore frames;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QPixmap picture = QPixmap::fromImage(image);
    // Every one of the FrameStore::size entries is null before any store.
    for (int i = 0; i < FrameStore::size; ++i)
        EXPECT_TRUE(frames(i).isNull()) << "entry " << i;
    frames.store(0, picture);
    // Both ends of the range are stored. Entry 10 must stay null, so a store touches only its own
    // index.
    frames.store(20, picture);
    EXPECT_EQ(frames(0).cacheKey(), picture.cacheKey());
    EXPECT_EQ(frames(20).cacheKey(), picture.cacheKey());
    EXPECT_TRUE(frames(10).isNull());
}
