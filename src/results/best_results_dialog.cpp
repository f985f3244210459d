/*
 * Builds and runs the window that lists the ten best results, working on a table, store and player
 * name that it holds by reference. The constructor lays out the rows with placeholder text, and
 * FormShow then copies the table into them. Text changes go to the shared lastPlayerName unless
 * filling_ marks them as the dialog's own. A confirmed reset empties the shared table, then tells
 * the owner, then fills the rows again.
 */
#include "results/best_results_dialog.h"

namespace results {

namespace {

// Expands to ten constructor calls, numbered from 1 ("LabelN1" to "LabelN10"), whose results are
// built straight in the array member rather than copied there.
template <std::size_t... I>
std::array<tk::Label, 10> labels(tk::Control* parent, const char* prefix, std::index_sequence<I...>) {
    return {tk::Label(parent, prefix + std::to_string(I + 1))...};
}
template <std::size_t... I>
std::array<tk::Edit, 10> edits(tk::Control* parent, std::index_sequence<I...>) {
    return {tk::Edit(parent, "Edit" + std::to_string(I + 1))...};
}

}  // namespace

TForm4::TForm4(BestResultsServices services)
    : tk::Form("Form4"),
      RankLabels(labels(this, "LabelN", std::make_index_sequence<10>())),
      Edits(edits(this, std::make_index_sequence<10>())),
      ScoreLabels(labels(this, "LabelS", std::make_index_sequence<10>())),
      services_(std::move(services)) {
    setUpDialog("Best Results", 268, 336, 30);

    Label1.setFont(tk::Font{"Arial", 20, true, true, tk::clMaroon});
    Label1.setCaption("Best results");
    Label1.setAlignment(tk::Alignment::Center);
    Label1.setBounds(8, 6, 252, 26);
    Label3.setAlignment(tk::Alignment::Center);
    Label3.setBounds(8, 36, 252, 16);
    for (int i = 0; i < 10; ++i) {
        // Rows are 24 apart: the tenth starts at 274 and its field ends at 295, just above the
        // buttons at 302.
        const int top = 58 + 24 * i;
        RankLabels[i].setCaption(std::to_string(i + 1) + ".");
        RankLabels[i].setAlignment(tk::Alignment::Right);
        RankLabels[i].setBounds(8, top + 4, 22, 16);
        tk::Edit& field = Edits[i];
        field.setBounds(36, top, 160, 21);
        field.maxLength = 255;
        field.setReadOnly(true);
        field.setColor(tk::clBtnFace);
        field.setTabStop(false);
        if (i == 0) field.setFontStyle(true);
        // Set before onChange is attached, so the placeholder cannot end up in lastPlayerName.
        field.setText("Anonymous");
        field.onChange = [this, &field] { Edit1Change(field); };
        ScoreLabels[i].setCaption("0");
        ScoreLabels[i].setAlignment(tk::Alignment::Center);
        ScoreLabels[i].setBounds(200, top + 4, 60, 16);
    }
    Button1.setCaption("OK");
    Button1.isDefault = true;
    // Esc closes the window as OK does, as it closes every other dialog.
    Button1.isCancel = true;
    Button1.setBounds(52, 302, 75, 25);
    Button1.onClick = [this] { Button1Click(); };
    Button2.setCaption("&Reset");
    Button2.setBounds(140, 302, 75, 25);
    Button2.onClick = [this] { Button2Click(); };
    onShow = [this] { FormShow(); };
}

void TForm4::FormShow() {
    filling_ = true;
    for (int rank = 1; rank <= 10; ++rank) {
        const HighScoreEntry& entry = services_.table.entries[rank - 1];
        Edits[rank - 1].setText(entry.name);
        ScoreLabels[rank - 1].setCaption(std::to_string(entry.score));
    }
    filling_ = false;
}

// Replaces the names only; the scores in the given table stay as they are.
void TForm4::takeNames(HighScoreTable& table) const {
    for (int rank = 1; rank <= 10; ++rank) table.entries[rank - 1].name = cutName(Edits[rank - 1].text());
}

void TForm4::Button1Click() {
    // The only name the player can edit is a new result's, which the game over stores into the
    // table as stored then; writing this copy of the table back would undo what another
    // instance of the game stored since it was loaded.
    setModalResult(tk::ModalResult::Ok);
}

void TForm4::Button2Click() {
    const tk::ModalResult answer = services_.loop.messageBox(
        {"Are you sure you want to reset scores?", "Confirm", tk::MessageIcon::Question, tk::MessageButtons::OkCancel});
    if (answer != tk::ModalResult::Ok) return;
    // The table is the main window's own, so it is already empty there when tableReset runs, and
    // FormShow then reads the emptied entries.
    ResetHighScores(services_.store, services_.table);
    services_.tableReset();
    FormShow();
}

void TForm4::Edit1Change(tk::Edit& field) {
    if (!filling_) services_.lastPlayerName = field.text();
}

void TForm4::lockNameFields() {
    for (tk::Edit& field : Edits) {
        field.setReadOnly(true);
        field.setColor(tk::clBtnFace);
        field.setTabStop(false);
    }
}

// Expects a rank from 1 to 10. The other rows keep their state, so a row opened earlier stays
// writable until lockNameFields runs.
void TForm4::openNameField(int rank) {
    tk::Edit& field = Edits[rank - 1];
    field.setReadOnly(false);
    field.setColor(tk::clWindow);
    field.setTabStop(true);
    setActiveControl(&field);
}

}  // namespace results
