#include "blocksets/setup_scheme.h"

#include <algorithm>

#include "blocksets/ini_lines.h"
#include "engine/board.h"

namespace blocksets {

namespace {

// The root of the settings: where the current setup lives.
constexpr const char* kProgramKey = "";

// The values both a scheme and the current setup hold, each missing one taken from defaults.
SetupScheme readSetupValues(const app::SettingsStore& store, const std::string& section,
                            const std::vector<BlockSetEntry>& listed, const SetupScheme& defaults) {
    SetupScheme values;
    values.BWidth = store.ReadInteger(section, "BWidth", defaults.BWidth);
    values.BHeight = store.ReadInteger(section, "BHeight", defaults.BHeight);
    values.sets.reserve(listed.size());
    for (const BlockSetEntry& set : listed)
        values.sets.push_back(BlockSetEntry{set.name, readSetFlag(store, section, set.name)});
    values.FFrom = store.ReadInteger(section, "FFrom", defaults.FFrom);
    values.FTo = store.ReadInteger(section, "FTo", defaults.FTo);
    values.FWith = store.ReadInteger(section, "FWith", defaults.FWith);
    values.fill = values.FFrom != 0 || values.FTo != 0;
    values.DisBlock = store.ReadInteger(section, "DisBlock", defaults.DisBlock);
    values.AppBlock = store.ReadInteger(section, "AppBlock", defaults.AppBlock);
    values.Insects = store.ReadBool(section, "Insects", defaults.Insects);
    return values;
}

// A scheme's defaults are the current setup's, except that a scheme without its magic-block
// values has both kinds on.
SetupScheme schemeDefaults() {
    SetupScheme defaults;
    defaults.DisBlock = VeryOften;
    defaults.AppBlock = VeryOften;
    return defaults;
}

// Everything but "Name" and "CurrSetup", in the order the game writes them. The caller holds
// the batch.
void writeSetupValues(app::SettingsStore& store, const std::string& section, const SetupScheme& values) {
    store.WriteInteger(section, "BWidth", values.BWidth);
    store.WriteInteger(section, "BHeight", values.BHeight);
    for (const BlockSetEntry& set : values.sets) store.WriteBool(section, set.name, set.selected);
    store.WriteInteger(section, "FFrom", values.fill ? values.FFrom : 0);
    store.WriteInteger(section, "FTo", values.fill ? values.FTo : 0);
    store.WriteInteger(section, "FWith", values.fill ? values.FWith : 1);
    store.WriteInteger(section, "DisBlock", values.DisBlock);
    store.WriteInteger(section, "AppBlock", values.AppBlock);
    store.WriteBool(section, "Insects", values.Insects);
}

int schemeCount(const app::SettingsStore& store) {
    int n = 0;
    while (store.SectionExists(schemeKey(n))) ++n;
    return n;
}

}  // namespace

std::string schemeKey(int n) { return "Setup" + std::to_string(n); }

CurrentSetup readCurrentSetup(const app::SettingsStore& store, const std::vector<BlockSetEntry>& listed) {
    CurrentSetup current;
    current.CurrSetup = store.ReadInteger(kProgramKey, "CurrSetup", -1);
    current.values = readSetupValues(store, kProgramKey, listed, SetupScheme{});
    // The board storage has room for the largest board only; a hand-edited size is played at
    // the nearest size the game offers.
    SetupScheme& values = current.values;
    values.BWidth = std::clamp(values.BWidth, engine::MinBoardWidth, engine::MaxBoardWidth);
    values.BHeight = std::clamp(values.BHeight, engine::MinBoardHeight, engine::MaxBoardHeight);
    return current;
}

bool readSetFlag(const app::SettingsStore& store, const std::string& section, const std::string& setName) {
    return store.ReadBool(section, setName, false);
}

std::vector<std::string> LoadSchemeList(const app::SettingsStore& store) {
    std::vector<std::string> names;
    for (int n = 0; store.SectionExists(schemeKey(n)); ++n)
        names.push_back(store.ReadString(schemeKey(n), "Name", ""));
    return names;
}

int schemeSelection(int currSetup, std::size_t schemeCount) {
    return currSetup >= 0 && static_cast<std::size_t>(currSetup) < schemeCount ? currSetup : -1;
}

SetupScheme LoadScheme(const app::SettingsStore& store, int k, const std::vector<BlockSetEntry>& listed) {
    if (k < 0) {
        SetupScheme values = schemeDefaults();
        for (const BlockSetEntry& set : listed) values.sets.push_back(BlockSetEntry{set.name, false});
        return values;
    }
    const std::string section = schemeKey(k);
    SetupScheme values = readSetupValues(store, section, listed, schemeDefaults());
    values.Name = store.ReadString(section, "Name", "");
    return values;
}

int findScheme(const std::vector<std::string>& schemeList, const std::string& name, int shownAt) {
    const auto named = [&](const std::string& entry) { return equalsIgnoringCase(entry, name); };
    if (shownAt >= 0 && static_cast<std::size_t>(shownAt) < schemeList.size() && named(schemeList[shownAt]))
        return shownAt;
    const auto match = std::find_if(schemeList.begin(), schemeList.end(), named);
    return match == schemeList.end() ? -1 : static_cast<int>(match - schemeList.begin());
}

int LoadNamedScheme(app::SettingsStore& store, std::vector<std::string>& schemeList, const std::string& name,
                    int shownAt, const std::vector<BlockSetEntry>& listed, SetupScheme& values) {
    // The list and the values from one reading of the file: no other instance writes between.
    app::SettingsStore::Batch batch(store);
    schemeList = LoadSchemeList(store);
    const int n = findScheme(schemeList, name, shownAt);
    if (n >= 0) values = LoadScheme(store, n, listed);
    return n;
}

int SaveScheme(app::SettingsStore& store, std::vector<std::string>& schemeList, const std::string& name,
               const SetupScheme& values) {
    int n = -1;
    {
        // The dialog tells the player when the scheme could not be written.
        app::SettingsStore::Batch batch(store, app::SettingsStore::FailureReport::Caller,
                                        app::SettingsStore::OnFailure::Drop);
        // Numbered by the schemes as stored now, under the lock: another instance may have added
        // or deleted one since the dialog read its list.
        schemeList = LoadSchemeList(store);
        n = findScheme(schemeList, name);
        if (n < 0) {
            n = static_cast<int>(schemeList.size());
            store.CreateSection(schemeKey(n));
            schemeList.push_back(name);
        }
        const std::string section = schemeKey(n);
        store.WriteString(section, "Name", name);
        writeSetupValues(store, section, values);
    }
    if (!store.lastWriteFailed()) return n;
    schemeList = LoadSchemeList(store);
    return -1;
}

void DeleteScheme(app::SettingsStore& store, int k, int& currSetup) {
    // Counted under the lock, so a scheme another instance has just added moves up too.
    app::SettingsStore::Batch batch(store);
    const int count = schemeCount(store);
    if (k < 0 || k >= count) return;

    // A current setup taken from a later scheme still comes from it under its new number; one
    // taken from the deleted scheme no longer comes from any.
    const auto follow = [k](int n) { return n == k ? -1 : n > k ? n - 1 : n; };

    store.DeleteSection(schemeKey(k));
    for (int i = k + 1; i < count; ++i) store.RenameSection(schemeKey(i), schemeKey(i - 1));
    const int stored = store.ReadInteger(kProgramKey, "CurrSetup", -1);
    if (follow(stored) != stored) store.WriteInteger(kProgramKey, "CurrSetup", follow(stored));
    currSetup = follow(currSetup);
}

SchemeDeletion DeleteNamedScheme(app::SettingsStore& store, std::vector<std::string>& schemeList,
                                 const std::string& name, int shownAt, int& currSetup) {
    const int currSetupBefore = currSetup;
    int n = -1;
    {
        // Found and deleted in one batch: another instance cannot move the scheme in between. The
        // dialog tells the player when the file could not take it.
        app::SettingsStore::Batch batch(store, app::SettingsStore::FailureReport::Caller,
                                        app::SettingsStore::OnFailure::Drop);
        schemeList = LoadSchemeList(store);
        n = findScheme(schemeList, name, shownAt);
        if (n < 0) return SchemeDeletion::Gone;
        DeleteScheme(store, n, currSetup);
    }
    if (store.lastWriteFailed()) {
        currSetup = currSetupBefore;
        schemeList = LoadSchemeList(store);
        return SchemeDeletion::NotSaved;
    }
    schemeList.erase(schemeList.begin() + n);
    return SchemeDeletion::Deleted;
}

void WriteCurrentSetup(app::SettingsStore& store, const SetupScheme& values, int selectedScheme) {
    app::SettingsStore::Batch batch(store);
    store.WriteInteger(kProgramKey, "CurrSetup", selectedScheme);
    writeSetupValues(store, kProgramKey, values);
}

}  // namespace blocksets
