/*
 * Cuts a sound font down to the presets asked for and returns it as a new file, or an empty string
 * when a check fails. The font is split into chunks, the chunks are read as tables of fixed-size
 * records, and the wanted presets lead to their instruments and those to their samples. Presets
 * and instruments are walked twice: first to collect what they link to below, then to write the
 * copies, because new numbers are known only once the whole set is. The tables are views into the
 * caller's bytes; a record is copied into a string before it is changed.
 */
#include "sound/sound_font_subset.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>

namespace sound {
namespace {

constexpr int PercussionBank = 128;
// Generators that name an instrument (in a preset's zone) and a sample (in an instrument's).
constexpr std::uint16_t InstrumentGenerator = 41, SampleGenerator = 53;
// RomSample is one bit of a sample's type and is tested with a mask, while MonoSample is compared
// with the whole type.
constexpr std::uint16_t RomSample = 0x8000, MonoSample = 1;
// Every sample is followed by at least this many zero points; voices may read a few of them.
constexpr std::uint32_t SamplePadding = 46;

// Numbers in the file are little-endian, so the loop starts at the last byte: the bytes 34 12
// (hex) give 0x1234. The range is not checked here; the caller makes sure that at + size lies
// within the bytes.
std::uint32_t word(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

// The reverse of word(). It overwrites bytes that must already be there, and bits above the given
// size are dropped.
void putWord(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + std::size_t(i)] = char(value >> (8 * i) & 0xff);
}

// The type must be four characters, as the size goes right behind it at byte 4. The size field
// leaves out the padding byte that keeps chunks at even offsets: 5 bytes of data give a size of 5
// but 14 bytes in all.
std::string chunk(std::string_view type, std::string_view data) {
    std::string out(type);
    out.resize(8);
    putWord(out, 4, std::uint32_t(data.size()), 4);
    out += data;
    if (data.size() % 2) out += '\0';
    return out;
}

std::string list(std::string_view type, std::string_view chunks) {
    return chunk("LIST", std::string(type) + std::string(chunks));
}

// The chunks of a RIFF form or list: type and data.
std::optional<std::map<std::string, std::string_view>> chunks(std::string_view data) {
    // Keyed by type, so the order is lost and a later chunk replaces an earlier one of the same
    // type.
    std::map<std::string, std::string_view> found;
    for (std::size_t at = 0; at < data.size();) {
        if (data.size() - at < 8) return std::nullopt;
        const std::uint32_t size = word(data, at + 4, 4);
        // Compared by subtraction, after the test for 8 header bytes, so that a huge size cannot
        // wrap round and pass.
        if (size > data.size() - at - 8) return std::nullopt;
        std::string type(data.substr(at, 4));
        const std::string_view body = data.substr(at + 8, size);
        if (type == "LIST") {
            if (size < 4) return std::nullopt;
            // A list is filed under its own type, the first four bytes of its body, and those are
            // cut from the data. soundFontSubset() can then pass the data straight back to
            // chunks(), and list() puts the type back on writing.
            type = std::string(body.substr(0, 4));
            found[type] = body.substr(4);
        } else {
            found[type] = body;
        }
        // An odd chunk is followed by a padding byte. If the last one lacks it, the position ends
        // up one past the end and the loop simply stops.
        at += 8 + size + size % 2;
    }
    return found;
}

// One of the fixed-size tables of the preset data, its last record the terminal one.
struct Table {
    std::string_view bytes;
    std::size_t recordSize = 0;
    // Counts the terminal record too, so the last real record is count() - 2.
    std::size_t count() const { return bytes.size() / recordSize; }
    std::string_view record(std::size_t i) const { return bytes.substr(i * recordSize, recordSize); }
    std::uint32_t field(std::size_t i, std::size_t offset, int size) const { return word(bytes, i * recordSize + offset, size); }
};

// The three levels of the font (presets, instruments and samples), each level's zones holding
// generators and modulators, as tables of the file.
struct PresetData {
    Table presets, presetBags, presetModulators, presetGenerators;
    Table instruments, instrumentBags, instrumentModulators, instrumentGenerators;
    Table samples;
};

// Requires all nine tables, each holding a whole number of records and at least one. That is what
// lets later code read record count() - 1 without asking.
std::optional<PresetData> presetData(const std::map<std::string, std::string_view>& pdta) {
    PresetData data;
    const std::pair<const char*, std::pair<Table*, std::size_t>> tables[] = {
        {"phdr", {&data.presets, 38}},          {"pbag", {&data.presetBags, 4}},
        {"pmod", {&data.presetModulators, 10}}, {"pgen", {&data.presetGenerators, 4}},
        {"inst", {&data.instruments, 22}},      {"ibag", {&data.instrumentBags, 4}},
        {"imod", {&data.instrumentModulators, 10}}, {"igen", {&data.instrumentGenerators, 4}},
        {"shdr", {&data.samples, 46}}};
    for (const auto& [type, table] : tables) {
        const auto found = pdta.find(type);
        if (found == pdta.end() || found->second.size() % table.second || found->second.empty())
            return std::nullopt;
        *table.first = Table{found->second, table.second};
    }
    return data;
}

// The zones of one level, copied for the kept headers with their indices renumbered.
struct Level {
    std::string headers, bags, modulators, generators;
};

// Copies the zones of the kept headers (presets or instruments) with their generators and
// modulators; `remap` renames what the generator that links to the level below names, and
// `linked` collects those names. False when an index is out of place.
bool copyLevel(const Table& headers, std::size_t bagField, const Table& bags, const Table& modulators,
               const Table& generators, const std::vector<std::size_t>& kept, std::uint16_t linkGenerator,
               const std::map<std::uint32_t, std::uint32_t>* remap, std::set<std::uint32_t>* linked, Level& out) {
    // A header stores only its first zone; its zones end where the next header's begin. Reading
    // header + 1 is why a kept header may never be the terminal one: findPreset() stops before it,
    // and soundFontSubset() checks the instruments.
    const auto bagOf = [&](std::size_t header) { return headers.field(header, bagField, 2); };
    std::uint32_t bagCount = 0, generatorCount = 0, modulatorCount = 0;
    for (std::size_t header : kept) {
        std::string record(headers.record(header));
        // The header's zones start after those copied so far. Two kept headers with 3 and 2 zones
        // get 0 and 3, and the terminal header below gets 5.
        putWord(record, bagField, bagCount, 2);
        out.headers += record;
        const std::uint32_t firstBag = bagOf(header), endBag = bagOf(header + 1);
        // The end may be the terminal bag itself but not lie past it, because the loop reads bag +
        // 1 to find where the last zone's generators and modulators end.
        if (firstBag > endBag || endBag >= bags.count()) return false;
        for (std::uint32_t bag = firstBag; bag < endBag; ++bag) {
            const std::uint32_t firstGenerator = bags.field(bag, 0, 2), endGenerator = bags.field(bag + 1, 0, 2);
            const std::uint32_t firstModulator = bags.field(bag, 2, 2), endModulator = bags.field(bag + 1, 2, 2);
            if (firstGenerator > endGenerator || endGenerator >= generators.count() || firstModulator > endModulator ||
                endModulator >= modulators.count())
                return false;
            std::string bagRecord(4, '\0');
            // As with the headers, a zone's two indices become the numbers of generators and
            // modulators already copied, so the counts may only grow after this record is written.
            putWord(bagRecord, 0, generatorCount, 2);
            putWord(bagRecord, 2, modulatorCount, 2);
            out.bags += bagRecord;
            for (std::uint32_t g = firstGenerator; g < endGenerator; ++g) {
                std::string generator(generators.record(g));
                // Only the linking generator holds an index into the level below. The amounts of
                // the others are copied as they are.
                if (generators.field(g, 0, 2) == linkGenerator) {
                    const std::uint32_t target = generators.field(g, 2, 2);
                    if (linked) linked->insert(target);
                    if (remap) {
                        const auto found = remap->find(target);
                        // A target without a new number would leave a link to the wrong record, so
                        // the copy is given up.
                        if (found == remap->end()) return false;
                        putWord(generator, 2, found->second, 2);
                    }
                }
                out.generators += generator;
            }
            for (std::uint32_t m = firstModulator; m < endModulator; ++m) out.modulators += modulators.record(m);
            generatorCount += endGenerator - firstGenerator;
            modulatorCount += endModulator - firstModulator;
        }
        bagCount += endBag - firstBag;
    }
    // The terminal records, the last header's pointing past the last zone.
    std::string terminal(headers.record(headers.count() - 1));
    putWord(terminal, bagField, bagCount, 2);
    out.headers += terminal;
    std::string terminalBag(4, '\0');
    putWord(terminalBag, 0, generatorCount, 2);
    putWord(terminalBag, 2, modulatorCount, 2);
    out.bags += terminalBag;
    // The terminal modulator and generator hold no index that is renumbered, so they are copied
    // unchanged.
    out.modulators += modulators.record(modulators.count() - 1);
    out.generators += generators.record(generators.count() - 1);
    return true;
}

// Leaves out the terminal record, whose fields could otherwise match a wanted preset. The first
// match wins if two presets share bank and program.
std::optional<std::size_t> findPreset(const Table& presets, SoundFontPreset wanted) {
    for (std::size_t i = 0; i + 1 < presets.count(); ++i)
        if (int(presets.field(i, 20, 2)) == wanted.program && int(presets.field(i, 22, 2)) == wanted.bank) return i;
    return std::nullopt;
}

// The preset the synthesiser plays for a program change, with its replacements.
std::optional<std::size_t> resolvePreset(const Table& presets, SoundFontPreset wanted) {
    // Bank 8, program 5 is tried as itself, then as bank 0, program 5, then as bank 0, program 0.
    // A percussion kit never falls back to a melodic preset. The result is empty when the last
    // replacement is missing too.
    if (auto found = findPreset(presets, wanted)) return found;
    if (wanted.bank == PercussionBank) return findPreset(presets, {PercussionBank, 0});
    if (auto found = findPreset(presets, {0, wanted.program})) return found;
    return findPreset(presets, {0, 0});
}

// A set runs in ascending order, so the result does as well; soundFontSubset() relies on this when
// it takes back() as the highest instrument.
std::vector<std::size_t> sorted(const std::set<std::uint32_t>& values) { return {values.begin(), values.end()}; }

// Maps an old index to its place among the kept ones: kept {4, 9} gives 4 to 0 and 9 to 1.
std::map<std::uint32_t, std::uint32_t> renumbering(const std::vector<std::size_t>& kept) {
    std::map<std::uint32_t, std::uint32_t> numbers;
    for (std::size_t i = 0; i < kept.size(); ++i) numbers[std::uint32_t(kept[i])] = std::uint32_t(i);
    return numbers;
}

}  // namespace

std::string soundFontSubset(std::string_view font, const std::vector<SoundFontPreset>& wanted) {
    if (font.size() < 12 || font.substr(0, 4) != "RIFF" || font.substr(8, 4) != "sfbk") return {};
    const auto top = chunks(font.substr(12, std::min<std::size_t>(word(font, 4, 4), font.size() - 8) - 4));
    if (!top || !top->count("INFO") || !top->count("sdta") || !top->count("pdta")) return {};
    const auto sdta = chunks(top->at("sdta"));
    const auto pdta = chunks(top->at("pdta"));
    // The sample data may hold nothing but the 16-bit points; any further chunk there could not be
    // carried over by this copy.
    if (!sdta || !pdta || sdta->size() != 1 || !sdta->count("smpl")) return {};
    const std::string_view samplePoints = sdta->at("smpl");
    // Counted in points of two bytes, the unit of the offsets in the sample headers.
    const std::uint32_t pointCount = std::uint32_t(samplePoints.size() / 2);
    const auto data = presetData(*pdta);
    if (!data) return {};

    // A set, because several wanted presets may resolve to the same replacement, which is then
    // copied once. A preset with no replacement either is left out, and only when none resolves is
    // the font refused.
    std::set<std::uint32_t> presetSet;
    for (const SoundFontPreset& preset : wanted)
        if (const auto found = resolvePreset(data->presets, preset)) presetSet.insert(std::uint32_t(*found));
    if (presetSet.empty()) return {};
    const std::vector<std::size_t> presets = sorted(presetSet);

    // The instruments of the kept presets, then the samples of those instruments and the other
    // halves of their stereo samples.
    Level presetLevel, instrumentLevel;
    // The first pass has no renumbering yet and serves to fill these two sets.
    std::set<std::uint32_t> instrumentSet, sampleSet;
    if (!copyLevel(data->presets, 24, data->presetBags, data->presetModulators, data->presetGenerators, presets,
                   InstrumentGenerator, nullptr, &instrumentSet, presetLevel))
        return {};
    const std::vector<std::size_t> instruments = sorted(instrumentSet);
    // The highest instrument must lie before the terminal record: with 10 records, 8 is the last
    // index allowed.
    if (!instruments.empty() && instruments.back() + 1 >= data->instruments.count()) return {};
    Level scratch;
    if (!copyLevel(data->instruments, 20, data->instrumentBags, data->instrumentModulators, data->instrumentGenerators,
                   instruments, SampleGenerator, nullptr, &sampleSet, scratch))
        return {};
    // Works through the samples until no new partner turns up. Only a sample newly put in the set
    // is added to the list, so halves that name each other, such as 6 and 7, do not go round for
    // ever. Partners pass the same range and ROM checks as the rest.
    for (std::vector<std::uint32_t> added(sampleSet.begin(), sampleSet.end()); !added.empty();) {
        const std::uint32_t sample = added.back();
        added.pop_back();
        if (sample + 1 >= data->samples.count()) return {};
        const std::uint32_t type = data->samples.field(sample, 44, 2);
        if (type & RomSample) return {};
        if (type != MonoSample && sampleSet.insert(data->samples.field(sample, 42, 2)).second)
            added.push_back(data->samples.field(sample, 42, 2));
    }
    const std::vector<std::size_t> samples = sorted(sampleSet);
    const std::map<std::uint32_t, std::uint32_t> instrumentNumbers = renumbering(instruments);
    const std::map<std::uint32_t, std::uint32_t> sampleNumbers = renumbering(samples);
    // copyLevel() appends, so the records of the first pass must go before the second writes the
    // renumbered ones.
    presetLevel = {};
    if (!copyLevel(data->presets, 24, data->presetBags, data->presetModulators, data->presetGenerators, presets,
                   InstrumentGenerator, &instrumentNumbers, nullptr, presetLevel) ||
        !copyLevel(data->instruments, 20, data->instrumentBags, data->instrumentModulators, data->instrumentGenerators,
                   instruments, SampleGenerator, &sampleNumbers, nullptr, instrumentLevel))
        return {};

    // Each sample's points with the padding around them and its loop, moved to their new place.
    std::string points, headers;
    for (std::size_t sample : samples) {
        std::string header(data->samples.record(sample));
        std::array<std::uint32_t, 4> offsets{};  // start, end, loop start, loop end
        for (int i = 0; i < 4; ++i) offsets[std::size_t(i)] = word(header, 20 + 4 * std::size_t(i), 4);
        const std::uint32_t lowest = *std::min_element(offsets.begin(), offsets.end());
        const std::uint32_t highest = *std::max_element(offsets.begin(), offsets.end());
        if (highest > pointCount) return {};
        // Takes the padding on both sides, cut off at the ends of the point data. Points 1000 to
        // 1500 are copied as 954 to 1546.
        const std::uint32_t from = lowest > SamplePadding ? lowest - SamplePadding : 0;
        const std::uint32_t to = std::min(pointCount, highest + SamplePadding);
        // May wrap below zero, which the unsigned addition below undoes. With 200 points already
        // written and from = 954, a start of 1000 becomes 1000 + 200 - 954 = 246, which is 46
        // points into the copy.
        const std::uint32_t moved = std::uint32_t(points.size() / 2) - from;
        points += samplePoints.substr(std::size_t(from) * 2, std::size_t(to - from) * 2);
        for (int i = 0; i < 4; ++i) putWord(header, 20 + 4 * std::size_t(i), offsets[std::size_t(i)] + moved, 4);
        // Only samples of other types have their partner field followed above, so only theirs is
        // renumbered; at() finds the number because the partner was added to the set.
        if (data->samples.field(sample, 44, 2) != MonoSample)
            putWord(header, 42, sampleNumbers.at(data->samples.field(sample, 42, 2)), 2);
        headers += header;
    }
    headers += data->samples.record(data->samples.count() - 1);

    // The SoundFont 2 format fixes the order of these tables, so it must stay as it is.
    const std::string presetTables = chunk("phdr", presetLevel.headers) + chunk("pbag", presetLevel.bags) +
                                     chunk("pmod", presetLevel.modulators) + chunk("pgen", presetLevel.generators) +
                                     chunk("inst", instrumentLevel.headers) + chunk("ibag", instrumentLevel.bags) +
                                     chunk("imod", instrumentLevel.modulators) + chunk("igen", instrumentLevel.generators) +
                                     chunk("shdr", headers);
    const std::string body = "sfbk" + list("INFO", std::string(top->at("INFO"))) + list("sdta", chunk("smpl", points)) +
                             list("pdta", presetTables);
    return chunk("RIFF", body);
}

}  // namespace sound
