// The main window's sound effects and music: opening the devices, the Sound and Music menu
// items, and the music that repeats while it is on.
#include "app/main_window.h"

namespace app {

void TForm1::openSoundDevices() {
    createSoundDevices();
    loadSounds();
    openMusic();
}

void TForm1::createSoundDevices() {
    if (services_.devices.createMixer) Mixer = services_.devices.createMixer();
    if (!Mixer) {
        Sound1.setChecked(false);
        Sound1.setEnabled(false);
    }
}

void TForm1::loadSounds() {
    if (!Mixer) return;
    bool ok = Mixer->setActivated(Sound1.checked());
    for (int kind = 0; ok && kind < sound::SoundKindCount; ++kind) {
        SoundHandles[kind] = Mixer->openWave((services_.programFolder / sound::soundFileNames()[kind]).string());
        ok = SoundHandles[kind] != 0;
    }
    if (!ok) {
        Sound1.setChecked(false);
        Sound1.setEnabled(false);
    }
}

bool TForm1::openMusic() {
    if (!MediaMIDI && services_.devices.createMidiPlayer) MediaMIDI = services_.devices.createMidiPlayer();
    if (MediaMIDI && MediaMIDI->open(MediaMIDIFileName)) {
        MediaMIDI->onNotify = [this](sound::MidiNotification what) { MediaMIDINotify(what); };
        return true;
    }
    // A file that does not open leaves no music.
    MediaMIDI.reset();
    Music1.setChecked(false);
    Music1.setEnabled(false);
    return false;
}

void TForm1::releaseSoundDevices() {
    if (Mixer)
        for (sound::WaveMixer::Handle& handle : SoundHandles)
            if (handle != 0) {
                Mixer->freeWave(handle);
                handle = 0;
            }
    if (MediaMIDI) {
        MediaMIDI->onNotify = nullptr;
        MediaMIDI->close();
    }
    MediaMIDI.reset();
    Mixer.reset();
}

void TForm1::PlaySound(sound::SoundKind kind) {
    if (Sound1.checked() && Mixer && SoundHandles[kind] != 0) Mixer->play(kind, SoundHandles[kind]);
}

void TForm1::Sound1Click() {
    Sound1.setChecked(!Sound1.checked());
    if (!Mixer) return;
    if (!Mixer->setActivated(Sound1.checked())) {
        loop_.messageBox({"Sound initialization error!", "Error", tk::MessageIcon::Error, tk::MessageButtons::Ok});
        Sound1.setChecked(false);
        Sound1.setEnabled(false);
    }
}

void TForm1::Music1Click() {
    Music1.setChecked(!Music1.checked());
    if (!MediaMIDI) return;
    if (Music1.checked()) MediaMIDI->play();
    else MediaMIDI->stop();
}

void TForm1::MediaMIDINotify(sound::MidiNotification what) {
    // The player repeats the piece itself, so a play ends only when it was stopped or could not
    // go on. A stop the game asked for is no reason to play again: by the time its report
    // arrives the game may well have cleared Paused (F2 pauses, then prepares a new game).
    if (what == sound::MidiNotification::Stopped) return;
    if (MediaMIDI && MediaMIDI->stopped() && Music1.checked() && !game_.Paused) MediaMIDI->play();
}

}  // namespace app
