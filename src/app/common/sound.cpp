/*
 * Plays numbered effects, note clips and one music track through engine::Audio, loading each clip
 * when it is first asked for. setSources has to run first, since it sizes the caches and the ring;
 * before that the clip lookups come back empty. playSE limits the effects sounding at once with
 * countSE, which a countOff routine lowers again when the clip's length has passed. The music
 * functions share nowPlayBGM, which suppresses a restart of the running tune, and nextBGM, which a
 * fade reads when it ends.
 */
#include "app/common/sound.h"

#include <cstdio>

#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "app/global/gm.h"

namespace zmk {
namespace {

constexpr size_t ringSize = 512;
constexpr float listenerOn = 0.8f;
// The first maker tune is drawn 7 times in 10.
constexpr int makerDraws = 10, firstMakerDraws = 7;

template <size_t N>
std::string_view fileOf(const soundFile (&table)[N], int number) {
  for (const soundFile& f : table)
    if (f.number == number) return f.name;
  return {};
}

}  // namespace

void soundService::setSources(engine::Audio* audio, std::string contentFolder) {
  audio_ = audio;
  content_ = std::move(contentFolder);
  effects_.assign(se::count, std::nullopt);
  music_.assign(bgm::count, std::nullopt);
  notes_.assign(note::count, std::nullopt);
  ring_.assign(ringSize, {});
}

// A slot is nullopt until it is first asked for, then holds a clip or, for a number without a
// sound, a null pointer. The null is stored before the load is tried, so a failure is neither
// retried nor logged again. The result refers into the cache and lasts only until that slot is
// reset.
const engine::AudioClipPtr& soundService::clip(std::vector<std::optional<engine::AudioClipPtr>>& cache, int number,
                                               bool music) {
  static const engine::AudioClipPtr none;
  if (!audio_ || number < 0 || static_cast<size_t>(number) >= cache.size()) return none;
  auto& slot = cache[number];
  if (!slot) {
    slot = engine::AudioClipPtr();
    std::string_view name = music ? fileOf(musicFiles, number) : fileOf(effectFiles, number);
    if (name.empty()) {
      std::fprintf(stderr, "zmk: %s %d has no sound\n", music ? "music" : "effect", number);
    } else {
      std::string path = content_ + (music ? "/music/" : "/sounds/") + std::string(name) + (music ? ".score" : ".sfx");
      std::string error;
      *slot = audio_->load(path, error);
      if (!*slot) std::fprintf(stderr, "zmk: %s\n", error.c_str());
    }
  }
  return *slot;
}

float soundService::effectSeconds(int number) {
  const auto& c = clip(effects_, number, false);
  return c ? c->seconds() : 0.f;
}

void soundService::playSE(int number) {
  const auto& c = clip(effects_, number, false);
  // These play outside the count: they are heard even when it is full, and they start no
  // count-off.
  if (number == se::levelUp || scene().time().timeScale == 0.f) {
    if (c) audio_->play(c);
    return;
  }
  // The new effect is counted before the test, so at most MAX_SE - 1 are counted at once: with a
  // limit of 5 the fifth raises the count to 5, is taken off again and dropped.
  if (++countSE >= GM::MAX_SE) {
    --countSE;  // the count is full: dropped, not queued
    return;
  }
  if (c) audio_->play(c);
  // A silent effect is counted too, but its count-off waits 0 seconds.
  keepRoutine(start(countOff(c ? c->seconds() : 0.f)));
}

engine::Routine soundService::countOff(float seconds) {
  co_await engine::seconds(seconds);
  --countSE;
}

void soundService::keepRoutine(engine::RoutineHandle handle) {
  if (ring_.empty()) return;
  // The index moves before the write, so the first handle lands in slot 1; after slot 511 it wraps
  // to 0 and overwrites the oldest handles.
  ringIndex_ = ringIndex_ < ringSize - 1 ? ringIndex_ + 1 : 0;
  ring_[ringIndex_] = handle;
}

void soundService::playClip(int index) {
  if (!audio_ || index < 0 || static_cast<size_t>(index) >= notes_.size()) return;
  auto& slot = notes_[static_cast<size_t>(index)];
  if (!slot) {
    std::string error;
    slot = audio_->load(content_ + "/sounds/key" + std::to_string(index) + ".sfx", error);
    if (!*slot) std::fprintf(stderr, "zmk: %s\n", error.c_str());
  }
  if (*slot) audio_->play(*slot);
}

void soundService::playSEdistance(int number, engine::Vec3 from) {
  auto player = playerPosition ? playerPosition() : std::nullopt;
  if (player && glm::distance(*player, from) <= GM::SOUNDDISTANCE) playSE(number);
}

void soundService::playBGM(int number, bool loop) {
  if (number == bgm::stop) {
    if (audio_) audio_->stopMusic();
    return;
  }
  // Asking again for the running tune leaves it playing from where it is; callers that want a
  // restart set nowPlayBGM to -1 first.
  if (number == nowPlayBGM) return;
  nowPlayBGM = nextBGM = number;
  // The loop below resets only slots that hold a real clip. A null one stays, so a tune that
  // failed is not loaded and logged again.
  if (const auto& c = clip(music_, number, true)) audio_->playMusic(c, loop);
  // A tune's sound is megabytes: the one it replaces goes.
  for (size_t n = 0; n < music_.size(); ++n)
    if (static_cast<int>(n) != number && music_[n] && *music_[n]) music_[n].reset();
}

void soundService::stopBGM() {
  nowPlayBGM = -1;
  if (audio_) audio_->stopMusic();
}

void soundService::pauseBGM(bool pause) {
  if (!audio_) return;
  if (pause)
    audio_->pauseMusic();
  else
    audio_->resumeMusic();
}

void soundService::fadeOutBGM(float seconds, int next) {
  nextBGM = next;
  // An earlier fade is cancelled along with its completion, so only the latest call decides what
  // plays next.
  scene().tweens().cancel(fade_);
  fade_ = scene()
              .tweens()
              .value(object(), GM::bgmVolume, 0.f, seconds,
                     [this](float v) {
                       if (audio_) audio_->setMusicVolume(v);
                     })
              .onComplete([this] {
                // stopBGM sets nowPlayBGM to -1, so the next tune starts even if it is the one
                // just faded out. The volume goes back up only after the stop, or the old tune
                // would be heard again at full strength.
                stopBGM();
                if (audio_) audio_->setMusicVolume(GM::bgmVolume);
                if (nextBGM != bgm::none) playBGM(nextBGM, true);
              })
              .id();
}

void soundService::changeDungeonBGM() {
  // Forgetting the current tune lets the draw start it afresh when it picks the same one.
  nowPlayBGM = -1;
  int drawn = scene().random().range(0, static_cast<int>(std::size(bgm::dungeonTunes)));
  playBGM(bgm::dungeonTunes[drawn], true);
}

int soundService::selectEditBGM() {
  return scene().random().range(0, makerDraws) < firstMakerDraws ? bgm::maker1 : bgm::maker2;
}

void soundService::playEditBGM() { playBGM(selectEditBGM(), true); }

void soundService::applyVolumes() {
  if (!audio_) return;
  audio_->setListenerVolume(GM::sound ? listenerOn : 0.f);
  audio_->setMusicVolume(GM::bgmVolume);
  audio_->setEffectVolume(GM::seVolume);
}

}  // namespace zmk
