// Every stored picture is the baseline JFIF stream the program's pictures are
// made as, segment by segment, and decodes to 400 x 700 in three components.

#include "picturefile.h"

#include <QImage>

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// These are the second bytes of each segment's 0xFF marker, as readSegments stores them in
// Segment::marker.
constexpr int SOI = 0xD8, APP0 = 0xE0, DQT = 0xDB, SOF0 = 0xC0, DHT = 0xC4, SOS = 0xDA, EOI = 0xD9;

// SetUp reads the asset numbered by the test parameter and splits it into segments. An unreadable
// file fails the assertion and skips the test body.
class StoredPicture : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        bytes = readBytes(assetPath(GetParam()));
        ASSERT_FALSE(bytes.empty()) << qPrintable(assetPath(GetParam()));
        segments = readSegments(bytes);
    }
    std::vector<std::uint8_t> bytes;
    std::vector<Segment> segments;
};

TEST_P(StoredPicture, HasOnlyTheSegmentsOfABaselineJfifPicture)
{
    // SOI, APP0, one or two DQT, SOF0, DHT up to four, SOS, EOI: in this order.
    std::vector<int> order;
    // Runs of consecutive DQT or DHT segments collapse into one entry, so one table segment or
    // several give the same order. A repeated segment of any other kind stays doubled and fails
    // the comparison.
    for (const Segment& s : segments)
        if (order.empty() || order.back() != s.marker || (s.marker != DQT && s.marker != DHT))
            order.push_back(s.marker);
    EXPECT_EQ(order, (std::vector<int>{SOI, APP0, DQT, SOF0, DHT, SOS, EOI}));
    ASSERT_FALSE(segments.empty());
    EXPECT_EQ(segments.back().marker, EOI);
    // readSegments stops at EOI, so trailing bytes would go unseen there. This check and the next
    // require the file's last two bytes to be exactly 0xFF and EOI.
    EXPECT_EQ(bytes.size() >= 2 ? bytes[bytes.size() - 2] : 0, 0xFF) << "nothing may follow EOI";
    EXPECT_EQ(bytes.back(), EOI);
    EXPECT_TRUE(markersInsideScan(bytes).empty()) << "no restart markers and nothing else inside the scan";
}

TEST_P(StoredPicture, JfifHeaderIsVersion101At100DotsPerInchWithoutThumbnail)
{
    ASSERT_GE(segments.size(), 2u);
    const std::vector<std::uint8_t> expected{'J', 'F', 'I', 'F', 0, 1, 1, 1, 0, 100, 0, 100, 0, 0};
    EXPECT_EQ(segments[1].marker, APP0);
    EXPECT_EQ(segments[1].body, expected);
}

TEST_P(StoredPicture, QuantisationTablesAreTwoEightBitTablesOfOnes)
{
    std::set<int> tables;
    for (const Segment& s : segments) {
        if (s.marker != DQT)
            continue;
        // Each 8-bit table takes 65 bytes: a byte holding precision in its high nibble and table
        // id in its low nibble, then 64 entries.
        ASSERT_EQ(s.body.size() % 65, 0u);
        for (std::size_t at = 0; at < s.body.size(); at += 65) {
            EXPECT_EQ(s.body[at] >> 4, 0) << "8-bit entries";
            tables.insert(s.body[at] & 15);
            for (std::size_t k = 1; k < 65; ++k)
                EXPECT_EQ(s.body[at + k], 1) << "table " << (s.body[at] & 15) << " entry " << k - 1;
        }
    }
    EXPECT_EQ(tables, (std::set<int>{0, 1}));
}

TEST_P(StoredPicture, FrameIs700LinesOf400SamplesWithLuminanceSampledTwiceEachWay)
{
    for (const Segment& s : segments) {
        if (s.marker != SOF0)
            continue;
        // The sample precision comes first, then height and width high byte first, then three
        // components, each given by id, sampling nibbles and quantisation table.
        const std::vector<std::uint8_t> expected{8, 700 >> 8, 700 & 255, 400 >> 8, 400 & 255, 3,    1, 0x22,
                                                 0, 2,        0x11,      1,        3,         0x11, 1};
        EXPECT_EQ(s.body, expected);
        return;
    }
    FAIL() << "no baseline frame header";
}

TEST_P(StoredPicture, HuffmanTablesAreDcAndAcForLuminanceAndChrominance)
{
    std::multiset<std::pair<int, int>> tables; // class, id
    for (const Segment& s : segments) {
        if (s.marker != DHT)
            continue;
        std::size_t at = 0;
        // Each table has a class and id byte and 16 code-length counts, followed by as many
        // symbols as the counts add up to. So at advances by 17 plus that sum.
        while (at + 17 <= s.body.size()) {
            std::size_t symbols = 0;
            for (std::size_t k = 1; k <= 16; ++k)
                symbols += s.body[at + k];
            tables.insert({s.body[at] >> 4, s.body[at] & 15});
            at += 17 + symbols;
        }
        // A leftover partial table would leave at short of the body size.
        EXPECT_EQ(at, s.body.size());
    }
    EXPECT_EQ(tables, (std::multiset<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
}

TEST_P(StoredPicture, OneInterleavedScanOfTheThreeComponents)
{
    int scans = 0;
    for (const Segment& s : segments) {
        if (s.marker != SOS)
            continue;
        ++scans;
        // This is the component count and three id and table pairs, then the full spectral range 0
        // to 63 with no successive approximation.
        const std::vector<std::uint8_t> expected{3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0};
        EXPECT_EQ(s.body, expected);
    }
    EXPECT_EQ(scans, 1);
}

TEST_P(StoredPicture, DecodesTo400By700InThreeComponents)
{
    const Decoded decoded = decodePicture(assetPath(GetParam()));
    EXPECT_EQ(decoded.components, 3);
    EXPECT_EQ(decoded.image.size(), QSize(400, 700));
    // Qt's reader, which the program's own decoding is held to, must agree.
    const QImage viaQt(assetPath(GetParam()));
    EXPECT_EQ(viaQt.size(), QSize(400, 700));
    EXPECT_FALSE(viaQt.isGrayscale());
}

// Range(0, 21) runs pictures 0 to 20.
INSTANTIATE_TEST_SUITE_P(Pictures0To20, StoredPicture, testing::Range(0, 21));

} // namespace
