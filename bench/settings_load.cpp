// Loading a hand-made settings file of 10^5 sections, about 7 MB: the time from opening the
// store to its first read, best of five, beside the goal of well under a second. The clock is
// first checked against a sleep of known length.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "store/settings_store.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    constexpr int Sections = 100000;
    std::string folder = (std::filesystem::temp_directory_path() / "brixel-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return 1;
    const std::filesystem::path file = std::filesystem::path(folder) / "Brixel.ini";
    {
        std::ofstream out(file);
        for (int i = 0; i < Sections; ++i)
            out << "[HS1020" << i << " 0 0 04-block]\nHSPl1=Player " << i << "\nHSSc1=" << i
                << "\nHSPl2=Anonymous\nHSSc2=0\nCRC=" << i * 7 << "\n\n";
    }

    const auto sleepStart = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::printf("clock check: a 200 ms sleep measures %.0f ms\n", secondsSince(sleepStart) * 1000);

    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        app::SettingsStore store(file);
        const int last = store.ReadInteger("hs1020" + std::to_string(Sections - 1) + " 0 0 04-block", "HSSc1", -1);
        best = std::min(best, secondsSince(start));
        if (last != Sections - 1) {
            std::printf("the last section was not read\n");
            return 1;
        }
    }
    std::printf("load of %d sections (%.1f MB): %.3f s, goal: well under 1 s\n", Sections,
                double(std::filesystem::file_size(file)) / 1e6, best);
    std::filesystem::remove_all(folder);
    return 0;
}
