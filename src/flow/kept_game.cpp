#include "flow/kept_game.h"

#include <cstdio>
#include <vector>

#include "engine/falling_figure.h"
#include "store/stored_number.h"
#include "toolkit/random.h"

namespace flow {

namespace {

constexpr const char* Heading = "Brixel kept game";
constexpr const char* ChecksumName = "Checksum";

// The checksum's constants. Any fixed values would do; changing them makes every kept game fail
// its check.
constexpr std::uint32_t ChecksumSeed = 0x5EED1E5u;
constexpr std::uint32_t ByteMultiplier = 40503u;
constexpr std::uint32_t PlaceModulus = 65521u;

// The longest setup key read: a board's numbers and the names of up to a few hundred sets.
constexpr std::size_t MaxSetupKeyLength = 16 * 1024;

std::string colorText(tk::TColor color) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", unsigned(color));
    return text;
}

// The 5 x 5 cells as 25 digits, rows from the top, each from the left: "1" a cell, "0" none.
std::string cellsText(const engine::CellMatrix& cells) {
    std::string text;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) text += cells[x][y] ? '1' : '0';
    return text;
}

std::string numbers(std::initializer_list<long long> values) {
    std::string text;
    for (const long long value : values) {
        if (!text.empty()) text += ' ';
        text += std::to_string(value);
    }
    return text;
}

// Thrown inside the reader alone, for the first thing that is wrong.
struct Refusal {
    std::string problem;
};

[[noreturn]] void refuse(std::string problem) { throw Refusal{std::move(problem)}; }

void require(bool holds, const char* problem) {
    if (!holds) refuse(problem);
}

std::vector<std::string_view> tokens(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = text.find(' ', start);
        parts.push_back(text.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos) return parts;
        start = space + 1;
    }
}

// The lines of the text, read in their fixed order.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    std::string_view line() {
        require(position_ < text_.size(), "the file ends too early");
        const std::size_t end = text_.find('\n', position_);
        require(end != std::string_view::npos, "the last line does not end");
        const std::string_view line = text_.substr(position_, end - position_);
        position_ = end + 1;
        return line;
    }
    // The value of the next line, which must be named `name`.
    std::string_view value(std::string_view name) {
        const std::string_view next = line();
        if (next.size() <= name.size() || next.substr(0, name.size()) != name || next[name.size()] != '=')
            refuse("a line " + std::string(name) + "= was expected");
        return next.substr(name.size() + 1);
    }
    // The value's decimal numbers, exactly `count` of them, separated by single spaces.
    std::vector<int> numbers(std::string_view name, std::size_t count) {
        const std::vector<std::string_view> parts = tokens(value(name));
        if (parts.size() != count) refuse("the line " + std::string(name) + "= holds the wrong number of values");
        std::vector<int> values;
        for (const std::string_view part : parts) {
            // Spelt only as the game writes numbers: "-0", "007" or "+1" are edits.
            const std::optional<int> number = app::parseDecimalInteger(part);
            if (!number || std::to_string(*number) != part) refuse("the line " + std::string(name) + "= holds something that is no number");
            values.push_back(*number);
        }
        return values;
    }
    int number(std::string_view name) { return numbers(name, 1)[0]; }
    bool flag(std::string_view name) {
        const int value = number(name);
        require(value == 0 || value == 1, "a switch is neither 0 nor 1");
        return value == 1;
    }
    std::size_t position() const { return position_; }
    bool atEnd() const { return position_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

tk::TColor readColor(std::string_view text) {
    require(text.size() == 8, "a colour is not eight hexadecimal digits");
    tk::TColor color = 0;
    for (const char c : text) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else refuse("a colour is not eight hexadecimal digits");
        color = color << 4 | tk::TColor(digit);
    }
    return color;
}

engine::CellMatrix readCells(std::string_view text) {
    require(text.size() == 25, "a figure is not 25 cells");
    engine::CellMatrix cells{};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const char c = text[std::size_t(y * 5 + x)];
            require(c == '0' || c == '1', "a figure's cell is neither 0 nor 1");
            cells[x][y] = c == '1';
        }
    require(!engine::isEmpty(cells), "a figure has no cells");
    return cells;
}

// A figure as "colour cells".
engine::TFigure readFigure(std::string_view text) {
    const std::vector<std::string_view> parts = tokens(text);
    require(parts.size() == 2, "a figure is not a colour and its cells");
    return engine::TFigure(readCells(parts[1]), readColor(parts[0]));
}

std::string figureText(const engine::TFigure& figure) { return colorText(figure.Color) + " " + cellsText(figure.Cells); }

void readBoard(LineReader& lines, engine::GameState& game) {
    for (int row = 0; row < game.BoardHeight; ++row) {
        const std::vector<std::string_view> cells = tokens(lines.value("Row"));
        require(int(cells.size()) == game.BoardWidth, "a row of the board is not as wide as the board");
        for (int column = 0; column < game.BoardWidth; ++column) {
            if (cells[std::size_t(column)] == ".") continue;
            game.Board[column][row].Fill(readColor(cells[std::size_t(column)]));
        }
    }
}

