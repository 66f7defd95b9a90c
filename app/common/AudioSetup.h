#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/common/SimOptions.h"
#include "engine/audio/AudioDevice.h"

namespace engine {
class Runtime;
}

namespace app {

/// Opens the platform's audio device, or returns null with `error` saying why.
using AudioOpener = std::function<std::unique_ptr<engine::AudioDevice>(std::string& error)>;

/// The device a run plays its sounds through. A headless run, a screenshot run and `--mute`
/// get the null device without `open` being called, so they never touch an audio device;
/// otherwise `open`'s device, or, when it fails, the null device and one log line saying the
/// game plays silent and why.
std::unique_ptr<engine::AudioDevice> ChooseAudioDevice(const SimOptions& options,
                                                       const AudioOpener& open);

/// Puts `device` in place of the run's audio device and tells the game's sound handler, which
/// mutes it as its switch says and starts the music playing on it. Nothing for a null pointer.
/// The window does this after its first frame, so opening a sound card never delays it.
void InstallAudioDevice(engine::Runtime& runtime, std::unique_ptr<engine::AudioDevice> device);

}  // namespace app
