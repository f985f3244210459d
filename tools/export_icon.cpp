// Writes the game's logo as an XPM picture, the desktop menu's icon of the game.
//   export_icon OUTPUT.xpm
#include <cstdio>
#include <map>
#include <string>

#include "app/artwork.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: export_icon OUTPUT.xpm\n");
        return 2;
    }
    const tk::Bitmap& logo = app::artwork::logo().doubled;
    std::map<tk::TColor, std::string> codes;
    const char* digits = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x) {
            const tk::TColor c = logo.pixel(x, y);
            if (codes.count(c)) continue;
            const std::size_t n = codes.size();
            codes[c] = std::string{digits[n % 62], digits[(n / 62) % 62]};
        }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) return 1;
    std::fprintf(out, "/* XPM */\nstatic char *brixel[] = {\n\"%d %d %zu 2\",\n", logo.width(), logo.height(), codes.size());
    for (const auto& [color, code] : codes)
        std::fprintf(out, "\"%s c #%02X%02X%02X\",\n", code.c_str(), tk::redOf(color), tk::greenOf(color),
                     tk::blueOf(color));
    for (int y = 0; y < logo.height(); ++y) {
        std::string line;
        for (int x = 0; x < logo.width(); ++x) line += codes[logo.pixel(x, y)];
        std::fprintf(out, "\"%s\"%s\n", line.c_str(), y + 1 < logo.height() ? "," : "};");
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
