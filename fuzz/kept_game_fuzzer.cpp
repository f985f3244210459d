// The kept game's reader on any text, as found on the disk or signed again by someone who knows
// the checksum's rule: what it accepts writes back as the same text, and plays on through
// every rule without fault.
#include "engine/falling_figure.h"
#include "flow/gravity.h"
#include "flow/insect_tick.h"
#include "flow/kept_game.h"
#include "flow/magic_blocks.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses: the text as it is, or with its checksum made right, so that the
    // checks behind the checksum see hand-edited states too.
    const bool resign = data[0] & 1;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (resign) {
        const std::size_t at = text.rfind("Checksum=");
        if (at != std::string::npos)
            text = text.substr(0, at) + "Checksum=" + std::to_string(flow::keptGameChecksum(text.substr(0, at))) + "\n";
    }
    flow::KeptGameReading reading = flow::readKeptGame(text);
    FUZZ_CHECK(reading.kept.has_value() == reading.problem.empty());
    if (!reading.kept) return 0;
    FUZZ_CHECK(flow::writeKeptGame(*reading.kept) == text);

    engine::GameState& game = reading.kept->game;
    tk::Random random(0);
    FUZZ_CHECK(random.restoreState(reading.kept->randomState));
    game.Paused = false;
    for (int step = 0; step < 200 && game.Ended == engine::GameEnd::None; ++step) {
        switch (step % 6) {
        case 0: flow::gravityStep(game, random); break;
        case 1: engine::tryMove(game, step % 4 ? -1 : +1); break;
        case 2: engine::tryTurn(game); break;
        case 3: if (game.InsectOn) flow::insectTick(game, random); break;
        case 4: flow::magicBlockAppears(game, random); break;
        case 5: flow::magicBlockVanishes(game, random); break;
        }
    }
    return 0;
}
