// The Preferences dialog and the main window's handler that runs it and applies its values.
#include "app/preferences_dialog.h"

#include "app/app_settings.h"
#include "app/main_window.h"

namespace app {

namespace {

void label(tk::Label& l, const char* caption, int left, int top, int width) {
    l.setCaption(caption);
    l.setBounds(left, top, width, 13);
}

}  // namespace

TForm5::TForm5(tk::EventLoop& loop) : tk::Form("Form5"), loop_(loop) {
    setCaption("Preferences");
    borderStyle = tk::BorderStyle::Dialog;
    setBounds(200, 107, 355, 205);
    setHelpContext(45);

    GroupBox1.setCaption("Music");
    GroupBox1.setBounds(4, 4, 345, 61);
    label(Label3, "Brixel can play any MIDI file during game", 8, 16, 320);
    label(Label1, "Music &MIDI file", 8, 36, 78);
    Label1.focusControl = &EditMIDI;
    EditMIDI.setBounds(88, 32, 225, 21);
    EditMIDI.setReadOnly(true);
    EditMIDI.setColor(tk::clBtnFace);
    BrowseMIDI.setCaption("...");
    BrowseMIDI.setBounds(312, 32, 21, 21);
    BrowseMIDI.onClick = [this] { BrowseMIDIClick(); };

    GroupBox2.setCaption("Speed options (Change this options if game runs slowly or too fast) ");
    GroupBox2.setBounds(4, 68, 345, 101);
    label(Label5, "Drop speed", 8, 16, 120);
    TrackBar1.setBounds(136, 16, 189, 25);
    TrackBar1.setRange(MinDropSpeed, MaxDropSpeed);
    TrackBar1.frequency = 1;
    TrackBar1.thumbLength = 15;
    TrackBar1.setPosition(AppSettings{}.DropSpeed);
    label(Label7, "Fastest", 124, 40, 40);
    label(Label8, "Slowest", 300, 40, 40);
    CheckBox1.setCaption("Don't use \"smart\" image resize for insect (can increase speed)");
    CheckBox1.setBounds(8, 56, 325, 17);
    CheckBox2.setCaption("Don't check oxygene when blocks appear/disapper");
    CheckBox2.setBounds(8, 76, 329, 17);

    Button9.setCaption("OK");
    Button9.setBounds(192, 176, 75, 25);
    Button9.isDefault = true;
    Button9.modalResult = tk::ModalResult::Ok;
    Button10.setCaption("Cancel");
    Button10.setBounds(272, 176, 75, 25);
    Button10.isCancel = true;
    Button10.modalResult = tk::ModalResult::Cancel;
}

void TForm5::BrowseMIDIClick() {
    const std::optional<std::string> file = loop_.openFileDialog(
        {"Set music MIDI file", EditMIDI.text(), "MIDI files", {"*.mid", "*.midi", "*.rmi"}});
    if (file) EditMIDI.setText(*file);
}

void TForm1::Preferences1Click() {
    if (!PreferencesDialog) return;
    TForm5& dialog = *PreferencesDialog;
    dialog.EditMIDI.setText(MediaMIDIFileName);
    dialog.TrackBar1.setPosition(DropDelay);
    dialog.CheckBox1.setChecked(!Resample);
    dialog.CheckBox2.setChecked(!game_.DAOxyg);
    if (loop_.showModal(dialog) != tk::ModalResult::Ok) return;

    // The piece is read before the store is locked: however long the file takes, the other
    // instances' writes never wait for it.
    const bool musicOpened = reopenMusic(dialog.EditMIDI.text());
    // Everything the player confirmed is written in one go; the values take effect at once.
    SettingsStore::Batch batch(*Store);
    DropDelay = std::int16_t(dialog.TrackBar1.position());
    Store->WriteInteger("", "DropSpeed", DropDelay);
    Resample = !dialog.CheckBox1.checked();
    Store->WriteBool("", "Resample", Resample);
    game_.DAOxyg = !dialog.CheckBox2.checked();
    Store->WriteBool("", "DAOxyg", game_.DAOxyg);
    // A file that does not open keeps the stored file for the next start.
    if (musicOpened) Store->WriteString("", "MIDI", MediaMIDIFileName);
}

bool TForm1::reopenMusic(const std::string& file) {
    // The player is closed and opened again also when the file stayed the same, which stops
    // music that was playing; Space starts it again.
    if (MediaMIDI) {
        MediaMIDI->onNotify = nullptr;
        MediaMIDI->close();
    }
    MediaMIDIFileName = file;
    if (!openMusic()) return false;
    Music1.setEnabled(true);
    return true;
}

}  // namespace app
