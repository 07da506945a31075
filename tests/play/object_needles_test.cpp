// Spike traps and candles keeping their rhythm and their flags.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "play/objects/traps/candle.h"
#include "play/objects/traps/needles.h"
#include "object_field.h"

namespace zmk {
namespace {

// Counts the player's hurts.
struct playerBody : engine::Component {
  int hurts = 0;
  // The damage amount is ignored; only the number of hits matters to the test.
  void hurt(int) { ++hurts; }
  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }
  static inline const engine::Messages<playerBody> table{{"attackedFromMonster", &playerBody::hurt}};
};

TEST(spikeTraps, hurtThePlayerOncePerRaisingWhileTheNeedlesStandUp) {
  fixtures::world w;
  engine::Object& player = w.scene.create("player");
  player.addTag("Player");
  auto& feet = player.add<engine::Collider>();
  feet.size = glm::vec3(0.8f);
  // The box spans 0.1 to 0.9 in height, leaving room for lowered needles beneath it.
  feet.center = {0.f, 0.5f, 0.f};  // standing on the floor
  auto& body = player.add<playerBody>();

  engine::Object& trap = w.scene.create("needle");
  trap.local().position = {0.f, -0.62f, 0.f};
  auto& anim = trap.add<engine::Animator>();
  // The pose lifts the trap by the same 0.62 it starts below the floor, so raised needles stand at
  // height 0 and reach the player's box.
  anim.addPose({.when = "up", .move = {0.f, 0.62f, 0.f}, .time = 0.08f});
  trap.add<engine::Collider>().size = glm::vec3(1.1f, 0.6f, 1.1f);
  auto& spikes = trap.add<needletrap>();
  spikes.initialize({0.f, 10.f, 0.f});  // 1 s down, starting lowered

  w.run(0.9f);
  EXPECT_EQ(body.hurts, 0);  // the needles are below the floor
  // The needles come up at 1 s, so this run to 1.2 s holds the first hurt. The player never
  // leaves, yet the count stays at 1 until a second raising, which falls before 3.7 s.
  w.run(0.3f);
  EXPECT_EQ(body.hurts, 1);
  w.run(0.5f);
  EXPECT_EQ(body.hurts, 1);  // once a raising
  w.run(2.f);
  EXPECT_EQ(body.hurts, 2);
}

TEST(candles, countTheirFlagByHowFarTheyAreFromTheirStart) {
  struct step {
    bool startsLit;
    const char* actions;  // b burn, o blow out, f flip
    int flag;
  };
  // The flag is 1 while the candle differs from its start. Lit with "ob", it goes to 1 when blown
  // out and back to 0 when lit again; burning one that already burns adds nothing.
  for (step s : {step{false, "b", 1}, step{false, "bb", 1}, step{false, "bo", 0}, step{true, "o", 1},
                 step{true, "ob", 0}, step{true, "b", 0}, step{false, "f", 1}, step{true, "f", 1}}) {
    SCOPED_TRACE(std::string(s.actions) + (s.startsLit ? " lit" : " unlit"));
    fixtures::world w;
    engine::Object& o = w.scene.create("candle5");
    auto& c = o.add<candle>();
    c.initialize(4, 0, 0, 0, 0, s.startsLit);
    for (const char* a = s.actions; *a; ++a) *a == 'b' ? c.burn() : *a == 'o' ? c.blowout() : c.flipBlow();
    EXPECT_EQ(w.field->flags[4], s.flag);
  }
}

}  // namespace
}  // namespace zmk
