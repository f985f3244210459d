#include "toolkit/resample.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using tk::Bitmap;
using tk::TColor;

Bitmap gradient(int width, int height) {
    Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.setPixel(x, y, tk::rgb(50 + 6 * x, 200 - 5 * y, 60 + ((x * 7 + y * 13) % 90)));
    return b;
}

struct ChannelRange {
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    void add(TColor c) {
        const int v[3] = {tk::redOf(c), tk::greenOf(c), tk::blueOf(c)};
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], v[k]);
            high[k] = std::max(high[k], v[k]);
        }
    }
};

ChannelRange rangeOf(const Bitmap& b) {
    ChannelRange r;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) r.add(b.pixel(x, y));
    return r;
}

struct Size {
    int width, height;
};

TEST(ResampleHermite, UniformPictureStaysUniform) {
    const TColor colour = tk::rgb(13, 140, 251);
    const Bitmap source(25, 25, colour);
    for (Size s : {Size{16, 16}, Size{40, 40}, Size{25, 25}, Size{1, 1}, Size{13, 58}}) {
        const Bitmap out = tk::resampleHermite(source, s.width, s.height);
        ASSERT_EQ(out.width(), s.width);
        ASSERT_EQ(out.height(), s.height);
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                ASSERT_EQ(out.pixel(x, y), colour) << s.width << "x" << s.height << " at " << x << "," << y;
    }
}

TEST(ResampleHermite, SameSizeKeepsThePicture) {
    const Bitmap source = gradient(25, 25);
    EXPECT_EQ(tk::resampleHermite(source, 25, 25), source);
}

TEST(ResampleHermite, ShrinkingAndEnlargingStayWithinTheSourceColours) {
    const Bitmap source = gradient(25, 25);
    const ChannelRange in = rangeOf(source);
    for (Size s : {Size{16, 16}, Size{40, 40}, Size{16, 40}}) {
        const Bitmap out = tk::resampleHermite(source, s.width, s.height);
        ASSERT_EQ(out.width(), s.width);
        ASSERT_EQ(out.height(), s.height);
        const ChannelRange r = rangeOf(out);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(r.low[k], in.low[k]) << s.width << "x" << s.height << " channel " << k;
            EXPECT_LE(r.high[k], in.high[k]) << s.width << "x" << s.height << " channel " << k;
        }
    }
}

TEST(ResampleHermite, EnlargingBlendsAHardEdge) {
    // Left half black, right half white: a smooth filter puts greys between them, which plain
    // stretching never does.
    Bitmap source(4, 1, tk::clBlack);
    source.setPixel(2, 0, tk::clWhite);
    source.setPixel(3, 0, tk::clWhite);
    const Bitmap out = tk::resampleHermite(source, 16, 1);
    EXPECT_EQ(out.pixel(0, 0), tk::clBlack);
    EXPECT_EQ(out.pixel(15, 0), tk::clWhite);
    int greys = 0;
    for (int x = 1; x < 15; ++x) {
        const int red = tk::redOf(out.pixel(x, 0));
        if (red > 0 && red < 255) ++greys;
        EXPECT_GE(red, tk::redOf(out.pixel(x - 1, 0))) << "not monotonic at " << x;
    }
    EXPECT_GE(greys, 2);
}

TEST(ResampleHermite, ShrinkingAveragesFineDetail) {
    // A one-pixel checkerboard shrunk to about half: the widened filter sees several source pixels
    // for every target pixel, so no target pixel comes out near pure black or white.
    Bitmap source(25, 25, tk::clBlack);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            if ((x + y) % 2) source.setPixel(x, y, tk::clWhite);
    const Bitmap out = tk::resampleHermite(source, 12, 12);
    const ChannelRange r = rangeOf(out);
    EXPECT_GE(r.low[0], 96);
    EXPECT_LE(r.high[0], 160);
}

TEST(ResampleHermite, DegenerateSizes) {
    EXPECT_TRUE(tk::resampleHermite(gradient(5, 5), 0, 10).empty());
    EXPECT_TRUE(tk::resampleHermite(gradient(5, 5), 10, -1).empty());
    const Bitmap fromNothing = tk::resampleHermite(Bitmap(), 3, 2);
    EXPECT_EQ(fromNothing, Bitmap(3, 2, tk::clBlack));
}

}  // namespace
