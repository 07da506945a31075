// The player's status for one play, and the values a character body adds to it.
#pragma once
#include <cstdint>
#include <string>

#include "engine/render/painter.h"
#include "engine/scene/object.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

namespace zmk {

// Made new at every start of a play; level-ups and respawns refill hp through maxhpSet.
struct jobLibrary {
  int32_t hp = 100;
  int32_t attack = 10;
  int32_t speed = 5;        // percent chance to dodge a monster's hit
  float moveSpeed = 0.15f;  // seconds a grid step lasts
  float attackWaitBefore = 0.1f;
  float attackWaitAfter = 0.1f;
  int32_t correctionScore = 100;  // percent factor on score items
  int32_t maxhp = 100;

  int32_t objectID = 0;
  std::string name, description, image;
  int32_t defence = 100;
  int32_t skill = 0;
  std::string skillDescription;
  int32_t itemArrow = 0, itemBom = 0, itemPotion = 0, itemBloodPotion = 0;
  int32_t correctionCoin = 100, correctionBlood = 100;
  std::string imageTexture;

  void maxhpSet() { maxhp = hp = 100; }
};

// The values of one character body: its status bonuses, its place in the shop and where its
// arms, sword and shield sit.
struct bodyValues {
  int32_t ID = 0;
  int32_t nameId = 0;  // message number of the body's name
  int32_t price = 0;
  int32_t hp = 0, critical = 0, attack = 0, deffence = 0, blood = 0;
  engine::Vec3 offsetRightArm{0.f}, offsetLeftArm{0.f}, offsetShield{0.f};
  engine::Vec3 offsetWeapon{0.f};
  engine::Vec3 offsetWeaponScalse{1.f}, offsetShieldScalse{1.f};
  float captureSize = 1.f, captureYoffset = 0.f;
  bool visible = false;  // listed in the shop
};

// The component on every body template "players/p<N>/player"; the template sets its values.
// The menus take its picture on their hero stage (account/heroStage.h).
struct bodyData : engine::Component, bodyValues {};

}  // namespace zmk
