// The sound synthesiser: effects from a few lines of parameters and tunes from text scores,
// rendered to mono samples. The formats are described in docs/sound.md.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::synth {

constexpr int sampleRate = 44100;

enum class Wave { sine, square, triangle, saw, noise };

// One layer of a sound: an oscillator through an envelope and filters.
struct Voice {
  Wave wave = Wave::square;
  float duty = 0.5f;                      // square only: the high part of a cycle
  float pitch = 440.f, pitchEnd = 440.f;  // Hz; the pitch glides from one to the other
  float sweep = 0.f;                      // seconds the glide takes; 0: the whole layer
  float attack = 0.005f, decay = 0.1f, sustain = 0.f, hold = 0.f, release = 0.05f;  // seconds, level
  float vibratoRate = 0.f, vibratoDepth = 0.f;                                      // Hz, semitones
  float noise = 0.f;                      // 0..1 of white noise mixed into the wave
  float lowpass = 0.f, lowpassEnd = 0.f;  // Hz, gliding over the layer; 0: open
  float highpass = 0.f;                   // Hz; 0: none
  float gain = 1.f;                       // the layer's share of the mix
  float delay = 0.f;                      // seconds of silence before the layer starts
  float seconds() const { return delay + attack + decay + hold + release; }
};

// A sound effect: layers mixed, then scaled so its loudest sample reaches volume.
struct Effect {
  std::vector<Voice> layers;
  float volume = 0.7f;
  float seconds() const;
};

// A tune: tracks of notes, each played on a voice, and drum hits on a kit of short sounds.
struct Score {
  struct Note {
    float beat = 0.f, beats = 1.f;  // where it starts and how long it is held
    float pitch = 0.f;              // Hz
    int voice = -1;                 // into voices, or -1 for a drum
    int drum = -1;                  // into drums
  };
  float tempo = 120.f;  // beats a minute
  float volume = 0.6f;  // peak of the mix
  std::vector<std::pair<std::string, Voice>> voices;
  std::vector<std::pair<char, Effect>> drums;
  std::vector<Note> notes;
  float beats = 0.f;  // the length of the tune; every track has it
  float seconds() const { return beats * 60.f / tempo; }
};

// Parse errors name the line: "coin.sfx:4: unknown setting \"wav\"". Nothing is returned
// on an error, so faulty content fails the build rather than sounding wrong.
bool parseEffect(std::string_view text, std::string_view file, Effect& effect, std::string& error);
bool parseScore(std::string_view text, std::string_view file, Score& score, std::string& error);
// "c4", "f#5", "bb3" as Hz; 0 when it is no note.
float noteFrequency(std::string_view note);

std::vector<float> render(const Effect& effect);
// A tune's notes that ring past its end come round to its start, so it loops without a seam.
std::vector<float> render(const Score& score);

// The samples as a 16-bit mono WAV file at the synthesiser's rate, clamped to -1..1.
std::vector<uint8_t> wav(const std::vector<float>& samples);

struct Level {
  float peak = 0.f, rms = 0.f;
};
Level measure(const std::vector<float>& samples);

}  // namespace engine::synth
