#include "toolkit/resample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tk {
namespace {

constexpr double kSupport = 1.0;

// The Hermite (smoothstep) kernel: 1 at the centre, falling to 0 at a distance of 1 with a flat
// slope at both ends.
double hermite(double t) {
    t = std::fabs(t);
    if (t >= 1.0) return 0.0;
    return (2.0 * t - 3.0) * t * t + 1.0;
}

struct Tap {
    int index;
    double weight;
};

// For every target position, the source positions it reads and their weights (summing to one).
// Pixel centres are matched: target pixel i sits at source coordinate (i + 0.5) / scale - 0.5.
// When shrinking, the kernel is stretched by 1 / scale so that every source pixel still counts.
struct Contributions {
    std::vector<std::size_t> first;  // first tap of target i; the taps of i end at first[i + 1]
    std::vector<Tap> taps;
};

Contributions contributions(int sourceSize, int targetSize) {
    const double scale = double(targetSize) / sourceSize;
    const double stretch = scale < 1.0 ? 1.0 / scale : 1.0;
    const double radius = kSupport * stretch;

    Contributions result;
    result.first.reserve(std::size_t(targetSize) + 1);
    for (int i = 0; i < targetSize; ++i) {
        result.first.push_back(result.taps.size());
        const double centre = (i + 0.5) / scale - 0.5;
        const int low = std::max(0, int(std::floor(centre - radius)));
        const int high = std::min(sourceSize - 1, int(std::ceil(centre + radius)));
        double total = 0.0;
        const std::size_t start = result.taps.size();
        for (int j = low; j <= high; ++j) {
            const double w = hermite((centre - j) / stretch);
            if (w <= 0.0) continue;
            result.taps.push_back({j, w});
            total += w;
        }
        if (total <= 0.0) {
            // Cannot happen with a support of 1, but keep the nearest pixel rather than black.
            const int nearest = std::clamp(int(std::lround(centre)), 0, sourceSize - 1);
            result.taps.push_back({nearest, 1.0});
            continue;
        }
        // Taps cut off at the picture's border are made up for by the others.
        for (std::size_t k = start; k < result.taps.size(); ++k) result.taps[k].weight /= total;
    }
    result.first.push_back(result.taps.size());
    return result;
}

std::uint8_t toChannel(double value) {
    return std::uint8_t(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

Bitmap resampleHermite(const Bitmap& source, int width, int height) {
    if (width <= 0 || height <= 0) return Bitmap();
    if (source.empty()) return Bitmap(width, height, clBlack);

    const int sourceWidth = source.width(), sourceHeight = source.height();

    // Pass 1: along the rows, into a width x sourceHeight picture of unrounded channels
    // (red, green, blue), so that rounding happens only once.
    const Contributions across = contributions(sourceWidth, width);
    std::vector<double> between(std::size_t(width) * sourceHeight * 3);
    for (int y = 0; y < sourceHeight; ++y) {
        const std::uint32_t* line = source.data() + std::size_t(y) * sourceWidth;
        double* out = between.data() + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            double r = 0, g = 0, b = 0;
            for (std::size_t k = across.first[x]; k < across.first[x + 1]; ++k) {
                const std::uint32_t word = line[across.taps[k].index];
                const double w = across.taps[k].weight;
                r += w * ((word >> 16) & 0xFF);
                g += w * ((word >> 8) & 0xFF);
                b += w * (word & 0xFF);
            }
            out[x * 3] = r;
            out[x * 3 + 1] = g;
            out[x * 3 + 2] = b;
        }
    }

    // Pass 2: along the columns, into the target picture.
    const Contributions down = contributions(sourceHeight, height);
    Bitmap target(width, height, clBlack);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* line = target.data() + std::size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            double r = 0, g = 0, b = 0;
            for (std::size_t k = down.first[y]; k < down.first[y + 1]; ++k) {
                const double* in = between.data() + (std::size_t(down.taps[k].index) * width + x) * 3;
                const double w = down.taps[k].weight;
                r += w * in[0];
                g += w * in[1];
                b += w * in[2];
            }
            line[x] = 0xFF000000u | (std::uint32_t(toChannel(r)) << 16) |
                      (std::uint32_t(toChannel(g)) << 8) | toChannel(b);
        }
    }
    return target;
}

}  // namespace tk
