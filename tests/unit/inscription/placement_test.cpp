/*
 * Checks the arithmetic of placing the inscription: the text origin for each place, the offset
 * controls a place uses and the result of one spin step. InscriptionOrigin takes the place,
 * picture width and height, text width and height, then the horizontal and vertical offsets.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "inscription/placement.h"

namespace pixmerle {
namespace {

TEST(Placement, SevenPlaces) {
    // The centred x is 1024 / 2 - 101 / 2 = 512 - 50 = 462; halving the difference of 923 instead
    // would give 461.
    const TextOrigin expected[] = {{15, 15}, {908, 15}, {15, 737}, {908, 737}, {462, 15}, {462, 737}, {462, 376}};
    for (int place = 0; place < PlaceCount; ++place)
        EXPECT_EQ(InscriptionOrigin(place, 1024, 768, 101, 16, 15, 15), expected[place]) << place;
}

TEST(Placement, EachOperandHalvedOnItsOwn) {
    EXPECT_EQ(InscriptionOrigin(6, 1025, 769, 100, 17, 0, 0), (TextOrigin{462, 376}));
    // Integer halves truncate toward zero, also for a text wider than the picture.
    EXPECT_EQ(InscriptionOrigin(4, 100, 50, 301, 10, 7, 3), (TextOrigin{50 - 150, 3}));
}

TEST(Placement, NoClampingAndOffsetsOnlyWhereUsed) {
    EXPECT_EQ(InscriptionOrigin(1, 100, 100, 300, 16, 15, 15), (TextOrigin{-215, 15}));
    // A centred axis ignores its offset, so 999 has no effect on x, while y is 768 - 20 - 16 =
    // 732.
    EXPECT_EQ(InscriptionOrigin(5, 1024, 768, 100, 16, 999, 20), (TextOrigin{462, 732}));
    EXPECT_EQ(InscriptionOrigin(6, 1024, 768, 100, 16, 999, 999), (TextOrigin{462, 376}));
}

TEST(Placement, ExtremeStoredOffsetsClampToTheIntRange) {
    constexpr int Min = INT32_MIN;
    constexpr int Max = INT32_MAX;
    // Subtracting the smallest int exceeds the int range, so the result is held at the largest
    // value instead of wrapping around.
    EXPECT_EQ(InscriptionOrigin(1, 1024, 768, 101, 16, Min, 0).x, Max);
    EXPECT_EQ(InscriptionOrigin(2, 1024, 768, 101, 16, 0, Min).y, Max);
    // This result still fits an int and is not clamped; with a picture size of 0 it falls below
    // the range.
    EXPECT_EQ(InscriptionOrigin(3, 1024, 768, 101, 16, Max, Max), (TextOrigin{1024 - Max - 101, 768 - Max - 16}));
    EXPECT_EQ(InscriptionOrigin(3, 0, 0, 101, 16, Max, Max).x, Min);
    EXPECT_EQ(InscriptionOrigin(0, 1024, 768, 101, 16, Min, Max), (TextOrigin{Min, Max}));
}

TEST(Placement, PlaceOutsideTheListStampsAsPlaceZero) {
    for (int place : {-1, 7, 100}) EXPECT_EQ(InscriptionOrigin(place, 1024, 768, 101, 16, 9, 8), (TextOrigin{9, 8}));
}

TEST(Placement, OffsetControlsByPlace) {
    const OffsetControlsState all{true, true, true}, verticalOnly{true, false, true}, none{false, false, false};
    const OffsetControlsState expected[] = {all, all, all, all, verticalOnly, verticalOnly, none};
    for (int place = 0; place < PlaceCount; ++place) EXPECT_EQ(OffsetControlsFor(place), expected[place]) << place;
    // Unlike the origin, an unknown place has no fallback here and yields no state.
    EXPECT_EQ(OffsetControlsFor(-1), std::nullopt);
    EXPECT_EQ(OffsetControlsFor(7), std::nullopt);
}

TEST(Placement, SpinLimits) {
    struct Row {
        int value;
        bool up;
        SpinResult result;
    };
    // The flag marks a step that met a limit, 0 going down or 150 going up. A value outside the
    // range may still step towards it, as -5 goes up to -4.
    const Row rows[] = {
        {15, false, {14, false}},   {1, false, {0, false}},  {0, false, {0, true}},     {-5, false, {0, true}},
        {500, false, {499, false}}, {15, true, {16, false}}, {149, true, {150, false}}, {150, true, {150, true}},
        {500, true, {150, true}},   {-5, true, {-4, false}},
    };
    for (const Row& row : rows) EXPECT_EQ(SpinStep(row.value, row.up), row.result) << row.value << row.up;
}

}  // namespace
}  // namespace pixmerle
