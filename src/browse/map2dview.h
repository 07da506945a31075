// The step track, `map2dview`: a strip of ground in the play hub's lower area on which the
// hero walks one cell for every unit of step power earned in plays. On the way lie gold
// packs at seeded places and 24 chests with the swords and shields of the equipment; every
// walk ends with the step medal rule. The track is built anew, for the current position, at
// every return to the hub, so what lies on it depends on the position alone.
//
// The track is a little 3D world of its own ("browse/stepStage"), far below everything else
// on a layer only its camera sees; the camera draws into a picture that the hub's area shows.
#pragma once
#include <vector>

#include "engine/motion/routine.h"
#include "engine/render/painter.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace zmk {

class playListPanel;

// What stands on one cell of the track.
struct trackPiece {
  int front = 0;   // front tile number
  int back = 0;    // back tile number
  int chest = -1;  // index into the chest tables, -1 none
  int gold = 0;    // a gold pack's gold, 0 none
};

struct Point {
  int x = 0, y = 0;
};

// The sky of an hour of the local clock, and the band of the background strips.
struct skyBand {
  glm::vec4 sky;
  float offset;     // the band's place, 0 night to 0.75 morning
  glm::vec4 light;  // what the strips are tinted by in that band
};

class map2dview : public engine::Component {
public:
  static constexpr int mapchipFoward[9] = {1, 3, 7, 8, 13, 14, 15, 25, 29};
  static constexpr int mapchipBack2[4] = {32, 33, 34, 35};
  static constexpr int mapchipBack3[9] = {6, 11, 36, 12, 16, 22, 23, 28, 24};
  static constexpr int chests = 24;
  // Chest positions and their items: sword n, then shield n (100 + n), for n = 0 to 11.
  static constexpr int treasure[chests] = {8,   16,  28,  39,  50,  62,  73,  85,  96,  110, 126, 145,
                                           164, 180, 200, 230, 250, 300, 350, 400, 500, 600, 960, 980};
  static constexpr int treasureItem[chests] = {0, 100, 1, 101, 2, 102, 3, 103, 4,  104, 5,  105,
                                               6, 106, 7, 107, 8, 108, 9, 109, 10, 110, 11, 111};
  static constexpr int heroCell = 2;  // the hero stands over cell 2, position step + 2
  static constexpr int stageLayer = 25;

  // The piece on position p, cell i of a track (i <= 2 at or behind the hero). Draws from
  // the generator in the track's fixed order, so equal positions give equal pieces.
  static trackPiece piece(engine::Random& random, int p, int i);
  // Gives a chest's item: a sword or shield becomes owned.
  static void giveItem(int item);
  static skyBand bandFor(int hour);

  std::vector<Point> goldpacks;
  int nowstep = 0;
  int getitem = -1;
  engine::Handle<engine::Object> Player;

  void show();
  void hide();
  void moveCheck();
  void checkAndStopCoroutin();
  void changeChara();
  // The track's area in canvas units.
  void fit(glm::vec2 size);
  // The track's world, made on first use; null without its template.
  engine::Object* stage();
  // Where a thing of the track (lifted by `above`) shows in the area, in canvas units from
  // its bottom-left corner.
  glm::vec2 onArea(const engine::Object& thing, float above);

  void lateUpdate() override;
  void onDestroy() override;
  // "changeChara", which the equipment screen sends when it closes.
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  playListPanel* hub() const;
  engine::Routine makeMap(int start, int steps);
  engine::Routine walk();
  engine::Routine oneStep();
  engine::Routine turnBack();
  void endMove(bool& chest);
  void removeMap();
  void setChara();
  void setTimeOfDay();
  void fitCamera();
  void showItem(int item);
  void placePiece(engine::Object& map, int p, int i, const trackPiece& piece);
  engine::Object* part(std::string_view path);

  engine::RoutineHandle mapmake_, walk_, cor_;
  engine::Handle<engine::Object> stage_;
  glm::vec2 size_{960.f, 430.f};
  glm::ivec2 pixels_{0};
};

}  // namespace zmk
