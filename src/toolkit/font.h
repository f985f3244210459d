#pragma once
#include <string>

#include "toolkit/color.h"

namespace tk {

// A font as the forms describe it. Height is the character height in pixels; it is never scaled
// by the desktop's font settings.
struct Font {
    std::string name = "MS Sans Serif";
    int height = 11;
    bool bold = false;
    bool italic = false;
    TColor color = clWindowText;

    bool operator==(const Font&) const = default;
};

}  // namespace tk