// What no game can come to: a figure off the board or on its blocks, an insect off the board,
// values out of the ranges the rules keep them in. (The insect may stand in a block: rows that
// vanish above its pocket bring their blocks down onto it.)
void checkPossible(const KeptGame& kept) {
    const engine::GameState& g = kept.game;
    require(g.FFrom >= 0 && g.FFrom <= g.BoardHeight && g.FTo >= 0 && g.FTo <= g.BoardHeight && g.FWith >= 0 &&
                g.FWith <= g.BoardWidth,
            "the pre-filled rows lie outside the board");
    require(g.CurrSetup >= -1, "the setup number is out of range");
    require(kept.gravityInterval >= 1 && kept.gravityInterval <= 700, "the speed is out of range");
    for (const int interval : {kept.appearInterval, kept.vanishInterval})
        require(interval >= 1 && interval <= 200000, "a magic-block period is out of range");
    require(g.Score >= 0 && g.LocksSinceClear >= 0, "the score is below zero");
    // A drop's first row outlives its game: the next set-up leaves it as it was.
    require(g.DropStartRow >= 0 && g.DropStartRow <= engine::MaxBoardHeight, "the drop's first row is out of range");
    require(g.FigureX > -5 && g.FigureX < g.BoardWidth && g.FigureY > -5 && g.FigureY < g.BoardHeight &&
                !g.FigureCollides(g.FigureX, g.FigureY),
            "the falling figure lies outside the board or on its blocks");
    if (g.InsectOn) {
        require(g.InsectX >= 0 && g.InsectX < g.BoardWidth && g.InsectY >= 0 && g.InsectY < g.BoardHeight,
                "the insect is outside the board");
        require(g.InsectHeading == 1 || g.InsectHeading == -1, "the insect heads nowhere");
        require(g.ClimbCounter >= -1 && g.ClimbCounter <= 2, "the insect's climb is out of range");
        // The air is 20 ticks a cell of the insect's pocket, and a countdown never holds more.
        const int air = 20 * g.BoardWidth * g.BoardHeight;
        require(g.AirCountdown >= -1 && g.AirCountdown <= air && g.AirSize >= -20 && g.AirSize <= air &&
                    g.LastAir >= 0 && g.LastAir <= air,
                "the insect's air is out of range");
    }
    require(kept.setupKey.size() > 2 && kept.setupKey.size() <= MaxSetupKeyLength && kept.setupKey.rfind("HS", 0) == 0,
            "the setup key is no setup key");
    for (const char c : kept.setupKey) require(static_cast<unsigned char>(c) >= 0x20, "the setup key is no setup key");
}

}  // namespace

std::optional<engine::GameState> gameToKeep(engine::GameState game) {
    if (!game.Prepared || !game.Started || game.Ended != engine::GameEnd::None || !game.CurrentFigure ||
        !game.NextFigure || game.Blocks.empty())
        return std::nullopt;
    if (game.Dropping) {
        while (!engine::fallOneRow(game).empty())
            if (game.Ended != engine::GameEnd::None) return std::nullopt;
        game.Dropping = false;
    }
    game.Paused = true;
    return game;
}

std::int32_t keptGameChecksum(std::string_view text) {
    std::uint32_t sum = ChecksumSeed;
    std::uint32_t place = 0;
    for (const char c : text) {
        ++place;
        sum = sum * ByteMultiplier + (static_cast<unsigned char>(c) + 1u) * (place % PlaceModulus + 1u);
    }
    return static_cast<std::int32_t>(sum);
}

std::string writeKeptGame(const KeptGame& kept) {
    const engine::GameState& g = kept.game;
    std::string text = std::string(Heading) + "\n";
    const auto add = [&text](const char* name, const std::string& value) { text += std::string(name) + "=" + value + "\n"; };
    add("Version", std::to_string(KeptGameVersion));
    add("Setup", kept.setupKey);
    add("CurrSetup", std::to_string(g.CurrSetup));
    add("Board", numbers({g.BoardWidth, g.BoardHeight}));
    add("Fill", numbers({g.FFrom, g.FTo, g.FWith}));
    add("Appear", numbers({g.AppBlockOn, kept.appearInterval}));
    add("Vanish", numbers({g.DisBlockOn, kept.vanishInterval}));
    add("DAOxyg", numbers({g.DAOxyg}));
    add("Speed", std::to_string(kept.gravityInterval));
    add("Score", std::to_string(g.Score));
    add("LocksSinceClear", std::to_string(g.LocksSinceClear));
    add("DropStartRow", std::to_string(g.DropStartRow));
    add("Insect", numbers({g.InsectOn, g.InsectX, g.InsectY, g.InsectHeading, g.ClimbCounter}));
    add("Air", numbers({g.AirCountdown, g.AirSize, g.LastAir}));
    add("Figure", numbers({g.FigureX, g.FigureY}) + " " + figureText(*g.CurrentFigure));
    add("Next", figureText(*g.NextFigure));
    add("Blocks", std::to_string(g.BlockCount()));
    for (const engine::TFigure& block : g.Blocks) add("Block", figureText(block));
    for (int row = 0; row < g.BoardHeight; ++row) {
        std::string cells;
        for (int column = 0; column < g.BoardWidth; ++column) {
            if (column > 0) cells += ' ';
            const engine::TBoardItem& cell = g.Board[column][row];
            cells += cell.Occupied ? colorText(cell.Color) : ".";
        }
        add("Row", cells);
    }
    add("Random", kept.randomState);
    add(ChecksumName, std::to_string(keptGameChecksum(text)));
    return text;
}

