#include <gtest/gtest.h>

#include <set>

#include "blocksets/block_set_list.h"

using namespace blocksets;

namespace {

using Cells = std::set<std::pair<int, int>>;

Cells cellsOf(const engine::BlockShape& block) {
    Cells cells;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (block.Cells[x][y]) cells.insert({x, y});
    return cells;
}

Cells movedToOrigin(const Cells& cells) {
    int minX = 5, minY = 5;
    for (auto [x, y] : cells) minX = std::min(minX, x), minY = std::min(minY, y);
    Cells moved;
    for (auto [x, y] : cells) moved.insert({x - minX, y - minY});
    return moved;
}

// The four turns of a figure, each moved to the origin; a figure and its turns share them.
std::set<Cells> turnsOf(Cells cells) {
    std::set<Cells> turns;
    for (int i = 0; i < 4; ++i) {
        cells = movedToOrigin(cells);
        turns.insert(cells);
        Cells turned;
        for (auto [x, y] : cells) turned.insert({-y, x});
        cells = turned;
    }
    return turns;
}

bool connected(const Cells& cells) {
    Cells seen{*cells.begin()};
    std::vector<std::pair<int, int>> todo{*cells.begin()};
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        for (auto next : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
            if (cells.count(next) && seen.insert(next).second) todo.push_back(next);
    }
    return seen == cells;
}

TEST(ShippedBlockSets, AllPassAndHoldEveryFigureOfTheirSizeOnceInItsOwnColour) {
    const BlockSetListing listing =
        FillBlockSetList(BRIXEL_DATA_DIR, [](const std::string& name) { return name == "4-block"; });
    ASSERT_FALSE(listing.damagedFile) << *listing.damagedFile;

    struct Expected { const char* name; std::size_t cells; std::size_t figures; };
    // One-sided figures: turns are the same figure, mirror images are not.
    const Expected sets[] = {{"1-block", 1, 1}, {"2-block", 2, 1}, {"3-block", 3, 2},
                             {"4-block", 4, 7}, {"5-block", 5, 18}};
    ASSERT_EQ(listing.entries.size(), std::size(sets));
    for (std::size_t i = 0; i < std::size(sets); ++i) {
        const auto& entry = listing.entries[i];
        EXPECT_EQ(entry.name, sets[i].name);
        EXPECT_EQ(entry.selected, entry.name == "4-block");

        const auto blocks = ReadBlockSet(BRIXEL_DATA_DIR, entry.name);
        EXPECT_EQ(blocks.size(), sets[i].figures) << entry.name;
        std::set<std::set<Cells>> figures;
        std::set<tk::TColor> colours;
        for (const auto& block : blocks) {
            const Cells cells = cellsOf(block);
            EXPECT_EQ(cells.size(), sets[i].cells) << entry.name;
            EXPECT_TRUE(!cells.empty() && connected(cells)) << entry.name;
            figures.insert(turnsOf(cells));
            EXPECT_NE(block.Color, tk::clWhite) << entry.name << ": white is an empty cell";
            colours.insert(block.Color);
        }
        EXPECT_EQ(figures.size(), blocks.size()) << entry.name << ": a figure twice";
        EXPECT_EQ(colours.size(), blocks.size()) << entry.name << ": a colour twice";
    }
}

}  // namespace
