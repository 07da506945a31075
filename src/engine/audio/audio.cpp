/*
 * Plays one-shot effects and a single music track through SDL_mixer. An .sfx file becomes a
 * playable chunk inside load, while a .score is rendered on another thread and its clip is
 * remembered weakly in rendering_. update, called regularly, or finishLoading collects finished
 * samples through takeIn, which also starts the music if it was waiting for that clip. The flags
 * for paused, stopped and waiting music are kept even without a device, so queries still answer
 * while the mixer calls are skipped.
 */
#include "engine/audio/audio.h"

#include <chrono>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/synth.h"
#include "engine/system/files.h"

namespace engine {
namespace {

constexpr int channels = 16;
constexpr int musicChannel = 0;  // reserved: effects never take it
constexpr int effectGroup = 1;   // the channels after the music's
constexpr size_t maxSourceBytes = 1u << 20;

// Clamps first, so the result stays within 0 to MIX_MAX_VOLUME (128); 0.5 gives 64.
int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

// A looping tune begins with what its end rings over into its start, so started from silence
// its first sample is a step; the first start rises over a few milliseconds instead. The loop
// itself plays untouched.
constexpr int fadeInFrames = synth::sampleRate / 200;  // 5 ms

// Runs on the mixer's thread over the music's 16-bit samples, before its volume.
void fadeIn(int, void* stream, int bytes, void* state) {
  auto& fade = *static_cast<Audio::FadeIn*>(state);
  auto* samples = static_cast<int16_t*>(stream);
  // A frame is one 16-bit sample per output channel: in stereo that is 4 bytes, so 4096 bytes hold
  // 1024 frames.
  const int frames = bytes / int(fade.channels * sizeof(int16_t));
  // The count carries on from one buffer to the next and stops at fadeInFrames, after which the
  // callback leaves the samples untouched.
  for (int i = 0; i < frames && fade.frame < fadeInFrames; ++i, ++fade.frame)
    for (int c = 0; c < fade.channels; ++c) {
      int16_t& sample = samples[fade.channels * i + c];
      sample = int16_t(sample * fade.frame / fadeInFrames);
    }
}

}  // namespace

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

std::unique_ptr<Audio> Audio::open() {
  std::unique_ptr<Audio> audio(new Audio);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return audio;
  if (Mix_OpenAudio(synth::sampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    // Balances the SDL_InitSubSystem above, since the destructor does nothing when device_ is
    // false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return audio;
  }
  Mix_AllocateChannels(channels);
  Mix_MasterVolume(MIX_MAX_VOLUME);  // the mixer keeps it across a reopen
  Mix_ReserveChannels(musicChannel + 1);
  Mix_GroupChannels(musicChannel + 1, channels - 1, effectGroup);
  int frequency = 0, outputChannels = 0;
  Uint16 format = 0;
  // fadeIn steps through the mixer's output frames, so it needs the channel count the device
  // really has, which can differ from the 2 asked for.
  if (Mix_QuerySpec(&frequency, &format, &outputChannels) && outputChannels > 0)
    audio->musicFade_.channels = outputChannels;
  audio->device_ = true;
  return audio;
}

Audio::~Audio() {
  if (!device_) return;
  // The order matters: channels stop first, then the clips held here are released so that chunks
  // with no other owner are freed while the mixer is still open, and only then does it close.
  Mix_HaltChannel(-1);
  rendering_.clear();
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
  // The name runs from the last slash to the first dot: "audio/jump.sfx" gives "jump". Without a
  // slash npos + 1 wraps to 0 and the whole path is used.
  std::string name = path.substr(path.find_last_of('/') + 1);
  name = name.substr(0, name.find('.'));
  if (path.ends_with(".sfx")) {
    synth::Effect effect;
    if (!synth::parseEffect(*text, path, effect, error)) return nullptr;
    return clip(name, synth::render(effect));
  }
  if (path.ends_with(".score")) {
    synth::Score score;
    if (!synth::parseScore(*text, path, score, error)) return nullptr;
    // Rounded down to whole samples just as synth::render sizes its buffer, so the length given
    // now matches the samples that arrive later. It is read before the next line moves the score
    // away.
    AudioClipPtr tune(new AudioClip(name, float(size_t(score.seconds() * synth::sampleRate)) / synth::sampleRate));
    // The valid future is what makes ready() false. A future from std::async waits in its
    // destructor, so dropping the clip early blocks until the rendering ends.
    tune->rendering_ = std::async(std::launch::async, [score = std::move(score)] { return synth::render(score); });
    rendering_.push_back(tune);
    return tune;
  }
  error = path + ": not an .sfx effect or a .score tune";
  return nullptr;
}

AudioClipPtr Audio::clip(std::string name, const std::vector<float>& samples) {
  AudioClipPtr made(new AudioClip(std::move(name), float(samples.size()) / synth::sampleRate));
  if (device_) {
    std::vector<uint8_t> bytes = synth::wav(samples);
    // The chunk gets its own converted copy of the sound, so bytes may go at the end of this
    // block; the final 1 makes the loader close the stream.
    made->chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  }
  return made;
}

void Audio::takeIn(AudioClip& clip) {
  // get() waits if necessary and leaves the future invalid, which turns ready() true. It may be
  // called only once per clip, hence callers drop the clip from rendering_ afterwards.
  std::vector<float> samples = clip.rendering_.get();
  if (device_) {
    std::vector<uint8_t> bytes = synth::wav(samples);
    clip.chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  }
  if (musicWaiting_ && music_.get() == &clip) startMusic();
}

void Audio::update() {
  std::erase_if(rendering_, [&](const std::weak_ptr<AudioClip>& weak) {
    AudioClipPtr clip = weak.lock();
    if (!clip) return true;
    // A zero wait only polls, so a frame is never held up by a tune still rendering.
    if (clip->rendering_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    takeIn(*clip);
    return true;
  });
}

void Audio::finishLoading() {
  for (const auto& weak : rendering_)
    if (AudioClipPtr clip = weak.lock()) takeIn(*clip);
  rendering_.clear();
}

bool Audio::play(const AudioClipPtr& clip, float volume) {
  if (!clip || !clip->ready()) return false;
  // Without a device the effect counts as played, so callers behave the same with and without
  // sound.
  if (!device_ || !clip->chunk_) return true;
  // The channel's volume is set before it starts: set after, the mixer could play the
  // effect's first samples at the volume the channel had last.
  int channel = Mix_GroupAvailable(effectGroup);
  if (channel < 0) return false;
  Mix_Volume(channel, mixVolume(volume * effectVolume_));
  if (Mix_PlayChannel(channel, clip->chunk_, 0) < 0) return false;
  if (sounding_.size() < size_t(channels)) sounding_.resize(channels);
  // Indexed by channel; the clip last played there is released only now, once the channel has
  // moved on to the new chunk.
  sounding_[channel] = clip;
  return true;
}

void Audio::stopEffects() {
  if (!device_) return;
  for (int c = musicChannel + 1; c < channels; ++c) Mix_HaltChannel(c);
}

void Audio::playMusic(const AudioClipPtr& clip, bool loop) {
  music_ = clip;
  musicLoop_ = loop;
  paused_ = false;
  musicStopped_ = !clip;
  // A clip still rendering is left for takeIn to start; a null clip amounts to stopping the music.
  musicWaiting_ = clip && !clip->ready();
  if (device_) Mix_HaltChannel(musicChannel);
  if (clip && !musicWaiting_) startMusic();
}

void Audio::startMusic() {
  musicWaiting_ = false;
  if (!device_ || !music_->chunk_) return;
  applyMusicVolume();
  // The channel is halted here, so the mixer reads the count only once the tune plays.
  musicFade_.frame = 0;
  // Leaves exactly one fadeIn on the channel; a second would scale the same samples twice.
  Mix_UnregisterAllEffects(musicChannel);
  Mix_RegisterEffect(musicChannel, fadeIn, nullptr, &musicFade_);
  Mix_PlayChannel(musicChannel, music_->chunk_, musicLoop_ ? -1 : 0);
  // pauseMusic may have been called while the tune was still rendering, so it then starts held.
  if (paused_) Mix_Pause(musicChannel);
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
  musicWaiting_ = false;
  paused_ = false;
  if (device_) Mix_HaltChannel(musicChannel);
}

void Audio::fadeOutMusic(float seconds) {
  if (musicStopped_) return;
  // Music that is not sounding has nothing to fade, so it stops at once. Otherwise musicStopped_
  // stays false and musicPlaying turns false when the mixer finishes the fade.
  if (!device_ || seconds <= 0.f || paused_ || musicWaiting_) return stopMusic();
  Mix_FadeOutChannel(musicChannel, int(seconds * 1000.f));
}

bool Audio::musicPlaying() const {
  if (musicStopped_) return false;
  if (!device_ || !music_ || musicWaiting_ || !music_->chunk_) return true;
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
