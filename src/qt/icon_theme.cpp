/*
 * Writes one icon into a hicolor theme tree: the PNG sizes are drawn and saved in argument order,
 * then the SVG text follows. The first failure ends the run and leaves earlier files in place;
 * status 2 means bad arguments, 1 a failed write.
 */
#include "qt/icon_theme.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qtfront {

int writeIconTheme(int argc, char* argv[], const std::function<QImage(int size)>& picture,
                   const std::string& svg) {
    const char* program = argc > 0 ? argv[0] : "icon";
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR ICON_NAME SIZE...\n", program);
        return 2;
    }
    const std::filesystem::path theme = std::filesystem::path(argv[1]) / "hicolor";
    const std::string name = argv[2];
    std::error_code error;
    for (int i = 3; i < argc; ++i) {
        // atoi gives 0 for text without a leading number, which the range check then refuses.
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", program, argv[i]);
            return 2;
        }
        const auto folder = theme / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(folder, error);
        const auto file = folder / (name + ".png");
        if (!picture(size).save(QString::fromStdString(file.string()), "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", program, file.c_str());
            return 1;
        }
    }
    const auto scalable = theme / "scalable" / "apps";
    std::filesystem::create_directories(scalable, error);
    std::ofstream file(scalable / (name + ".svg"), std::ios::binary);
    file << svg;
    // Flushing first makes a failed open or buffered write show in the status.
    return file.flush() ? 0 : 1;
}

}  // namespace qtfront
