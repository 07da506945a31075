// The sound service every screen plays through: numbered effects, at most four counted ones
// sounding at once, and one numbered music track with a fade that can hand over to the next.
// The play controller carries it; the menus reach it through main.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/motion/routine.h"
#include "engine/scene/object.h"
#include "app/common/sound_numbers.h"

namespace zmk {

class soundService : public engine::Component {
public:
  // Clips by number. Each is rendered from its content file the first time it is played; a
  // number without a file, or whose file fails, is silent; the fault is logged once. Effects
  // are kept; a tune only while it is the music, as it renders again in a moment.
  void setSources(engine::Audio* audio, std::string contentFolder);

  void playSE(int number);
  // Plays only within GM::SOUNDDISTANCE of the player character; without one, never.
  void playSEdistance(int number, engine::Vec3 from);
  // One of the scene's note clips (note::count of them), once and outside the count; a
  // number outside the notes is silent.
  void playClip(int index);
  void playBGM(int number, bool loop = true);
  void stopBGM();
  // Holds the music where it is (true) and lets it go on (false), as the window loses and
  // regains the focus.
  void pauseBGM(bool pause);
  void fadeOutBGM(float seconds, int next = bgm::none);
  void changeDungeonBGM();
  void playEditBGM();
  int selectEditBGM();
  // The volumes of GM, and the listener's from the sound switch.
  void applyVolumes();

  // Where the player character stands, for distance-gated effects; nothing outside a play.
  std::function<std::optional<engine::Vec3>()> playerPosition;

  int countSE = 0;
  int nowPlayBGM = 0;
  int nextBGM = 0;

  // Length in seconds of an effect's clip, 0 when it has none.
  float effectSeconds(int number);

protected:
  // Keeps the handle of a count-off; the play controller puts it in its ring, so that a
  // play's end stops it.
  virtual void keepRoutine(engine::RoutineHandle handle);

private:
  const engine::AudioClipPtr& clip(std::vector<std::optional<engine::AudioClipPtr>>& cache, int number, bool music);
  engine::Routine countOff(float seconds);

  engine::Audio* audio_ = nullptr;
  std::string content_;
  std::vector<std::optional<engine::AudioClipPtr>> effects_, music_, notes_;
  std::vector<engine::RoutineHandle> ring_;
  size_t ringIndex_ = 0;
  uint64_t fade_ = 0;
};

}  // namespace zmk
