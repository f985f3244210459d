#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "app/artwork/artwork.h"
#include "app/artwork/letters.h"
#include "app/artwork/painter.h"

namespace {

using namespace app::artwork;

struct PictureCase {
    const char* name;
    std::function<tk::LazyPicture()> make;
    int width, height;
    tk::TColor background;
};

const tk::TColor kButtonFace = tk::rgb(0xD4, 0xD0, 0xC8);

std::vector<PictureCase> pictureCases() {
    return {
        // The windows lay the pictures out by these sizes before they draw them.
        {"logo", logo, LogoWidth, LogoHeight, tk::TColor(-1)},
        {"space", spacePicture, StartPictureWidth, StartPictureHeight, tk::clWhite},
        {"full", fullPicture, StartPictureWidth, StartPictureHeight, tk::clWhite},
        {"air", airPicture, StartPictureWidth, StartPictureHeight, tk::clWhite},
        {"die", diePicture, StartPictureWidth, StartPictureHeight, tk::clWhite},
        {"rotate", rotateGlyph, GlyphSize, GlyphSize, kButtonFace},
        {"left", leftGlyph, GlyphSize, GlyphSize, kButtonFace},
        {"down", downGlyph, GlyphSize, GlyphSize, kButtonFace},
        {"right", rightGlyph, GlyphSize, GlyphSize, kButtonFace},
        {"promo", promoPicture, PromoWidth, PromoHeight, tk::TColor(-1)},
        {"family", familyStrip, FamilyStripWidth, FamilyStripHeight, tk::TColor(-1)},
    };
}

std::set<tk::TColor> coloursOf(const tk::Bitmap& b) {
    std::set<tk::TColor> colours;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) colours.insert(b.pixel(x, y));
    return colours;
}

// The colour that covers most of the picture.
tk::TColor commonestColour(const tk::Bitmap& b) {
    std::map<tk::TColor, int> count;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) ++count[b.pixel(x, y)];
    tk::TColor best = 0;
    int most = -1;
    for (const auto& [colour, n] : count)
        if (n > most) best = colour, most = n;
    return best;
}

tk::Bitmap stretchedTwice(const tk::Bitmap& b) {
    tk::Bitmap out(2 * b.width(), 2 * b.height());
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.setPixel(x, y, b.pixel(x / 2, y / 2));
    return out;
}

TEST(Artwork, PicturesHaveTheirSizesAndRealContentAtBothDensities) {
    for (const PictureCase& c : pictureCases()) {
        SCOPED_TRACE(c.name);
        const tk::LazyPicture p = c.make();
        ASSERT_EQ(p.width(), c.width);
        ASSERT_EQ(p.height(), c.height);
        const tk::Bitmap& normal = p.normal();
        const tk::Bitmap& doubled = p.at(2);
        ASSERT_EQ(normal.width(), c.width);
        ASSERT_EQ(normal.height(), c.height);
        ASSERT_EQ(doubled.width(), 2 * c.width);
        ASSERT_EQ(doubled.height(), 2 * c.height);
        EXPECT_GE(coloursOf(normal).size(), 6u);
        EXPECT_GE(coloursOf(doubled).size(), 6u);
        // The doubled picture is drawn at its own resolution, not a stretched normal one.
        EXPECT_NE(doubled, stretchedTwice(normal));
        if (c.background != tk::TColor(-1)) {
            EXPECT_EQ(commonestColour(normal), c.background);
            EXPECT_EQ(commonestColour(doubled), c.background);
        }
    }
}

TEST(Artwork, InsectPicturesShowThreeDistinctPosesAndLeftMirrorsRight) {
    const std::array<tk::LazyPicture, 3> pictures = insectPictures();
    const std::array<tk::Bitmap, 3> insects = {pictures[0].normal(), pictures[1].normal(), pictures[2].normal()};
    for (const tk::Bitmap& b : insects) {
        ASSERT_EQ(b.width(), 25);
        ASSERT_EQ(b.height(), 25);
        EXPECT_EQ(b.pixel(0, 0), tk::clWhite);
        EXPECT_EQ(commonestColour(b), tk::clWhite);
        EXPECT_GE(coloursOf(b).size(), 6u);
    }
    EXPECT_NE(insects[0], insects[1]);
    EXPECT_NE(insects[0], insects[2]);
    EXPECT_NE(insects[1], insects[2]);

    int differing = 0, drawn = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) {
            const tk::TColor left = insects[0].pixel(x, y), right = insects[1].pixel(24 - x, y);
            if (left != tk::clWhite) ++drawn;
            const int d = std::abs(tk::redOf(left) - tk::redOf(right)) +
                          std::abs(tk::greenOf(left) - tk::greenOf(right)) +
                          std::abs(tk::blueOf(left) - tk::blueOf(right));
            if (d > 24) ++differing;
        }
    EXPECT_GT(drawn, 150);  // the bug covers a good part of its cell
    EXPECT_LE(differing, 6);
}

TEST(Artwork, BlocksAtNormalSizeFollowTheGameCellBevel) {
    // Highlight min(255, 10c/7), shadow 7c/10, per channel and rounded down.
    const tk::TColor c = tk::rgb(180, 200, 10);
    EXPECT_EQ(highlightOf(c), tk::rgb(255, 255, 14));
    EXPECT_EQ(shadowOf(c), tk::rgb(126, 140, 7));

    tk::Bitmap b(6, 6, tk::clWhite);
    Painter painter(b, 1);
    painter.block(1, 1, 4, c);
    EXPECT_EQ(b.pixel(1, 1), highlightOf(c));  // top-left
    EXPECT_EQ(b.pixel(4, 1), highlightOf(c));  // top-right
    EXPECT_EQ(b.pixel(1, 4), highlightOf(c));  // bottom-left
    EXPECT_EQ(b.pixel(4, 4), shadowOf(c));     // bottom-right
    EXPECT_EQ(b.pixel(4, 2), shadowOf(c));
    EXPECT_EQ(b.pixel(2, 4), shadowOf(c));
    EXPECT_EQ(b.pixel(2, 2), c);
    EXPECT_EQ(b.pixel(0, 0), tk::clWhite);
    EXPECT_EQ(b.pixel(5, 5), tk::clWhite);
}

TEST(Artwork, BlockLettersCoverTheWholeAlphabetInBothFaces) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (LetterFace face : {LetterFace::Large, LetterFace::Small}) {
        const Lettering word = spellOut(alphabet, face);
        EXPECT_EQ(word.height, face == LetterFace::Large ? 7 : 5);
        std::set<int> seen;
        for (int y = 0; y < word.height; ++y)
            for (int x = 0; x < word.width; ++x)
                if (word.letterAt(x, y) >= 0) seen.insert(word.letterAt(x, y));
        EXPECT_EQ(seen.size(), alphabet.size());
    }
    // A space separates words and counts as a letter position; lower case reads as upper case.
    const Lettering spaced = spellOut("a b", LetterFace::Small);
    EXPECT_EQ(spaced.width, spellOut("AB", LetterFace::Small).width + 2);
    EXPECT_EQ(spaced.letterAt(0, 0), 0);
    EXPECT_EQ(spaced.letterAt(spaced.width - 1, 1), 2);
}

}  // namespace
