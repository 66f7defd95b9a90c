#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBuffer.h"
#include "engine/audio/Synth.h"
#include "engine/scene/Component.h"
#include "services/GameSound.h"

/// The game's one way to its sounds: plays the effects by kind and the environment's music
/// loop on the run's audio device, unless the player switched sound off ("Sound" in the store).
/// Its object survives scene loads. Reached through `Instance`.
///
/// The sounds are made by our own synthesis, and only for a device that is heard: a headless run
/// makes none. A music loop is several seconds of samples, so it is made a slice per frame
/// (`kMusicSliceSeconds`) rather than all in the frame that asks for it, and starts once it is
/// whole. Once no loop is being made, the effects not yet made are made one per frame, so the
/// first pickup or blow does not pay for its own; one asked for sooner is made when asked.
class SoundHandler : public engine::Component {
 public:
  /// The single handler; set in `OnCreated`, cleared when it is destroyed.
  static SoundHandler* Instance;

  /// Seconds of real time within which the same effect is not started again: a fight's many
  /// blows in one frame, or a stack of pickups taken at once, play as one.
  static constexpr double kRepeatGap = 0.06;
  /// Seconds of music made per frame while a loop is being made.
  static constexpr float kMusicSliceSeconds = 0.25f;

  /// True while sound is on.
  bool UseSound() const { return _useSound; }
  /// Plays an effect once, if sound is on and the same effect did not start within
  /// `kRepeatGap`.
  void Play(GameSound sound);
  /// `Play` on the single handler; nothing without one. What gameplay code calls.
  static void Cue(GameSound sound) {
    if (Instance) Instance->Play(sound);
  }
  /// Starts the music of an environment (0 Forest .. 5 Volcano; anything else plays the
  /// Forest's), in place of the one playing; the environment playing already plays on.
  void PlayMusic(int environment);
  /// The environment whose music plays or is being made, or -1 before any.
  int MusicEnvironment() const { return _musicEnvironment; }
  /// True while a music loop is being made and not yet playing.
  bool MusicPending() const { return _musicPending; }
  /// Turns sound off if it is on and on if it is off; stores and saves the choice.
  void SwitchSound();
  /// The run's audio device was replaced (the window opens its own after the first frame):
  /// the new one gets the switch's mute and the music of the environment being played.
  void OnDeviceChanged();

  /// Becomes `Instance` and keeps its object across scene loads (a second handler destroys its
  /// own object instead), then reads the saved switch and mutes the device to match.
  void OnCreated() override;
  /// Makes the next slice of a music loop being made, and starts it once whole; otherwise makes
  /// the next effect not yet made.
  void OnFrame() override;
  /// Pauses the device while the application is in the background.
  void OnAppPause(bool paused) override;
  /// Stops the music and clears `Instance` if it is this handler.
  void OnDestroyed() override;

 private:
  engine::AudioDevice& Device() const;
  void MakeEffect(engine::AudioDevice& device, GameSound sound);

  bool _useSound = true;
  std::array<double, kGameSoundCount> _lastStarted{};
  std::array<bool, kGameSoundCount> _startedOnce{};
  int _musicEnvironment = -1;
  bool _musicPending = false;
  std::vector<engine::SynthVoice> _musicVoices;
  engine::SoundBuffer _musicBuffer;
  size_t _musicMade = 0;
  int _effectsMade = 0;  // effects made ahead of their first play, in order
};
