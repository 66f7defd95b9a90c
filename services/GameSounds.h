#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/SoundBuffer.h"
#include "engine/audio/Synth.h"
#include "services/GameSound.h"

/// The recipes of the game's sounds and music: which notes, shapes and envelopes make each.
/// Everything here is deterministic: the same recipe always makes the same samples.
namespace GameSounds {

/// How many music loops there are: one per environment, in the order of the environments
/// (Forest, Swamp, Cemetery, Snow, Desert, Volcano).
inline constexpr int kMusicCount = 6;

/// The name the device keeps an effect's buffer under ("Sound/Step", ...).
std::string BufferName(GameSound sound);
/// The voices of an effect.
std::vector<engine::SynthVoice> Voices(GameSound sound);
/// An effect's samples, ready for the device.
engine::SoundBuffer Make(GameSound sound);
/// How loud an effect is played, 0..1, so the frequent ones (steps, hits) sit under the rare.
float Gain(GameSound sound);

/// The name the device keeps an environment's music under ("Music/Forest", ...); `environment`
/// is taken as it is, so callers check it against `kMusicCount` first.
std::string MusicName(int environment);
/// The length in samples (at `SoundBuffer::kDefaultRate`) of an environment's loop: a whole
/// number of bars, rounded to a whole sample so that every pass starts on the same note.
size_t MusicSamples(int environment);
/// The same length in seconds.
float MusicSeconds(int environment);
/// The voices of an environment's loop. Notes that would ring past the loop's end also come
/// again at its start, so the loop joins without a click.
std::vector<engine::SynthVoice> MusicVoices(int environment);
/// How loud the music is played, under the effects.
inline constexpr float kMusicGain = 0.35f;

}  // namespace GameSounds
