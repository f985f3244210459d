/*
 * Bundles functions that all capture the same shared device, so the mixer, the MIDI player, the
 * preparation and the final shutdown go through one worker, and the device lives as long as one of
 * them still holds it.
 */
#include "qt/sdl_sound.h"

#include <QCoreApplication>
#include <memory>

#include "qt/sdl_audio_device.h"
#include "qt/sdl_midi_player.h"
#include "qt/sdl_wave_mixer.h"

namespace qtfront {

sound::SoundDevices makeSoundDevices(const SoundOptions& options) {
    auto device = std::make_shared<SdlAudioDevice>(options.idleClose);
    sound::SoundDevices devices;
    devices.createMixer = [device]() -> std::unique_ptr<sound::WaveMixer> {
        bool opens = false;
        device->postAndWait([&] { opens = device->open(); });
        if (!opens) return nullptr;
        return std::make_unique<SdlWaveMixer>(device);
    };
    devices.createMidiPlayer = [device]() -> std::unique_ptr<sound::MidiPlayer> {
        return std::make_unique<SdlMidiPlayer>(device);
    };
    devices.prepare = [device](std::function<void()> ready) {
        // The worker only passes `ready` on: the queued call runs it later from the event loop of
        // the thread qApp lives in.
        device->post([ready = std::move(ready)] { QMetaObject::invokeMethod(qApp, ready, Qt::QueuedConnection); });
    };
    devices.endBy = [device](std::chrono::steady_clock::time_point deadline, std::function<void()> stuck) {
        device->endBy(deadline, std::move(stuck));
    };
    return devices;
}

}  // namespace qtfront
