#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "blocksets/block_set_list.h"
#include "store/settings_store.h"

namespace results {

// The longest name a table keeps, in characters.
constexpr std::size_t MaxNameLength = 255;

// Shown when the stored table of the current setup fails its checksum; it is then erased.
constexpr const char* HighScoresErasedMessage =
    "Error opening high scores for current setup.\rAll high scores erased...";

struct HighScoreEntry {
    std::string name = "Anonymous";
    std::int32_t score = 0;
};

// The ten best results of one setup, best first, in descending order of score; a new result
// goes below older ones with the same score. The empty entry is "Anonymous" with 0.
struct HighScoreTable {
    std::array<HighScoreEntry, 10> entries;
    // The setup key the table was loaded under. Saving and resetting use it, never a key worked
    // out again later, so a table can only ever replace or delete its own stored copy. Empty for
    // a table that was never loaded: such a table is not stored anywhere.
    std::string setupKey;

    // Rank 1 (the best) to 10.
    HighScoreEntry& rank(int r) { return entries.at(static_cast<std::size_t>(r - 1)); }
    const HighScoreEntry& rank(int r) const { return entries.at(static_cast<std::size_t>(r - 1)); }
};

// The first MaxNameLength characters of a UTF-8 name.
std::string cutName(const std::string& utf8);


// The integrity sum stored beside a table: it covers the names (their bytes) and the scores.
// Every character adds a term that does not depend on its place in the name.
std::int32_t HighScoreChecksum(const HighScoreTable& table);

// The setup key: the board size, magic blocks, insect and fill-row bounds of the current setup
// as stored in the root of the store, followed by the names of the selected sets in list order.
// The fill density is not part of it.
std::string GetSetupStr(const app::SettingsStore& store,
                        const std::vector<blocksets::BlockSetEntry>& listed);

struct LoadResult {
    HighScoreTable table;
    // The stored table failed its checksum and has been erased; show HighScoresErasedMessage.
    bool checksumFailed = false;
};

// Reads the table stored under setupKey. Scores and checksum read as decimal integers only
// (any other spelling is 0). Missing values give empty entries; a missing name is
// "Anonymous", a stored empty name stays empty. When the first score is not 0 the checksum is
// compared, and a mismatch empties the table and deletes its stored copy.
LoadResult LoadHighScores(app::SettingsStore& store, const std::string& setupKey);

// Writes the table and its checksum under table.setupKey; nothing while the first score is
// below 1, since a table without a real result is never stored.
void SaveHighScores(app::SettingsStore& store, const HighScoreTable& table);

// Stores the new result at `position` of the table, into the table as it is stored now: another
// instance of the game may have stored results since this table was loaded. Inside one batch
// (under the store's lock) the stored table is read again and the entry inserted into it by the
// same ranking, below older equal scores; `table` becomes the table as stored. A result of 0 or
// less is not stored. False when the file could not be written; the result then lives in memory,
// and each later write of the store puts it into the table as stored by then.
bool SaveNewResult(app::SettingsStore& store, HighScoreTable& table, int position);

// Empties the table and deletes the stored copy under table.setupKey.
void ResetHighScores(app::SettingsStore& store, HighScoreTable& table);

}  // namespace results
