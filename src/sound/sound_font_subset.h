#pragma once
#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace sound {

// A preset of a General MIDI sound font as a piece selects it: bank 0 for the melodic channels,
// bank 128 for the percussion channel.
struct SoundFontPreset {
    int bank = 0;
    int program = 0;
    auto operator<=>(const SoundFontPreset&) const = default;
};

// A SoundFont 2 file that holds only the presets given, with their instruments and samples as
// they are, so that the notes of a piece that selects no other preset sound exactly as they do
// with the whole font. A preset the font lacks is replaced as the synthesiser replaces it: a
// percussion kit by the standard kit (bank 128, program 0), a melodic one by the same program
// of bank 0, then by program 0. The synthesiser loads every sample of a font it is given, most
// of a General MIDI font for the few instruments of a piece; this copy takes a fraction.
// Empty when the font is not one this can copy exactly (not a SoundFont 2, 24-bit or ROM
// samples, indices out of place): the whole font plays then.
std::string soundFontSubset(std::string_view font, const std::vector<SoundFontPreset>& presets);

}  // namespace sound
