#pragma once
#include <thread>

namespace qtfront {

// Reads the system's font configuration (fontconfig's rules and its lists of installed fonts)
// on a thread of its own while the program opens its display. Qt reads it when the first text
// is measured, and reading it is the longest single piece of work before the first frame; it
// needs no display, so it can run alongside the toolkit's own start on another processor.
class FontConfigurationLoad {
public:
    FontConfigurationLoad();
    ~FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;

    // Waits until the configuration is read; call it before the toolkit first uses a font, or
    // the toolkit reads it a second time meanwhile.
    void wait();

private:
    std::thread reader_;
};

}  // namespace qtfront
