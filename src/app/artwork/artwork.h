#pragma once
#include <array>
#include <string>

#include "toolkit/bitmap.h"
#include "toolkit/picture.h"

// The game's pictures, all drawn by code. Every picture comes at its normal size and, for
// high-density screens, drawn again at twice the size with its own finer detail; each is drawn
// when it is first looked at.
namespace app::artwork {

// The normal sizes, known without drawing: windows lay out their pictures before they draw them.
inline constexpr int LogoWidth = 82, LogoHeight = 89;
inline constexpr int StartPictureWidth = 120, StartPictureHeight = 40;
inline constexpr int GlyphSize = 16;
inline constexpr int PromoWidth = 82, PromoHeight = 89;
inline constexpr int FamilyStripWidth = 241, FamilyStripHeight = 42;

// 82 x 89: the game's logo for the side panel and the About box.
tk::LazyPicture logo();

// The desktop icon, drawn from the logo: its night-sky board and bevelled blocks, a figure
// about to fill the gap in the pile, without the lettering. size x size pixels (at least 1).
tk::Bitmap icon(int size);
// The same drawing as a scalable picture (SVG text).
std::string iconSvg();

// 120 x 40 each, on white: the pictures of the start panel.
tk::LazyPicture spacePicture();  // the word SPACE in coloured blocks
tk::LazyPicture fullPicture();   // a board full of blocks and the words FULL OF BLOCKS
tk::LazyPicture airPicture();    // OUT OF AIR over the insect lying on its back among blocks
tk::LazyPicture diePicture();    // a block crashing down between two insects

// 25 x 25 each, on white: [0] the insect heading left, [1] heading right, [2] climbing.
std::array<tk::LazyPicture, 3> insectPictures();

// 16 x 16 faces of the tool window's buttons, on the button-face colour.
tk::LazyPicture rotateGlyph();
tk::LazyPicture leftGlyph();
tk::LazyPicture downGlyph();
tk::LazyPicture rightGlyph();

// The About box: the maker's promotional picture (82 x 89) and the strip naming the product
// family (241 x 42, with plain room for captions at x 4..69 and x 180..233).
tk::LazyPicture promoPicture();
tk::LazyPicture familyStrip();

}  // namespace app::artwork
