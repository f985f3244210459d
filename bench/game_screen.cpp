// Waits until the game's main window shows a state, told from its pixels: the benchmarks check
// that the game is in the state they are about to measure.
//   game_screen WINDOW STATE SECONDS [CAPTION_FILE]
// STATE is one of
//   start      the panel with the SPACE picture (saved to CAPTION_FILE: its lower caption)
//   paused     the same panel with another lower caption than the one saved at the start
//              ("to resume game" in place of "to start game")
//   game-over  the panel with the picture of a game's end (full of blocks, out of air, crushed)
//   falling    no panel, and the board changes as a figure falls
// The pictures are the game's own drawings, compared pixel for pixel where the main window's
// layout puts them, at the whole size the window is shown at (100 %, 200 %, 300 % ...: its
// width a whole multiple of the designed one). Exits 0 once the state is seen; otherwise 1,
// saying what the window shows.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/artwork/artwork.h"

namespace {

// The main window's client area below its menu bar, and where its start panel puts the
// pictures and the lower caption (Panel2 at 21,92, Panel4 inside it at 12,16; the picture
// centred in the 131 x 46 room below the upper caption, the lower caption at 0,65).
constexpr int WindowWidth = 292, ClientHeight = 357;
constexpr int PanelLeft = 21 + 12, PanelTop = 92 + 16;
constexpr int PictureLeft = PanelLeft + 1 + (131 - app::artwork::StartPictureWidth) / 2;
constexpr int PictureTop = PanelTop + 19 + (46 - app::artwork::StartPictureHeight) / 2;
constexpr int CaptionLeft = PanelLeft, CaptionTop = PanelTop + 65, CaptionWidth = 133, CaptionHeight = 20;
constexpr int GamePanelWidth = 199;

enum class Picture { Absent, Space, End };

struct WindowPixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
    // Device pixels per pixel of the design: the window's size over the designed one.
    int scale() const { return width / WindowWidth; }
    int menu() const { return height - ClientHeight * scale(); }
    bool mainWindow() const {
        return width >= WindowWidth && width % WindowWidth == 0 && height > ClientHeight * scale();
    }
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

bool grab(Display* display, Window window, WindowPixels& screen) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) return false;
    screen.width = attributes.width;
    screen.height = attributes.height;
    screen.pixels.resize(std::size_t(screen.width) * std::size_t(screen.height));
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            screen.pixels[std::size_t(y) * std::size_t(screen.width) + std::size_t(x)] = std::uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF;
    XDestroyImage(image);
    return true;
}

bool shows(const WindowPixels& screen, const tk::LazyPicture& picture) {
    const int scale = screen.scale();
    const tk::Bitmap& bitmap = picture.at(scale);
    const int left = PictureLeft * scale, top = screen.menu() + PictureTop * scale;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if ((bitmap.data()[y * bitmap.width() + x] & 0xFFFFFF) != screen.at(left + x, top + y)) return false;
    return true;
}

Picture pictureShown(const WindowPixels& screen) {
    if (shows(screen, app::artwork::spacePicture())) return Picture::Space;
    for (const tk::LazyPicture& end : {app::artwork::fullPicture(), app::artwork::airPicture(), app::artwork::diePicture()})
        if (shows(screen, end)) return Picture::End;
    return Picture::Absent;
}

std::vector<std::uint32_t> region(const WindowPixels& screen, int left, int top, int width, int height) {
    std::vector<std::uint32_t> pixels;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) pixels.push_back(screen.at(x, y));
    return pixels;
}

std::vector<std::uint32_t> caption(const WindowPixels& screen) {
    const int scale = screen.scale();
    return region(screen, CaptionLeft * scale, screen.menu() + CaptionTop * scale, CaptionWidth * scale,
                  CaptionHeight * scale);
}

std::vector<std::uint32_t> gamePanel(const WindowPixels& screen) {
    return region(screen, 0, screen.menu(), GamePanelWidth * screen.scale(), ClientHeight * screen.scale());
}

std::string describe(const WindowPixels& screen) {
    if (!screen.mainWindow())
        return "a window of " + std::to_string(screen.width) + " x " + std::to_string(screen.height) + ", not the main window";
    switch (pictureShown(screen)) {
        case Picture::Space: return "the panel with the SPACE picture";
        case Picture::End: return "the game-over panel";
        case Picture::Absent: break;
    }
    return "no panel";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: game_screen WINDOW start|paused|game-over|falling SECONDS [CAPTION_FILE]\n");
        return 2;
    }
    const Window window = Window(std::strtoul(argv[1], nullptr, 0));
    const std::string state = argv[2];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(long(std::atof(argv[3]) * 1000));
    const std::string captionFile = argc > 4 ? argv[4] : "";
    if (state != "start" && state != "paused" && state != "game-over" && state != "falling") {
        std::fprintf(stderr, "game_screen: unknown state %s\n", state.c_str());
        return 2;
    }
    std::vector<std::uint32_t> startCaption;
    if (state == "paused") {
        std::ifstream in(captionFile, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        startCaption.resize(bytes.size() / sizeof(std::uint32_t));
        std::memcpy(startCaption.data(), bytes.data(), startCaption.size() * sizeof(std::uint32_t));
        if (startCaption.empty()) {
            std::printf("game_screen: no start caption in %s to tell a pause from\n", captionFile.c_str());
            return 1;
        }
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::printf("game_screen: no X display\n");
        return 1;
    }
    WindowPixels screen;
    std::vector<std::uint32_t> firstBoard;
    std::string seen = "nothing: the window is not shown";
    do {
        if (grab(display, window, screen)) {
            seen = describe(screen);
            if (screen.mainWindow()) {
                const Picture picture = pictureShown(screen);
                if (state == "start" && picture == Picture::Space) {
                    const std::vector<std::uint32_t> pixels = caption(screen);
                    if (!captionFile.empty())
                        std::ofstream(captionFile, std::ios::binary)
                            .write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size() * sizeof(std::uint32_t)));
                    return 0;
                }
                if (state == "paused" && picture == Picture::Space) {
                    if (caption(screen) != startCaption) return 0;
                    seen = "the panel with the SPACE picture and the start caption";
                }
                if (state == "game-over" && picture == Picture::End) return 0;
                if (state == "falling" && picture == Picture::Absent) {
                    const std::vector<std::uint32_t> board = gamePanel(screen);
                    if (firstBoard.empty()) firstBoard = board;
                    else if (board != firstBoard) return 0;
                    seen = "no panel and a board that did not change";
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    std::printf("game_screen: the window did not show %s within %s s; it shows %s\n",
                state == "start" ? "the start panel" : state == "paused" ? "the pause panel"
                : state == "game-over" ? "the game-over panel" : "a falling figure",
                argv[3], seen.c_str());
    return 1;
}
