#pragma once
// What the harnesses share: the fuzzer's bytes read as a stream of choices, and a scratch
// folder for the files the code under test reads and writes.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzzing {

// Reads choices off the input; past its end every choice is 0 and every text empty.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // A number 0..n-1 (n > 0).
    unsigned below(unsigned n) { return byte() % n; }
    std::int32_t int32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = value << 8 | byte();
        return std::int32_t(value);
    }
    // Up to maxLength bytes, the length chosen first.
    std::string text(std::size_t maxLength) {
        std::size_t length = byte();
        if (maxLength > 255) length = length << 8 | byte();
        length %= maxLength + 1;
        if (length > size_ - pos_) length = size_ - pos_;
        std::string result(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        return result;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// A folder for one fuzzing run, under TMPDIR: scripts/fuzz.sh points that to memory where the
// system offers it (/dev/shm), since every input writes files, and removes it afterwards (the
// fuzzer ends without running exit handlers).
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "brixel-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "no folder for scratch files in %s\n", pattern.c_str());
            std::abort();
        }
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// The path of a settings file in the scratch folder, with no file there yet.
inline std::filesystem::path freshSettingsFile() {
    const std::filesystem::path file = scratchFolder() / "Brixel.ini";
    std::error_code error;
    std::filesystem::remove(file, error);
    return file;
}

// Stops the run with a message: the fuzzer keeps the input that got here.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

#define FUZZ_CHECK(condition)                            \
    do {                                                 \
        if (!(condition)) ::fuzzing::fail(#condition);   \
    } while (false)

}  // namespace fuzzing
