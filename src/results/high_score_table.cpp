#include "results/high_score_table.h"

#include <cstdio>
#include <functional>

#include "results/position.h"
#include "results/utf8_text.h"
#include "store/stored_number.h"

namespace results {

namespace {

// The checksum's constants. Any fixed positive values would do; changing them makes every
// stored table fail its check and be erased.
constexpr std::uint32_t TableSeed = 0x2F6B1Du;
constexpr std::uint32_t RankMultiplier = 7919u;
constexpr std::int32_t RankModulus = 65521;
constexpr std::uint32_t CharacterMultiplier = 131u;
constexpr std::int32_t CharacterModulus = 32749;
constexpr std::uint32_t ScoreMultiplier = 2654435u;
constexpr std::int32_t ScoreModulus = 1000003;

// a × b × c in 32-bit signed arithmetic with wrap-around, then the remainder of truncating
// division, which keeps the sign of the wrapped product. The products are formed unsigned so
// that the wrap is defined; the conversion back to signed is modular.
std::uint32_t term(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::int32_t modulus) {
    const auto product = static_cast<std::int32_t>(a * b * c);
    return static_cast<std::uint32_t>(product % modulus);
}

std::string nameValue(int rank) { return "HSPl" + std::to_string(rank); }
std::string scoreValue(int rank) { return "HSSc" + std::to_string(rank); }
constexpr const char* ChecksumValue = "CRC";

void empty(HighScoreTable& table) { table.entries.fill(HighScoreEntry{}); }

// The stored text of one value of a table, or the default when it is missing: from the store,
// or from the contents a new result is put into.
using ReadValue = std::function<std::string(const std::string& name, const std::string& defaultValue)>;

ReadValue valuesOf(const app::SettingsStore& store, const std::string& setupKey) {
    return [&store, setupKey](const std::string& name, const std::string& defaultValue) {
        return store.ReadString(setupKey, name, defaultValue);
    };
}

ReadValue valuesOf(const app::StoreContents& contents, const std::string& setupKey) {
    return [&contents, setupKey](const std::string& name, const std::string& defaultValue) {
        const app::ini::Value* value = contents.findValue(setupKey, name);
        return value ? value->text : defaultValue;
    };
}

// Reads the table stored under table.setupKey; true when it passes its check. Scores and
// checksum read as decimal integers, 0 when missing or spelt otherwise: the checksum was made
// over the numbers as the game writes them.
bool readStoredTable(const ReadValue& read, HighScoreTable& table) {
    const auto readDecimal = [&read](const std::string& name) {
        return app::parseDecimalInteger(read(name, "")).value_or(0);
    };
    for (int rank = 1; rank <= 10; ++rank) {
        HighScoreEntry& entry = table.rank(rank);
        entry.name = cutName(read(nameValue(rank), "Anonymous"));
        entry.score = readDecimal(scoreValue(rank));
    }
    return table.rank(1).score == 0 || HighScoreChecksum(table) == readDecimal(ChecksumValue);
}

// Writes the table and its checksum under table.setupKey; true when a value changed.
bool writeTable(app::StoreContents& contents, const HighScoreTable& table) {
    bool changed = false;
    for (int rank = 1; rank <= 10; ++rank) {
        changed |= contents.setValue(table.setupKey, nameValue(rank), table.rank(rank).name);
        changed |= contents.setValue(table.setupKey, scoreValue(rank), std::to_string(table.rank(rank).score));
    }
    changed |= contents.setValue(table.setupKey, ChecksumValue, std::to_string(HighScoreChecksum(table)));
    return changed;
}

// Puts the entry into the table stored in `contents`, below its equal scores. A stored table
// that fails its check was edited since `table` was loaded: `table`, which holds the entry
// already, then takes its place as the whole table would have.
bool insertIntoStoredTable(app::StoreContents& contents, const HighScoreTable& table, const HighScoreEntry& entry) {
    HighScoreTable stored;
    stored.setupKey = table.setupKey;
    if (!readStoredTable(valuesOf(contents, table.setupKey), stored)) return writeTable(contents, table);
    int place = 1;
    while (place <= 10 && stored.rank(place).score >= entry.score) ++place;
    if (place > 10) return false;
    insertResult(stored, place, entry.name, entry.score);
    return writeTable(contents, stored);
}

}  // namespace

std::string cutName(const std::string& utf8) { return utf8Prefix(utf8, MaxNameLength); }


std::int32_t HighScoreChecksum(const HighScoreTable& table) {
    std::uint32_t acc = TableSeed;
    for (int rank = 1; rank <= 10; ++rank) {
        const auto r = static_cast<std::uint32_t>(rank);
        const HighScoreEntry& entry = table.rank(rank);
        acc += term(r, RankMultiplier, 1u, RankModulus);
        for (const char c : entry.name)
            acc += term(static_cast<unsigned char>(c), CharacterMultiplier, r, CharacterModulus);
        acc += term(static_cast<std::uint32_t>(entry.score), r, ScoreMultiplier, ScoreModulus);
    }
    return static_cast<std::int32_t>(acc);
}

std::string GetSetupStr(const app::SettingsStore& store,
                        const std::vector<blocksets::BlockSetEntry>& listed) {
    // Widened, so that a stored extreme value plus one cannot overflow.
    const auto read = [&store](const char* name, int defaultValue) {
        return static_cast<long long>(store.ReadInteger("", name, defaultValue));
    };
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "HS%2lld%2lld%1lld%1lld%2d%2lld%2lld",
                  read("BWidth", 10), read("BHeight", 20), read("DisBlock", -1) + 1,
                  read("AppBlock", -1) + 1, store.ReadBool("", "Insects", false) ? 1 : 0,
                  read("FFrom", 0), read("FTo", 0));
    std::string key = numbers;
    for (const blocksets::BlockSetEntry& entry : listed)
        if (entry.selected) key += entry.name;
    return key;
}

LoadResult LoadHighScores(app::SettingsStore& store, const std::string& setupKey) {
    LoadResult result;
    result.table.setupKey = setupKey;
    // The empty section is the store's root, which holds no table.
    if (setupKey.empty()) return result;

    // One read under the lock: a table half written by another instance between two of its
    // values would fail the checksum and be erased.
    const app::SettingsStore::Batch batch(store);
    if (!readStoredTable(valuesOf(store, setupKey), result.table)) {
        result.checksumFailed = true;
        empty(result.table);
        store.DeleteSection(setupKey);
    }
    return result;
}

void SaveHighScores(app::SettingsStore& store, const HighScoreTable& table) {
    if (table.setupKey.empty() || table.rank(1).score < 1) return;
    store.Apply([table](app::StoreContents& contents) { return writeTable(contents, table); });
}

bool SaveNewResult(app::SettingsStore& store, HighScoreTable& table, int position) {
    if (table.setupKey.empty() || position < 1 || position > 10) return true;
    const HighScoreEntry entry = table.rank(position);
    if (entry.score < 1) return true;

    {
        const app::SettingsStore::Batch batch(store, app::SettingsStore::FailureReport::Caller);
        // Kept as this insertion, not as the values it gives now, until the file takes it.
        store.Apply([table, entry](app::StoreContents& contents) {
            return insertIntoStoredTable(contents, table, entry);
        });
        readStoredTable(valuesOf(store, table.setupKey), table);
    }
    return !store.lastWriteFailed();
}

void ResetHighScores(app::SettingsStore& store, HighScoreTable& table) {
    empty(table);
    if (!table.setupKey.empty()) store.DeleteSection(table.setupKey);
}

}  // namespace results
