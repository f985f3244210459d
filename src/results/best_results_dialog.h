#pragma once
#include <array>
#include <functional>
#include <string>

#include "results/high_score_table.h"
#include "store/settings_store.h"
#include "toolkit/controls.h"
#include "toolkit/event_loop.h"
#include "toolkit/form.h"

namespace results {

// What the Best Results dialog uses of the program: the store, the loop for its question, the
// current setup's table as the main window keeps it, the name last typed (offered for the next
// new result), and a way to tell the main window that the table was reset.
struct BestResultsServices {
    app::SettingsStore& store;
    tk::EventLoop& loop;
    HighScoreTable& table;
    std::string& lastPlayerName;
    std::function<void()> tableReset;
};

// The table of the ten best results of the current setup: shown from the menu, and at the end
// of a game that made a new best result, with that row open for the player's name.
class TForm4 : public tk::Form {
public:
    explicit TForm4(BestResultsServices services);

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Edit1Change(tk::Edit& field);

    // All ten name fields read-only, in the button-face colour and out of the tab order.
    void lockNameFields();
    // The row of a new result: writable, in the window colour, with the focus.
    void openNameField(int rank);
    // The names as the fields hold them, cut to the longest a table keeps.
    void takeNames(HighScoreTable& table) const;
    tk::Edit& nameField(int rank) { return Edits[rank - 1]; }

    tk::Label Label1{this, "Label1"};
    tk::Label Label3{this, "Label3"};
    std::array<tk::Label, 10> RankLabels;
    std::array<tk::Edit, 10> Edits;
    std::array<tk::Label, 10> ScoreLabels;
    tk::Button Button1{this, "Button1"};
    tk::Button Button2{this, "Button2"};

private:
    BestResultsServices services_;
    bool filling_ = false;  // the dialog fills its fields itself: that is not the player's edit
};

}  // namespace results
