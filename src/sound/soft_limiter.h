#pragma once
#include <cmath>
#include <cstddef>

namespace sound {

// The mixed output of seven wave channels and the music can add up past full scale. Below the
// knee a sample passes unchanged, so a single sound keeps its loudness; above it the sample is
// bent smoothly towards full scale, which it never passes. Samples are in [-1, 1] at full scale.
constexpr float SoftLimiterKnee = 0.75f;

inline float softLimit(float sample) {
    const float size = std::fabs(sample);
    if (size <= SoftLimiterKnee) return sample;
    constexpr float room = 1.0f - SoftLimiterKnee;
    const float bent = SoftLimiterKnee + room * std::tanh((size - SoftLimiterKnee) / room);
    return sample < 0 ? -bent : bent;
}

inline void softLimit(float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) samples[i] = softLimit(samples[i]);
}

}  // namespace sound
