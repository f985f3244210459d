// The limiter on the mixed sound output: quiet samples untouched, loud ones bent below full scale.
#include <gtest/gtest.h>

#include "sound/soft_limiter.h"

namespace {

TEST(SoftLimiter, PassesQuietSamplesAndBendsLoudOnesSmoothlyBelowFullScale) {
    for (float x : {0.0f, 0.1f, -0.5f, sound::SoftLimiterKnee}) EXPECT_EQ(sound::softLimit(x), x);
    float previous = sound::SoftLimiterKnee;
    for (float x = sound::SoftLimiterKnee + 0.01f; x < 8.0f; x += 0.01f) {
        const float y = sound::softLimit(x);
        EXPECT_GE(y, previous) << x;  // keeps the order of loudness
        EXPECT_LT(y - previous, 0.0101f) << x;  // no step at the knee or after it
        EXPECT_LE(y, 1.0f) << x;
        EXPECT_EQ(sound::softLimit(-x), -y) << x;
        previous = y;
    }
    EXPECT_GT(sound::softLimit(1.0f), 0.9f) << "a full-scale sample loses less than 1 dB";
}

}  // namespace
