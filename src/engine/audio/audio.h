// Sound: overlapping one-shot effects and one music track, over SDL_mixer. Without a sound
// device everything still loads and answers (lengths, what is playing) but nothing sounds.
#pragma once
#include <future>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A sound to play as an effect or as the music. A tune's samples may still be on their way
// (see Audio::load); its length is known at once.
class AudioClip {
public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  float seconds() const { return seconds_; }
  const std::string& name() const { return name_; }
  bool ready() const { return !rendering_.valid(); }

private:
  friend class Audio;
  AudioClip(std::string name, float seconds) : name_(std::move(name)), seconds_(seconds) {}
  std::string name_;
  float seconds_;
  Mix_Chunk* chunk_ = nullptr;  // null without a device, and while rendering
  std::future<std::vector<float>> rendering_;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

class Audio {
public:
  // Opens the default device; without one (or with SDL_AUDIODRIVER=none) the result is silent.
  static std::unique_ptr<Audio> open();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  bool hasDevice() const { return device_; }

  // An effect (.sfx) or a tune (.score) from a content file; null with a line naming the
  // file and line when it cannot be read or parsed. A tune is rendered in the background, so
  // that loading every tune at start-up costs no time; update() takes it in when it is done.
  AudioClipPtr load(const std::string& path, std::string& error);
  // A clip of mono samples at the synthesiser's rate, -1..1.
  AudioClipPtr clip(std::string name, const std::vector<float>& samples);

  // Once a frame: takes in the tunes that finished rendering and starts the music that waited
  // for one.
  void update();
  // Waits until every tune loaded so far is rendered.
  void finishLoading();

  // Effects overlap on free channels; when every channel sounds the effect is dropped (false).
  // A clip still rendering is not played (false).
  bool play(const AudioClipPtr& clip, float volume = 1.f);
  void stopEffects();

  // The one music track. Playing another replaces it; pause keeps its place. A tune still
  // rendering counts as playing and starts sounding as soon as it is ready.
  void playMusic(const AudioClipPtr& clip, bool loop);
  void pauseMusic();
  void resumeMusic();
  void stopMusic();
  void fadeOutMusic(float seconds);  // then stops
  bool musicPlaying() const;         // playing or paused, not yet stopped or faded out
  bool musicPaused() const { return paused_; }
  const AudioClipPtr& music() const { return music_; }

  // Volumes 0..1: effects, music, and the listener's, which scales both.
  void setEffectVolume(float v);
  void setMusicVolume(float v);
  void setListenerVolume(float v);
  float effectVolume() const { return effectVolume_; }
  float musicVolume() const { return musicVolume_; }
  float listenerVolume() const { return listenerVolume_; }

  // How far the music's first start has risen, for the mixer's thread.
  struct FadeIn {
    int frame = 0;  // frames played since the music started, up to the end of the fade-in
    int channels = 2;
  };

private:
  Audio() = default;
  void applyMusicVolume();
  void takeIn(AudioClip& clip);
  void startMusic();

  bool device_ = false;
  bool paused_ = false;
  bool musicStopped_ = true;
  bool musicLoop_ = false;
  bool musicWaiting_ = false;  // the music's clip is still rendering
  FadeIn musicFade_;
  std::vector<std::weak_ptr<AudioClip>> rendering_;
  AudioClipPtr music_;
  std::vector<AudioClipPtr> sounding_;  // keeps each channel's clip alive while it plays
  float effectVolume_ = 1.f, musicVolume_ = 1.f, listenerVolume_ = 1.f;
};

}  // namespace engine
