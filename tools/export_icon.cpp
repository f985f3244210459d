// Writes the game's desktop icon, drawn from its logo, into an icon-theme tree:
//   export_icon OUTPUT_DIR ICON_NAME SIZE...
// gives OUTPUT_DIR/hicolor/SIZExSIZE/apps/ICON_NAME.png for every size, and
// OUTPUT_DIR/hicolor/scalable/apps/ICON_NAME.svg.
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/artwork.h"

namespace {

bool writePng(const tk::Bitmap& bitmap, const std::filesystem::path& file) {
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const tk::TColor c = bitmap.pixel(x, y);
            image.setPixel(x, y, qRgb(tk::redOf(c), tk::greenOf(c), tk::blueOf(c)));
        }
    return image.save(QString::fromStdString(file.string()), "PNG");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: export_icon OUTPUT_DIR ICON_NAME SIZE...\n");
        return 2;
    }
    const std::filesystem::path theme = std::filesystem::path(argv[1]) / "hicolor";
    const std::string name = argv[2];
    std::error_code error;
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "export_icon: not an icon size: %s\n", argv[i]);
            return 2;
        }
        const auto folder = theme / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(folder, error);
        if (!writePng(app::artwork::icon(size), folder / (name + ".png"))) {
            std::fprintf(stderr, "export_icon: cannot write %s\n", (folder / (name + ".png")).c_str());
            return 1;
        }
    }
    const auto scalable = theme / "scalable" / "apps";
    std::filesystem::create_directories(scalable, error);
    std::ofstream svg(scalable / (name + ".svg"), std::ios::binary);
    svg << app::artwork::iconSvg();
    return svg.flush() ? 0 : 1;
}
