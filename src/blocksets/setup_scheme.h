#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "blocksets/block_set_list.h"
#include "store/settings_store.h"

namespace blocksets {

// How often magic blocks of one kind appear or vanish: the position of the choice in the Game
// Setup dialog, or Off when that kind is switched off. Stored values are kept as read, so a
// number outside this range reaches the game unchanged.
enum FrequencyCode : int { Off = -1, VeryOften = 0, Often = 1, NotOften = 2, Seldom = 3, VerySeldom = 4 };

// One set of setup values, as the Game Setup dialog holds them. The defaults are those of the
// current setup when a value is missing.
struct SetupScheme {
    std::string Name;  // schemes only
    int BWidth = 10, BHeight = 20;
    // The listed block sets in list order, each with whether this setup selects it. Reading
    // fills it from the listing it is given; writing gives every entry here a flag, so it must
    // hold the sets listed now.
    std::vector<BlockSetEntry> sets;
    // Pre-filled rows. Off is stored as FFrom 0, FTo 0, FWith 1 whatever the three numbers hold;
    // read, it is on exactly when FFrom or FTo is not 0.
    bool fill = false;
    int FFrom = 0, FTo = 0, FWith = 1;
    int DisBlock = Off, AppBlock = Off;  // FrequencyCode
    bool Insects = false;
};

// The current setup as a new game reads it, with the number of the scheme it was taken from.
struct CurrentSetup {
    SetupScheme values;
    int CurrSetup = -1;
};

// The key of scheme n: "Setup" followed by n.
std::string schemeKey(int n);

// The current setup from the program key, with the defaults of a new game. BWidth and BHeight
// are brought within the board sizes the game can play; the fill values are left as stored.
CurrentSetup readCurrentSetup(const app::SettingsStore& store, const std::vector<BlockSetEntry>& listed);

// Whether the setup in section selects the set; a set without a flag is not selected. The
// name is compared without regard to letter case, so a set file renamed only in case keeps
// its flag.
bool readSetFlag(const app::SettingsStore& store, const std::string& section, const std::string& setName);

// The names of Setup0, Setup1, ... up to the first missing key, in scheme order.
std::vector<std::string> LoadSchemeList(const app::SettingsStore& store);

// The entry the scheme list selects for the current setup's CurrSetup: that number when it
// names a listed scheme, else -1.
int schemeSelection(int currSetup, std::size_t schemeCount);

// The values of scheme k. A missing value reads as its scheme default, which differs from the
// current setup's for the magic blocks: both kinds are on at VeryOften. Flags are read for the
// listed sets only. A negative k gives all the defaults, as when the list selects no scheme.
SetupScheme LoadScheme(const app::SettingsStore& store, int k, const std::vector<BlockSetEntry>& listed);

// The number of the scheme called name in schemeList, names compared without regard to letter
// case: shownAt when that entry still has the name (a hand-edited list may hold a name twice),
// else the first entry with it; -1 when none has it.
int findScheme(const std::vector<std::string>& schemeList, const std::string& name, int shownAt = -1);

// The scheme the player picked by its name from a list read earlier (at shownAt), read under
// the lock: schemeList becomes the list as stored now, and the scheme is looked up in it by
// findScheme, so that one another instance deleted or moved meanwhile is never mistaken for
// another. Returns its number and sets values to its values; returns -1 and leaves values
// alone when no stored scheme has the name any more.
int LoadNamedScheme(app::SettingsStore& store, std::vector<std::string>& schemeList, const std::string& name,
                    int shownAt, const std::vector<BlockSetEntry>& listed, SetupScheme& values);

// Stores values under name and returns the scheme's number. schemeList becomes the list as
// stored when the save began (another instance may have changed it since it was read): the
// first scheme whose name matches without regard to letter case is overwritten (its list text
// stays as it was; the stored "Name" takes the new spelling), otherwise a new scheme is added
// after the last and its name appended to schemeList. Values the scheme holds and this does not
// write (flags of sets no longer listed) stay. When the file cannot take the scheme, nothing is
// kept to be tried again (by then its number may be another scheme's): it returns -1, the
// store's last write tells why, and schemeList is the list as stored.
int SaveScheme(app::SettingsStore& store, std::vector<std::string>& schemeList, const std::string& name,
               const SetupScheme& values);

// Removes scheme k and moves every later scheme down by one number. currSetup (the copy the
// game keeps) and the stored "CurrSetup" follow: -1 when they named k, one less when they
// named a later scheme. Nothing happens when k names no scheme.
void DeleteScheme(app::SettingsStore& store, int k, int& currSetup);

enum class SchemeDeletion {
    Deleted,
    Gone,      // no stored scheme has the name any more
    NotSaved,  // the file could not take the deletion (the store's last write tells why)
};

// Deletes, as DeleteScheme does, the scheme the player picked by its name from a list read
// earlier (at shownAt), looked up under the lock as LoadNamedScheme does; schemeList becomes the
// list as stored afterwards. Unless it is Deleted, nothing is deleted and currSetup stays; a
// deletion the file could not take is not kept to be tried again, when the numbers it moves
// may be other schemes'.
SchemeDeletion DeleteNamedScheme(app::SettingsStore& store, std::vector<std::string>& schemeList,
                                 const std::string& name, int shownAt, int& currSetup);

// Writes values as the current setup, taken from scheme selectedScheme (-1 for none).
void WriteCurrentSetup(app::SettingsStore& store, const SetupScheme& values, int selectedScheme);

}  // namespace blocksets
