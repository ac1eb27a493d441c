/*
 * Checks how one slider position becomes a JPEG quality, a PNG level and a percent label.
 */
#include "output/compression.h"

#include <gtest/gtest.h>

namespace pixmerle {
namespace {

TEST(CompressionMapping, TrackBarPositionGivesJpegQualityAndPngLevel) {
    struct Case {
        int position, quality, level;
    };
    // The pairs 19/20 and 99/100 sit on either side of a PNG level step (9 to 8, 1 to 0); position
    // 0 must still give quality 1.
    for (const Case c : {Case{0, 1, 9}, Case{1, 1, 9}, Case{19, 19, 9}, Case{20, 20, 8}, Case{29, 29, 8},
                         Case{75, 75, 3}, Case{99, 99, 1}, Case{100, 100, 0}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(JpegQualityForPosition(c.position), c.quality);
        EXPECT_EQ(PngLevelForPosition(c.position), c.level);
    }
}

TEST(CompressionMapping, LabelIsPositionAndPercent) {
    EXPECT_EQ(QualityLabelText(75), "75%");
    EXPECT_EQ(QualityLabelText(0), "0%");
    EXPECT_EQ(QualityLabelText(100), "100%");
}

}  // namespace
}  // namespace pixmerle
