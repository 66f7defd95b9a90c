/*
 * Picks the audio device for a run and swaps a new one into a runtime that already exists. The
 * choice never yields null, since each path without a real device ends in the null device.
 */
#include "app/common/AudioSetup.h"

#include "engine/Runtime.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/log/Log.h"
#include "services/SoundHandler.h"

namespace app {

std::unique_ptr<engine::AudioDevice> ChooseAudioDevice(const SimOptions& options,
                                                       const AudioOpener& open) {
  // A screenshot draws fixed frames as fast as it can: its sounds would be a garble.
  if (options.sim || options.mute || !options.screenshot.empty() || !open)
    return std::make_unique<engine::NullAudioDevice>();
  std::string error;
  std::unique_ptr<engine::AudioDevice> device = open(error);
  if (device) return device;
  // An opener that fails without giving a reason still gets a readable log line.
  engine::Log::Info("[Audio]: " + (error.empty() ? std::string("no audio device") : error) +
                    "; the game plays without sound");
  return std::make_unique<engine::NullAudioDevice>();
}

void InstallAudioDevice(engine::Runtime& runtime, std::unique_ptr<engine::AudioDevice> device) {
  if (!device) return;
  runtime.GetServices().audio = std::move(device);
  // The handler is told only once the new device is in the services; a run without a handler just
  // gets the device.
  if (SoundHandler* sound = SoundHandler::Instance) sound->OnDeviceChanged();
}

}  // namespace app
