#pragma once
#include <cstdint>
#include <random>

namespace tk {

// The program's single pseudo-random generator. random(n) is uniform over 0..n-1.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    int random(int n) {
        if (n <= 1) return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(engine_);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace tk
