#include "services/GameSounds.h"

#include <cmath>
#include <cstdint>

namespace GameSounds {
namespace {

using engine::Envelope;
using engine::SynthVoice;
using engine::Waveform;

SynthVoice Note(Waveform wave, float start, float held, float fromHz, float toHz, float gain,
                Envelope envelope, uint32_t seed = 1) {
  SynthVoice v;
  v.wave = wave;
  v.start = start;
  v.held = held;
  v.startHz = fromHz;
  v.endHz = toHz;
  v.gain = gain;
  v.envelope = envelope;
  v.seed = seed;
  return v;
}

// Equal-tempered pitch of a MIDI note number (69 is A4, 440 Hz).
float Hz(int midi) {
  return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

constexpr Envelope kPluck{0.002f, 0.06f, 0.4f, 0.08f};
constexpr Envelope kTick{0.001f, 0.02f, 0.3f, 0.04f};
constexpr Envelope kThud{0.002f, 0.03f, 0.5f, 0.06f};
constexpr Envelope kSwell{0.02f, 0.1f, 0.8f, 0.25f};
constexpr Envelope kBoom{0.003f, 0.15f, 0.6f, 0.5f};

}  // namespace

std::string BufferName(GameSound sound) {
  return std::string("Sound/") + GameSoundName(sound);
}

std::vector<SynthVoice> Voices(GameSound sound) {
  switch (sound) {
    case GameSound::Step:
      // A soft pad of a foot on grass: a little low noise and a short dull knock.
      return {Note(Waveform::Noise, 0.f, 0.02f, 900.f, 300.f, 0.5f, kThud, 11),
              Note(Waveform::Sine, 0.f, 0.03f, 120.f, 70.f, 0.5f, kThud)};
    case GameSound::Pickup:
      // Two bright rising blips.
      return {Note(Waveform::Triangle, 0.f, 0.04f, Hz(81), Hz(81), 0.5f, kPluck),
              Note(Waveform::Triangle, 0.05f, 0.06f, Hz(88), Hz(88), 0.5f, kPluck),
              Note(Waveform::Sine, 0.05f, 0.06f, Hz(100), Hz(100), 0.15f, kPluck)};
    case GameSound::Payment:
      // A coin dropped into a till: a high metallic tick.
      return {Note(Waveform::Triangle, 0.f, 0.02f, 1500.f, 1750.f, 0.45f, kTick),
              Note(Waveform::Square, 0.f, 0.01f, 3100.f, 3100.f, 0.08f, kTick),
              Note(Waveform::Sine, 0.015f, 0.03f, 2350.f, 2350.f, 0.2f, kTick)};
    case GameSound::Purchase: {
      // A quick major arpeggio up to a held top note, with a sparkle of hiss.
      std::vector<SynthVoice> v;
      const int notes[] = {72, 76, 79, 84};
      for (int i = 0; i < 4; ++i) {
        const float at = 0.07f * static_cast<float>(i);
        const float held = i == 3 ? 0.25f : 0.06f;
        v.push_back(Note(Waveform::Triangle, at, held, Hz(notes[i]), Hz(notes[i]), 0.45f, kPluck));
        v.push_back(
            Note(Waveform::Square, at, held, Hz(notes[i] + 12), Hz(notes[i] + 12), 0.06f, kPluck));
      }
      v.push_back(Note(Waveform::Noise, 0.21f, 0.15f, 7000.f, 5000.f, 0.12f, kSwell, 23));
      return v;
    }
    case GameSound::Upgrade:
      // A rising sweep that lands on a bright chord.
      return {Note(Waveform::Square, 0.f, 0.25f, 260.f, 1040.f, 0.18f, kSwell),
              Note(Waveform::Triangle, 0.f, 0.25f, 130.f, 520.f, 0.3f, kSwell),
              Note(Waveform::Triangle, 0.26f, 0.2f, Hz(76), Hz(76), 0.35f, kPluck),
              Note(Waveform::Triangle, 0.26f, 0.2f, Hz(79), Hz(79), 0.3f, kPluck),
              Note(Waveform::Triangle, 0.26f, 0.2f, Hz(84), Hz(84), 0.3f, kPluck)};
    case GameSound::Hit:
      // A slap: a burst of bright noise over a short falling buzz.
      return {Note(Waveform::Noise, 0.f, 0.03f, 2600.f, 800.f, 0.6f, kThud, 37),
              Note(Waveform::Saw, 0.f, 0.04f, 240.f, 110.f, 0.3f, kThud)};
    case GameSound::Death:
      // A long falling groan with a dusty tail.
      return {Note(Waveform::Saw, 0.f, 0.35f, 420.f, 70.f, 0.35f, kSwell),
              Note(Waveform::Square, 0.f, 0.35f, 210.f, 35.f, 0.12f, kSwell),
              Note(Waveform::Noise, 0.1f, 0.25f, 1200.f, 200.f, 0.25f, kSwell, 41)};
    case GameSound::Explosion:
      // A wide burst of noise falling to a rumble, over a deep drop.
      return {Note(Waveform::Noise, 0.f, 0.4f, 1400.f, 60.f, 0.9f, kBoom, 53),
              Note(Waveform::Sine, 0.f, 0.3f, 90.f, 30.f, 0.7f, kBoom)};
    case GameSound::Win: {
      // A short fanfare: three rising notes and a held chord.
      std::vector<SynthVoice> v;
      const int line[] = {72, 76, 79};
      for (int i = 0; i < 3; ++i) {
        const float at = 0.13f * static_cast<float>(i);
        v.push_back(Note(Waveform::Square, at, 0.1f, Hz(line[i]), Hz(line[i]), 0.16f, kPluck));
        v.push_back(Note(Waveform::Triangle, at, 0.1f, Hz(line[i]), Hz(line[i]), 0.35f, kPluck));
      }
      for (int n : {72, 76, 79, 84}) {
        v.push_back(Note(Waveform::Triangle, 0.39f, 0.5f, Hz(n), Hz(n), 0.25f, kSwell));
      }
      v.push_back(Note(Waveform::Square, 0.39f, 0.5f, Hz(60), Hz(60), 0.1f, kSwell));
      return v;
    }
    case GameSound::Lose: {
      // Four slow notes falling by half steps, the last one sagging.
      std::vector<SynthVoice> v;
      const int line[] = {67, 66, 65, 64};
      for (int i = 0; i < 4; ++i) {
        const float at = 0.28f * static_cast<float>(i);
        const float held = i == 3 ? 0.55f : 0.2f;
        const float to = i == 3 ? Hz(line[i]) * 0.94f : Hz(line[i]);
        v.push_back(Note(Waveform::Triangle, at, held, Hz(line[i]), to, 0.4f, kSwell));
        v.push_back(Note(Waveform::Sine, at, held, Hz(line[i] - 12), to * 0.5f, 0.25f, kSwell));
      }
      return v;
    }
  }
  return {};
}

engine::SoundBuffer Make(GameSound sound) {
  const std::vector<SynthVoice> voices = Voices(sound);
  return engine::Synthesize(voices);
}

float Gain(GameSound sound) {
  switch (sound) {
    case GameSound::Step:
      return 0.35f;
    case GameSound::Hit:
      return 0.5f;
    case GameSound::Payment:
      return 0.5f;
    case GameSound::Pickup:
      return 0.6f;
    default:
      return 0.8f;
  }
}

// --- Music -----------------------------------------------------------------------------------

namespace {

// What makes one environment's loop its own: its pace, key, scale, chords and instruments.
struct MusicStyle {
  const char* name;
  float beatsPerMinute;
  int root;       // MIDI note of the key's tonic, in the melody's octave
  int scale[7];   // semitones of the scale's seven degrees above the tonic
  int chords[4];  // the degree each of the four bars is built on
  Waveform lead;
  Waveform bass;
  float leadGain;
  float restChance;  // how often an eighth of the melody is left silent, 0..1
  bool drums;        // a kick on the beat and a hat between
  uint32_t seed;     // the melody's own sequence
};

constexpr MusicStyle kStyles[kMusicCount] = {
    // Forest: bright and bouncy, major.
    {"Forest",
     112.f,
     72,
     {0, 2, 4, 5, 7, 9, 11},
     {0, 5, 3, 4},
     Waveform::Triangle,
     Waveform::Sine,
     0.30f,
     0.25f,
     true,
     101},
    // Swamp: slow and murky, dorian.
    {"Swamp",
     92.f,
     67,
     {0, 2, 3, 5, 7, 9, 10},
     {0, 3, 0, 4},
     Waveform::Square,
     Waveform::Saw,
     0.12f,
     0.4f,
     true,
     202},
    // Cemetery: sparse and eerie, harmonic minor.
    {"Cemetery",
     84.f,
     69,
     {0, 2, 3, 5, 7, 8, 11},
     {0, 5, 3, 4},
     Waveform::Sine,
     Waveform::Triangle,
     0.30f,
     0.5f,
     false,
     303},
    // Snow: glassy and calm, major, high.
    {"Snow",
     100.f,
     79,
     {0, 2, 4, 5, 7, 9, 11},
     {0, 3, 5, 4},
     Waveform::Sine,
     Waveform::Triangle,
     0.28f,
     0.45f,
     false,
     404},
    // Desert: a phrygian-dominant lilt.
    {"Desert",
     104.f,
     69,
     {0, 1, 4, 5, 7, 8, 10},
     {0, 1, 0, 6},
     Waveform::Saw,
     Waveform::Triangle,
     0.12f,
     0.3f,
     true,
     505},
    // Volcano: fast and driving, minor.
    {"Volcano",
     128.f,
     64,
     {0, 2, 3, 5, 7, 8, 10},
     {0, 5, 6, 4},
     Waveform::Square,
     Waveform::Saw,
     0.12f,
     0.2f,
     true,
     606},
};

constexpr int kBars = 4;
constexpr int kBeatsPerBar = 4;

const MusicStyle& StyleOf(int environment) {
  return kStyles[environment >= 0 && environment < kMusicCount ? environment : 0];
}

// A small fixed sequence of its own, so a melody never depends on the game's random source.
struct Sequence {
  uint32_t state;
  uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  float Unit() { return static_cast<float>(Next() & 0xFFFF) / 65536.f; }
};

int Pitch(const MusicStyle& s, int degree, int octave) {
  const int wrapped = ((degree % 7) + 7) % 7;
  const int octaves = (degree - wrapped) / 7 + octave;
  return s.root + s.scale[wrapped] + 12 * octaves;
}

}  // namespace

std::string MusicName(int environment) {
  return std::string("Music/") + StyleOf(environment).name;
}

size_t MusicSamples(int environment) {
  const double seconds = 60.0 / StyleOf(environment).beatsPerMinute * kBars * kBeatsPerBar;
  return static_cast<size_t>(std::lround(seconds * engine::SoundBuffer::kDefaultRate));
}

float MusicSeconds(int environment) {
  return static_cast<float>(static_cast<double>(MusicSamples(environment)) /
                            engine::SoundBuffer::kDefaultRate);
}

std::vector<SynthVoice> MusicVoices(int environment) {
  const MusicStyle& s = StyleOf(environment);
  const float beat = 60.f / s.beatsPerMinute;
  const float eighth = beat / 2.f;
  const float length = MusicSeconds(environment);
  Sequence random{s.seed};
  std::vector<SynthVoice> v;
  v.reserve(256);
  constexpr Envelope kLead{0.01f, 0.08f, 0.6f, 0.12f};
  constexpr Envelope kBass{0.01f, 0.1f, 0.7f, 0.08f};
  constexpr Envelope kPad{0.3f, 0.2f, 0.8f, 0.4f};
  constexpr Envelope kKick{0.001f, 0.08f, 0.0f, 0.02f};
  constexpr Envelope kHat{0.001f, 0.02f, 0.0f, 0.01f};

  int previous = 0;  // the melody's last degree, so it moves mostly by steps
  for (int bar = 0; bar < kBars; ++bar) {
    const int chord = s.chords[bar];
    const float barStart = static_cast<float>(bar * kBeatsPerBar) * beat;
    // A soft chord under the bar: root, third and fifth, an octave down, fading into the
    // next bar's (the last bar's into the first).
    for (int third = 0; third < 3; ++third) {
      const float hz = Hz(Pitch(s, chord + 2 * third, -1));
      v.push_back(Note(Waveform::Triangle, barStart, kBeatsPerBar * beat, hz, hz, 0.06f, kPad));
    }
    // The bass: the chord's root on each beat, its fifth on the third.
    for (int b = 0; b < kBeatsPerBar; ++b) {
      const int degree = b == 2 ? chord + 4 : chord;
      const float hz = Hz(Pitch(s, degree, -2));
      v.push_back(Note(s.bass, barStart + b * beat, beat * 0.6f, hz, hz, 0.22f, kBass));
      if (s.drums) {
        v.push_back(Note(Waveform::Sine, barStart + b * beat, 0.06f, 150.f, 45.f, 0.5f, kKick));
        v.push_back(Note(Waveform::Noise, barStart + b * beat + eighth, 0.02f, 8000.f, 8000.f,
                         0.08f, kHat, s.seed + static_cast<uint32_t>(bar * 8 + b)));
      }
    }
    // The melody: eighths, mostly chord tones, moving by small steps, some left silent; the
    // bar's last eighth rests so each phrase breathes.
    for (int e = 0; e < kBeatsPerBar * 2; ++e) {
      const bool last = e == kBeatsPerBar * 2 - 1;
      if (last || (e > 0 && random.Unit() < s.restChance)) continue;
      int degree;
      if (e == 0 || random.Unit() < 0.5f) {
        const int tones[3] = {chord, chord + 2, chord + 4};
        degree = tones[random.Next() % 3];
        while (degree - previous > 4) degree -= 7;
        while (previous - degree > 4) degree += 7;
      } else {
        const int step = static_cast<int>(random.Next() % 5) - 2;
        degree = previous + step;
      }
      if (degree > 9) degree -= 7;
      if (degree < -3) degree += 7;
      previous = degree;
      const float hz = Hz(Pitch(s, degree, 0));
      const float held = random.Unit() < 0.3f ? eighth * 1.6f : eighth * 0.7f;
      v.push_back(Note(s.lead, barStart + e * eighth, held, hz, hz, s.leadGain, kLead));
    }
  }
  // Whatever rings past the end comes again at the start, where the loop picks it up.
  const size_t count = v.size();
  for (size_t i = 0; i < count; ++i) {
    if (v[i].End() > length) {
      SynthVoice wrapped = v[i];
      wrapped.start -= length;
      v.push_back(wrapped);
    }
  }
  return v;
}

}  // namespace GameSounds
