#include "results/high_score_table.h"

#include <cstdio>

#include "app/stored_number.h"
#include "results/position.h"
#include "results/utf8_text.h"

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

// The value read as a decimal integer, 0 when missing or spelt otherwise: the checksum was made
// over the numbers as the game writes them.
std::int32_t readDecimal(const app::SettingsStore& store, const std::string& section, const std::string& name) {
    return app::parseDecimalInteger(store.ReadString(section, name, "")).value_or(0);
}

// Reads the table stored under table.setupKey; true when it passes its check.
bool readStoredTable(const app::SettingsStore& store, HighScoreTable& table) {
    for (int rank = 1; rank <= 10; ++rank) {
        HighScoreEntry& entry = table.rank(rank);
        entry.name = cutName(store.ReadString(table.setupKey, nameValue(rank), "Anonymous"));
        entry.score = readDecimal(store, table.setupKey, scoreValue(rank));
    }
    return table.rank(1).score == 0 ||
           HighScoreChecksum(table) == readDecimal(store, table.setupKey, ChecksumValue);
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
    if (!readStoredTable(store, result.table)) {
        result.checksumFailed = true;
        empty(result.table);
        store.DeleteSection(setupKey);
    }
    return result;
}

void SaveHighScores(app::SettingsStore& store, const HighScoreTable& table) {
    if (table.setupKey.empty() || table.rank(1).score < 1) return;
    const app::SettingsStore::Batch batch(store);
    for (int rank = 1; rank <= 10; ++rank) {
        store.WriteString(table.setupKey, nameValue(rank), table.rank(rank).name);
        store.WriteInteger(table.setupKey, scoreValue(rank), table.rank(rank).score);
    }
    store.WriteInteger(table.setupKey, ChecksumValue, HighScoreChecksum(table));
}

bool SaveNewResult(app::SettingsStore& store, HighScoreTable& table, int position) {
    if (table.setupKey.empty() || position < 1 || position > 10) return true;
    const HighScoreEntry entry = table.rank(position);
    if (entry.score < 1) return true;

    {
        const app::SettingsStore::Batch batch(store, app::SettingsStore::FailureReport::Caller);
        HighScoreTable stored;
        stored.setupKey = table.setupKey;
        // A stored table that fails its check was edited since this one was loaded: this table,
        // which holds the new result already, takes its place as the whole table would have.
        if (readStoredTable(store, stored)) {
            int place = 1;
            while (place <= 10 && stored.rank(place).score >= entry.score) ++place;
            insertResult(stored, place, entry.name, entry.score);
            table = stored;
        }
        SaveHighScores(store, table);
    }
    return !store.lastWriteFailed();
}

void ResetHighScores(app::SettingsStore& store, HighScoreTable& table) {
    empty(table);
    if (!table.setupKey.empty()) store.DeleteSection(table.setupKey);
}

}  // namespace results
