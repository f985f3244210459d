#include <gtest/gtest.h>

#include <string>

#include "results/high_score_table.h"
#include "results/position.h"

using namespace results;

namespace {

// Scores 100, 90, ..., 10 at ranks 1 to 10, named R1 to R10.
HighScoreTable tableOfTens() {
    HighScoreTable table;
    for (int rank = 1; rank <= 10; ++rank) table.rank(rank) = {"R" + std::to_string(rank), 110 - 10 * rank};
    return table;
}

TEST(PositionRanking, AScoreMustBeatAnEntryToPassIt) {
    struct Case { const char* what; bool empty; int from; std::int32_t score; int position; };
    const Case cases[] = {
        {"0 never enters a table", false, 11, 0, 11},
        {"0 never enters an empty table", true, 11, 0, 11},
        {"any point heads an empty table", true, 11, 1, 1},
        {"equal to the tenth stays out", false, 11, 10, 11},
        {"one more than the tenth enters", false, 11, 11, 10},
        {"between two entries", false, 11, 55, 6},
        {"equal to an entry ranks below it", false, 11, 60, 6},
        {"equal to the top is placed second", false, 11, 100, 2},
        {"beats the top", false, 11, 101, 1},
        {"the search goes on from the old position", false, 6, 95, 2},
        {"the position never moves down", false, 3, 55, 3},
        {"already first stays first", false, 1, 500, 1},
    };
    for (const Case& c : cases) {
        const HighScoreTable table = c.empty ? HighScoreTable{} : tableOfTens();
        EXPECT_EQ(newPosition(table, c.from, c.score), c.position) << c.what;
    }
}

TEST(PositionRanking, ANewResultPushesTheLowerEntriesDownAndDropsTheTenth) {
    HighScoreTable table = tableOfTens();
    const int position = newPosition(table, 11, 11);
    insertResult(table, position, "New", 11);
    EXPECT_EQ(table.rank(9).score, 20);
    EXPECT_EQ(table.rank(10).name, "New");
    EXPECT_EQ(table.rank(10).score, 11);

    insertResult(table, 1, std::string(300, 'w'), 200);
    EXPECT_EQ(table.rank(1).name, std::string(255, 'w'));
    EXPECT_EQ(table.rank(1).score, 200);
    for (int rank = 2; rank <= 10; ++rank) EXPECT_EQ(table.rank(rank).score, 110 - 10 * (rank - 1));
    EXPECT_EQ(table.rank(10).name, "R9");  // "New" fell out

    // An equal score goes below the older result.
    insertResult(table, newPosition(table, 11, 200), "Later", 200);
    EXPECT_EQ(table.rank(2).name, "Later");
    EXPECT_EQ(table.rank(1).score, 200);
}

std::string describe(const PositionRow& row) {
    return row.rank + "|" + row.name + "|" + row.score + (row.own ? "|own" : "");
}

TEST(PositionPanel, ShowsTheThreeRowsAroundTheRunningGame) {
    HighScoreTable table = tableOfTens();
    table.rank(4).name = "Bartholomew Longname";  // 20 characters
    struct Case { int position; std::int32_t score; const char* rows[3]; };
    const Case cases[] = {
        {1, 150, {"1.|Your score|150|own", "2.|R1|100", "3.|R2|90"}},
        {2, 95, {"1.|R1|100", "2.|Your score|95|own", "3.|R2|90"}},
        {5, 65, {"4.|Bartholo...|70", "5.|Your score|65|own", "6.|R5|60"}},
        {9, 25, {"8.|R8|30", "9.|Your score|25|own", "10.|R9|20"}},
        {10, 15, {"8.|R8|30", "9.|R9|20", "10.|Your score|15|own"}},
        {11, 0, {"9.|R9|20", "10.|R10|10", "11.|Your score|0|own"}},
    };
    for (const Case& c : cases) {
        const auto rows = positionPanelRows(table, c.position, c.score);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(describe(rows[i]), c.rows[i]) << "position " << c.position;
    }
    // The first layout after a new set-up, with an empty table.
    const auto fresh = positionPanelRows(HighScoreTable{}, 11, 0);
    EXPECT_EQ(describe(fresh[0]), "9.|Anonymous|0");
}

std::string accents(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "\xC3\xA9";
    return text;
}

TEST(PositionPanel, ShortenTextCutsLongTextsToNCharactersWithDots) {
    struct Case { std::string text; int n; std::string shown; };
    const Case cases[] = {
        {"Bartholomew Longname", 11, "Bartholo..."},
        {"Bartholomew", 11, "Bartholomew"},
        {"Bartholomew!", 11, "Bartholo..."},
        {"", 11, ""},
        // Characters, not bytes: eleven two-byte letters fit, twelve do not.
        {accents(11), 11, accents(11)},
        {accents(12), 11, accents(8) + "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortenText(c.text, c.n), c.shown) << c.text;
}

}  // namespace
