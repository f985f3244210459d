// The best-results table on any stored values: what loads is cut to the name limit, and a
// loaded table saved and loaded again, through the file, is the same table.
#include "fuzz_input.h"
#include "results/high_score_table.h"
#include "results/utf8_text.h"
#include "store/settings_store.h"

namespace {

bool sameEntries(const results::HighScoreTable& a, const results::HighScoreTable& b) {
    for (int rank = 1; rank <= 10; ++rank)
        if (a.rank(rank).name != b.rank(rank).name || a.rank(rank).score != b.rank(rank).score) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput input(data, size);
    const std::filesystem::path file = fuzzing::freshSettingsFile();

    const std::string setupKey = input.below(4) ? "HS1020000 0 04-block" : input.text(40);
    {
        // Whatever a table's values may hold: long names, any bytes, scores that are no
        // numbers, a right or a wrong checksum, or values missing.
        app::SettingsStore store(file);
        const app::SettingsStore::Batch batch(store);
        results::HighScoreTable written;
        written.setupKey = setupKey;
        for (int rank = 1; rank <= 10; ++rank) {
            const std::string name = input.text(600), score = input.text(12);
            const unsigned how = input.below(4);
            if (how != 3) store.WriteString(setupKey, "HSPl" + std::to_string(rank), name);
            if (how == 0) store.WriteString(setupKey, "HSSc" + std::to_string(rank), score);
            if (how == 1) store.WriteInteger(setupKey, "HSSc" + std::to_string(rank), input.int32());
            written.rank(rank) = {name, store.ReadInteger(setupKey, "HSSc" + std::to_string(rank), 0)};
        }
        if (input.below(2)) store.WriteInteger(setupKey, "CRC", results::HighScoreChecksum(written));
    }

    app::SettingsStore store(file);
    const results::LoadResult first = results::LoadHighScores(store, setupKey);
    for (const results::HighScoreEntry& entry : first.table.entries)
        FUZZ_CHECK(results::utf8Length(entry.name) <= results::MaxNameLength);
    if (first.checksumFailed || setupKey.empty()) return 0;

    results::SaveHighScores(store, first.table);
    app::SettingsStore reread(file);
    const results::LoadResult second = results::LoadHighScores(reread, setupKey);
    FUZZ_CHECK(!second.checksumFailed);
    FUZZ_CHECK(sameEntries(second.table, first.table));
    return 0;
}
