// The settings store against a model of what it promises: random writes, deletes, renames and
// nested batches, each read back at once, and the file read back by a second store whenever the
// outermost batch ends. The model is a map of sections holding maps of values, names compared
// without regard to letter case; the root "" always exists.
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "store/ini_store_format.h"
#include "store/settings_store.h"

namespace {

std::string folded(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return name;
}

using Values = std::map<std::string, std::string>;  // folded name -> text
using Model = std::map<std::string, Values>;        // folded section name -> values

// Few names, so that operations meet; some differ only in letter case, some need escaping.
std::string nameFrom(fuzzing::FuzzInput& input) {
    static const char* const names[] = {"", "Setup0", "setup0", "SETUP1", "a/b", "x=y", "[z]", " s ", "%41"};
    const unsigned pick = input.below(std::size(names) + 1);
    return pick < std::size(names) ? names[pick] : input.text(12);
}

void checkAgainst(const app::SettingsStore& store, const Model& model, fuzzing::FuzzInput& input) {
    for (const auto& [section, values] : model) {
        FUZZ_CHECK(store.SectionExists(section));
        for (const auto& [name, text] : values) {
            FUZZ_CHECK(store.ValueExists(section, name));
            FUZZ_CHECK(store.ReadString(section, name, "\x01missing") == text);
        }
    }
    const std::string section = nameFrom(input), name = nameFrom(input);
    const auto s = model.find(folded(section));
    FUZZ_CHECK(store.SectionExists(section) == (s != model.end()));
    const bool has = s != model.end() && s->second.count(folded(name));
    FUZZ_CHECK(store.ValueExists(section, name) == has);
}

// The file holds exactly the model: a fresh store reads it all, and nothing else is in it.
void checkFile(const std::filesystem::path& file, const Model& model, fuzzing::FuzzInput& input) {
    const app::SettingsStore reread(file);
    checkAgainst(reread, model, input);
    std::size_t sections = 0, values = 0;
    for (const auto& [section, held] : model) {
        sections += section.empty() ? 0 : 1;
        values += held.size();
    }
    std::size_t fileSections = 0, fileValues = 0;
    if (std::filesystem::exists(file)) {
        std::ifstream in(file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const app::ini::Section& section : app::ini::parse(text)) {
            fileSections += section.name.empty() ? 0 : 1;
            fileValues += section.values.size();
        }
    }
    FUZZ_CHECK(fileSections == sections && fileValues == values);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput input(data, size);
    const std::filesystem::path file = fuzzing::freshSettingsFile();

    app::SettingsStore store(file);
    Model model{{"", {}}};
    std::vector<std::unique_ptr<app::SettingsStore::Batch>> batches;
    for (int step = 0; step < 64 && !input.empty(); ++step) {
        const std::string section = nameFrom(input);
        const std::string key = folded(section);
        switch (input.below(8)) {
        case 0: case 1: {
            const std::string name = nameFrom(input), text = input.text(24);
            store.WriteString(section, name, text);
            model[key][folded(name)] = text;
            break;
        }
        case 2: {
            const std::string name = nameFrom(input);
            store.DeleteValue(section, name);
            if (model.count(key)) model[key].erase(folded(name));
            break;
        }
        case 3:
            store.CreateSection(section);
            model[key];
            break;
        case 4:
            store.DeleteSection(section);
            if (!key.empty()) model.erase(key);
            break;
        case 5: {
            const std::string to = nameFrom(input);
            store.RenameSection(section, to);
            if (!key.empty() && !to.empty() && model.count(key)) {
                Values moved = std::move(model[key]);
                model.erase(key);
                model[folded(to)] = std::move(moved);
            }
            break;
        }
        case 6:
            batches.push_back(std::make_unique<app::SettingsStore::Batch>(store));
            break;
        case 7:
            if (batches.empty()) break;
            batches.pop_back();
            if (batches.empty()) checkFile(file, model, input);
            break;
        }
        checkAgainst(store, model, input);
    }
    batches.clear();
    checkFile(file, model, input);
    return 0;
}
