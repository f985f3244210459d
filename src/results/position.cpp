/*
 * Tracks where a running score stands among the stored results, turns that place into three panel
 * rows, and inserts a finished result there. Ranks count from 1, and 11 means outside the table.
 * No state is kept between calls; the caller passes the last position back in.
 */
#include "results/position.h"

#include "results/utf8_text.h"

namespace results {

namespace {

constexpr const char* OwnRowName = "Your score";

PositionRow entryRow(const HighScoreTable& table, int shownRank, int entryRank) {
    const HighScoreEntry& entry = table.rank(entryRank);
    return {std::to_string(shownRank) + ".", ShortenText(entry.name, PanelNameLength),
            std::to_string(entry.score), false};
}

PositionRow ownRow(int position, std::int32_t score) {
    return {std::to_string(position) + ".", OwnRowName, std::to_string(score), true};
}

}  // namespace

int newPosition(const HighScoreTable& table, int currentPosition, std::int32_t score) {
    int position = currentPosition < 1 ? 1 : currentPosition > 11 ? 11 : currentPosition;
    if (position > 1 && table.rank(position - 1).score < score) {
        // With scores 50, 40, 30 and then zeros, a score of 35 starting from 11 climbs past rank
        // 3, stops at rank 2 and gets 3.
        int above = position - 1;
        while (above >= 1 && score > table.rank(above).score) --above;
        position = above + 1;
    }
    return position;
}

std::array<PositionRow, 3> positionPanelRows(const HighScoreTable& table, int position,
                                             std::int32_t score) {
    if (position <= 1) return {ownRow(1, score), entryRow(table, 2, 1), entryRow(table, 3, 2)};
    if (position <= 9)
        return {entryRow(table, position - 1, position - 1), ownRow(position, score),
                entryRow(table, position + 1, position)};
    if (position > 11) position = 11;
    return {entryRow(table, position - 2, position - 2), entryRow(table, position - 1, position - 1),
            ownRow(position, score)};
}

std::string ShortenText(const std::string& text, int n) {
    if (n < 0) n = 0;
    if (utf8Length(text) <= static_cast<std::size_t>(n)) return text;
    // At n = 11 a text of 12 characters keeps 8 before the dots; at 3 or less just the dots
    // remain.
    return utf8Prefix(text, n > 3 ? static_cast<std::size_t>(n - 3) : 0) + "...";
}

void insertResult(HighScoreTable& table, int position, const std::string& name, std::int32_t score) {
    if (position < 1 || position > 10) return;
    // Runs from the bottom up so that an entry is copied down before its place is overwritten.
    for (int rank = 9; rank >= position; --rank) table.rank(rank + 1) = table.rank(rank);
    table.rank(position) = {cutName(name), score};
}

}  // namespace results
