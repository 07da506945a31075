#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/synth.h"
#include "engine/system/files.h"

namespace engine {
namespace {

constexpr int channels = 16;
constexpr int musicChannel = 0;  // reserved: effects never take it
constexpr size_t maxSourceBytes = 1u << 20;

int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

// A 16-bit mono WAV in memory, which SDL_mixer converts to the device's format.
std::vector<uint8_t> wav(const std::vector<float>& samples) {
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(synth::sampleRate);
  u32(synth::sampleRate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(dataBytes);
  for (float s : samples) u16(uint16_t(int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f))));
  return out;
}

}  // namespace

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

std::unique_ptr<Audio> Audio::open() {
  std::unique_ptr<Audio> audio(new Audio);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return audio;
  if (Mix_OpenAudio(synth::sampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return audio;
  }
  Mix_AllocateChannels(channels);
  Mix_ReserveChannels(musicChannel + 1);
  audio->device_ = true;
  return audio;
}

Audio::~Audio() {
  if (!device_) return;
  Mix_HaltChannel(-1);
  music_.reset();
  sounding_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipPtr Audio::load(const std::string& path, std::string& error) {
  auto text = files::readText(path, maxSourceBytes);
  if (!text) {
    error = path + ": cannot be read";
    return nullptr;
  }
  std::vector<float> samples;
  if (path.ends_with(".sfx")) {
    synth::Effect effect;
    if (!synth::parseEffect(*text, path, effect, error)) return nullptr;
    samples = synth::render(effect);
  } else if (path.ends_with(".score")) {
    synth::Score score;
    if (!synth::parseScore(*text, path, score, error)) return nullptr;
    samples = synth::render(score);
  } else {
    error = path + ": not an .sfx effect or a .score tune";
    return nullptr;
  }
  std::string name = path.substr(path.find_last_of('/') + 1);
  return clip(name.substr(0, name.find('.')), samples);
}

AudioClipPtr Audio::clip(std::string name, const std::vector<float>& samples) {
  Mix_Chunk* chunk = nullptr;
  if (device_) {
    std::vector<uint8_t> bytes = wav(samples);
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  }
  float seconds = float(samples.size()) / synth::sampleRate;
  return AudioClipPtr(new AudioClip(std::move(name), seconds, chunk));
}

bool Audio::play(const AudioClipPtr& clip, float volume) {
  if (!clip) return false;
  if (!device_ || !clip->chunk_) return true;
  int channel = Mix_PlayChannel(-1, clip->chunk_, 0);
  if (channel < 0) return false;
  Mix_Volume(channel, mixVolume(volume * effectVolume_));
  if (sounding_.size() < size_t(channels)) sounding_.resize(channels);
  sounding_[channel] = clip;
  return true;
}

void Audio::stopEffects() {
  if (!device_) return;
  for (int c = musicChannel + 1; c < channels; ++c) Mix_HaltChannel(c);
}

void Audio::playMusic(const AudioClipPtr& clip, bool loop) {
  music_ = clip;
  paused_ = false;
  musicStopped_ = !clip;
  if (!device_) return;
  Mix_HaltChannel(musicChannel);
  if (!clip || !clip->chunk_) return;
  applyMusicVolume();
  Mix_PlayChannel(musicChannel, clip->chunk_, loop ? -1 : 0);
}

void Audio::pauseMusic() {
  if (musicStopped_) return;
  paused_ = true;
  if (device_) Mix_Pause(musicChannel);
}

void Audio::resumeMusic() {
  if (!paused_) return;
  paused_ = false;
  if (device_) Mix_Resume(musicChannel);
}

void Audio::stopMusic() {
  musicStopped_ = true;
  paused_ = false;
  if (device_) Mix_HaltChannel(musicChannel);
}

void Audio::fadeOutMusic(float seconds) {
  if (musicStopped_) return;
  if (!device_ || seconds <= 0.f || paused_) return stopMusic();
  Mix_FadeOutChannel(musicChannel, int(seconds * 1000.f));
}

bool Audio::musicPlaying() const {
  if (musicStopped_) return false;
  if (!device_ || !music_ || !music_->chunk_) return true;
  return paused_ || Mix_Playing(musicChannel) != 0;
}

void Audio::setEffectVolume(float v) { effectVolume_ = std::clamp(v, 0.f, 1.f); }

void Audio::setMusicVolume(float v) {
  musicVolume_ = std::clamp(v, 0.f, 1.f);
  applyMusicVolume();
}

void Audio::setListenerVolume(float v) {
  listenerVolume_ = std::clamp(v, 0.f, 1.f);
  if (device_) Mix_MasterVolume(mixVolume(listenerVolume_));
}

void Audio::applyMusicVolume() {
  if (device_) Mix_Volume(musicChannel, mixVolume(musicVolume_));
}

}  // namespace engine
