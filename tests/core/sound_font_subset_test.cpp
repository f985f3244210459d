// The copy of a sound font that keeps the presets a piece plays: a small font built here of four
// samples (one of them a stereo pair), three instruments and four presets. What a kept preset
// sounds is followed from the preset through its instruments to its samples' points and loops,
// in the copy and in the whole font, and must be the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sound/sound_font_subset.h"

namespace {

using sound::SoundFontPreset;

std::string little(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += char(value >> (8 * i) & 0xff);
    return out;
}
std::uint32_t readLittle(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}
std::string chunk(const std::string& type, const std::string& data) {
    return type + little(std::uint32_t(data.size()), 4) + data + (data.size() % 2 ? std::string(1, '\0') : "");
}
std::string name(const std::string& text) { return text + std::string(20 - text.size(), '\0'); }

struct Sample {
    std::string name;
    std::uint32_t start, end, loopStart, loopEnd;
    std::uint16_t link, type;  // 1 mono, 2 right, 4 left; 0x8000 in ROM
};
struct Zone {
    std::uint16_t generator, target;  // 41: instrument, 53: sample
};
struct Header {  // a preset (with bank and program) or an instrument, and its zones
    std::string name;
    std::uint16_t program, bank;
    std::vector<Zone> zones;
};

// Sample points 1, 2, 3, ... (each sample's own, the padding between them zero).
std::string soundFont(const std::vector<Header>& presets, const std::vector<Header>& instruments,
                      const std::vector<Sample>& samples, std::uint32_t points) {
    std::string smpl;
    for (std::uint32_t i = 0; i < points; ++i) smpl += little(i % 200 + 1, 2);
    const auto level = [](const std::vector<Header>& headers, bool presetLevel, const char* terminal, std::string& bags,
                          std::string& mods, std::string& gens) {
        std::string out;
        std::uint32_t bag = 0, generator = 0;
        for (const Header& h : headers) {
            out += name(h.name) + (presetLevel ? little(h.program, 2) + little(h.bank, 2) : "") + little(bag, 2) +
                   (presetLevel ? std::string(12, '\0') : "");
            for (const Zone& z : h.zones) {
                bags += little(generator++, 2) + little(0, 2);
                gens += little(z.generator, 2) + little(z.target, 2);
                ++bag;
            }
        }
        out += name(terminal) + (presetLevel ? std::string(4, '\0') : "") + little(bag, 2) +
               (presetLevel ? std::string(12, '\0') : "");
        bags += little(generator, 2) + little(0, 2);
        mods += std::string(10, '\0');
        gens += std::string(4, '\0');
        return out;
    };
    std::string pbag, pmod, pgen, ibag, imod, igen, shdr;
    const std::string phdr = level(presets, true, "EOP", pbag, pmod, pgen);
    const std::string inst = level(instruments, false, "EOI", ibag, imod, igen);
    for (const Sample& s : samples)
        shdr += name(s.name) + little(s.start, 4) + little(s.end, 4) + little(s.loopStart, 4) + little(s.loopEnd, 4) +
                little(22050, 4) + std::string(2, '\0') + little(s.link, 2) + little(s.type, 2);
    shdr += name("EOS") + std::string(26, '\0');
    const std::string pdta = chunk("phdr", phdr) + chunk("pbag", pbag) + chunk("pmod", pmod) + chunk("pgen", pgen) +
                             chunk("inst", inst) + chunk("ibag", ibag) + chunk("imod", imod) + chunk("igen", igen) +
                             chunk("shdr", shdr);
    return chunk("RIFF", "sfbk" + chunk("LIST", "INFO" + chunk("ifil", little(2, 2) + little(1, 2))) +
                             chunk("LIST", "sdta" + chunk("smpl", smpl)) + chunk("LIST", "pdta" + pdta));
}

// What a preset sounds, followed through the file: for every sample it reaches, its name, its
// points, its loop from its start, and the name of the sample it is linked to. Empty when the
// font has no such preset.
std::vector<std::string> sounds(const std::string& font, SoundFontPreset preset) {
    // Finds a sub-chunk by type anywhere (types are unique in these fonts).
    const auto find = [&](const char* type) {
        const std::size_t at = font.find(type, 12);
        return font.substr(at + 8, readLittle(font, at + 4, 4));
    };
    const std::string phdr = find("phdr"), pbag = find("pbag"), pgen = find("pgen"), inst = find("inst");
    const std::string ibag = find("ibag"), igen = find("igen"), shdr = find("shdr"), smpl = find("smpl");
    const auto generators = [](const std::string& headers, std::size_t size, std::size_t bagField, std::size_t header,
                               const std::string& bags, const std::string& gens, std::uint32_t wanted) {
        std::vector<std::uint32_t> targets;
        for (std::uint32_t bag = readLittle(headers, header * size + bagField, 2);
             bag < readLittle(headers, (header + 1) * size + bagField, 2); ++bag)
            for (std::uint32_t g = readLittle(bags, bag * 4, 2); g < readLittle(bags, bag * 4 + 4, 2); ++g)
                if (readLittle(gens, g * 4, 2) == wanted) targets.push_back(readLittle(gens, g * 4 + 2, 2));
        return targets;
    };
    std::vector<std::string> found;
    for (std::size_t p = 0; p + 1 < phdr.size() / 38; ++p) {
        if (int(readLittle(phdr, p * 38 + 20, 2)) != preset.program || int(readLittle(phdr, p * 38 + 22, 2)) != preset.bank)
            continue;
        for (std::uint32_t i : generators(phdr, 38, 24, p, pbag, pgen, 41))
            for (std::uint32_t s : generators(inst, 22, 20, i, ibag, igen, 53)) {
                const auto field = [&](std::size_t offset, int size) { return readLittle(shdr, s * 46 + offset, size); };
                const std::uint32_t start = field(20, 4), end = field(24, 4);
                found.push_back(shdr.substr(s * 46, 20) + smpl.substr(start * 2, (end - start) * 2) + " loop " +
                                std::to_string(field(28, 4) - start) + "-" + std::to_string(field(32, 4) - start) +
                                " link " + shdr.substr(field(42, 2) * 46, 20));
            }
    }
    return found;
}

const std::vector<Sample> samples{{"flute", 10, 60, 20, 50, 0, 1},
                                   {"piano left", 110, 200, 120, 190, 2, 4},
                                   {"piano right", 250, 340, 260, 330, 1, 2},
                                   {"organ", 400, 480, 410, 470, 0, 1}};
const std::vector<Header> instruments{
    {"flute", 0, 0, {{53, 0}}}, {"piano", 0, 0, {{53, 1}, {53, 2}}}, {"organ", 0, 0, {{53, 3}}}};
const std::vector<Header> presets{{"Flute", 0, 0, {{41, 0}}},
                                   {"Piano", 5, 0, {{41, 1}}},
                                   {"Standard kit", 0, 128, {{41, 0}, {41, 1}}},
                                   {"Organ", 9, 0, {{41, 2}}}};
const std::string font = soundFont(presets, instruments, samples, 530);

TEST(SoundFontSubset, KeepsWhatTheWantedPresetsSoundAndLeavesTheRestOut) {
    const std::string copy = sound::soundFontSubset(font, {{0, 5}, {128, 0}});
    ASSERT_FALSE(copy.empty());
    for (SoundFontPreset kept : {SoundFontPreset{0, 5}, SoundFontPreset{128, 0}}) {
        EXPECT_FALSE(sounds(font, kept).empty());
        EXPECT_EQ(sounds(copy, kept), sounds(font, kept)) << kept.bank << ":" << kept.program;
    }
    EXPECT_TRUE(sounds(copy, {0, 9}).empty()) << "the organ is left out";
    EXPECT_TRUE(sounds(copy, {0, 0}).empty()) << "the flute preset is left out, its instrument kept for the kit";
    EXPECT_EQ(copy.find("organ"), std::string::npos) << "the organ's instrument and sample too";
    EXPECT_LT(copy.size(), font.size());
}

TEST(SoundFontSubset, AMissingPresetIsReplacedAsTheSynthesiserReplacesIt) {
    const struct {
        SoundFontPreset wanted, played;
    } cases[] = {
        {{0, 7}, {0, 0}},      // no such program: program 0
        {{3, 5}, {0, 5}},      // no such bank: the same program of bank 0
        {{128, 4}, {128, 0}},  // no such kit: the standard kit
    };
    for (const auto& c : cases) {
        const std::string copy = sound::soundFontSubset(font, {c.wanted});
        EXPECT_EQ(sounds(copy, c.played), sounds(font, c.played)) << c.wanted.bank << ":" << c.wanted.program;
    }
}

TEST(SoundFontSubset, AFontItCannotCopyExactlyGivesNothing) {
    std::vector<Sample> inRom = samples;
    inRom[0].type = 0x8001;
    std::string broken = font;
    broken[font.find("pbag") + 8] = char(0xff);  // the first preset's zones past the table
    const struct {
        const char* what;
        std::string font;
    } cases[] = {
        {"a wave, no sound font", std::string("RIFF\4\0\0\0WAVE", 12)},
        {"cut short", font.substr(0, font.size() / 2)},
        {"a sample in ROM", soundFont(presets, instruments, inRom, 530)},
        {"an index out of place", broken},
    };
    for (const auto& c : cases) EXPECT_EQ(sound::soundFontSubset(c.font, {{0, 0}}), "") << c.what;
    EXPECT_EQ(sound::soundFontSubset(font, {{0, 42}}).empty(), false) << "program 0 stands in";
}

}  // namespace