KeptGameReading readKeptGame(std::string_view text) {
    try {
        LineReader lines(text);
        require(lines.line() == Heading, "it is no kept game of Brixel");
        require(lines.number("Version") == KeptGameVersion, "it is of another version");
        KeptGame kept;
        engine::GameState& g = kept.game;
        kept.setupKey = std::string(lines.value("Setup"));
        g.CurrSetup = lines.number("CurrSetup");
        const std::vector<int> board = lines.numbers("Board", 2);
        g.BoardWidth = board[0];
        g.BoardHeight = board[1];
        require(g.BoardWidth >= engine::MinBoardWidth && g.BoardWidth <= engine::MaxBoardWidth &&
                    g.BoardHeight >= engine::MinBoardHeight && g.BoardHeight <= engine::MaxBoardHeight,
                "the board's size is out of range");
        const std::vector<int> fill = lines.numbers("Fill", 3);
        g.FFrom = fill[0];
        g.FTo = fill[1];
        g.FWith = fill[2];
        const std::vector<int> appear = lines.numbers("Appear", 2);
        require(appear[0] == 0 || appear[0] == 1, "a switch is neither 0 nor 1");
        g.AppBlockOn = appear[0] == 1;
        kept.appearInterval = appear[1];
        const std::vector<int> vanish = lines.numbers("Vanish", 2);
        require(vanish[0] == 0 || vanish[0] == 1, "a switch is neither 0 nor 1");
        g.DisBlockOn = vanish[0] == 1;
        kept.vanishInterval = vanish[1];
        g.DAOxyg = lines.flag("DAOxyg");
        kept.gravityInterval = lines.number("Speed");
        g.Score = lines.number("Score");
        g.LocksSinceClear = lines.number("LocksSinceClear");
        g.DropStartRow = lines.number("DropStartRow");
        const std::vector<int> insect = lines.numbers("Insect", 5);
        require(insect[0] == 0 || insect[0] == 1, "a switch is neither 0 nor 1");
        g.InsectOn = insect[0] == 1;
        g.InsectX = insect[1];
        g.InsectY = insect[2];
        g.InsectHeading = insect[3];
        g.ClimbCounter = insect[4];
        const std::vector<int> air = lines.numbers("Air", 3);
        g.AirCountdown = air[0];
        g.AirSize = air[1];
        g.LastAir = air[2];
        const std::string_view figure = lines.value("Figure");
        const std::size_t colorStart = figure.find(' ', figure.find(' ') + 1);
        require(colorStart != std::string_view::npos, "the falling figure is not its place, colour and cells");
        const std::vector<std::string_view> place = tokens(figure.substr(0, colorStart));
        require(place.size() == 2, "the falling figure is not its place, colour and cells");
        const std::optional<int> x = app::parseDecimalInteger(place[0]);
        const std::optional<int> y = app::parseDecimalInteger(place[1]);
        require(x && y && std::to_string(*x) == place[0] && std::to_string(*y) == place[1],
                "the falling figure's place is no number");
        g.FigureX = *x;
        g.FigureY = *y;
        g.CurrentFigure = readFigure(figure.substr(colorStart + 1));
        g.NextFigure = readFigure(lines.value("Next"));
        const int blocks = lines.number("Blocks");
        require(blocks >= 1 && blocks <= engine::GameState::BlockTableSize, "the block table's size is out of range");
        for (int i = 0; i < blocks; ++i) g.Blocks.push_back(readFigure(lines.value("Block")));
        readBoard(lines, g);
        kept.randomState = std::string(lines.value("Random"));
        tk::Random random(0);
        require(random.restoreState(kept.randomState) && random.state() == kept.randomState,
                "the random generator's state is damaged");
        const std::size_t checked = lines.position();
        const std::optional<int> checksum = app::parseDecimalInteger(lines.value(ChecksumName));
        require(lines.atEnd(), "something follows the checksum");
        require(checksum && *checksum == keptGameChecksum(text.substr(0, checked)), "it fails its checksum");
        checkPossible(kept);
        g.Prepared = true;
        g.Started = true;
        g.Paused = true;
        return {std::move(kept), {}};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.problem};
    }
}

}  // namespace flow
