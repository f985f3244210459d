#pragma once
#include <cstdint>
#include <random>
#include <string>

namespace tk {

// The program's single pseudo-random generator. random(n) is uniform over 0..n-1.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    int random(int n) {
        if (n <= 1) return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(engine_);
    }

    // The generator's exact state as one line of decimal numbers, and back: a game kept and
    // resumed later draws on exactly as it would have. Each draw makes a fresh distribution,
    // so the engine's state is all there is to keep.
    std::string state() const;
    // False, and the generator unchanged, when the text is not a whole state.
    bool restoreState(const std::string& text);

private:
    std::mt19937_64 engine_;
};

}  // namespace tk
