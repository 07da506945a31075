/*
 * Checks the scene's object tree and its frame loop: look-ups, handles, messages, destruction,
 * transforms, time and the seeded random source. Most tests build a few objects, often with a
 * Probe that counts its hook calls, then run frames of 1/60 s and compare the counts. Destruction
 * has two stages that many of the tests rely on: destroy makes an object dead at once for
 * look-ups, handles and messages, while its memory and its place in the parent's child list last
 * until the frame ends.
 */
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include "engine/motion/routine.h"
#include "engine/motion/tween.h"

namespace engine {
namespace {

constexpr float frame = Time::frameSeconds;

// Counts its hooks and answers a few messages.
class Probe : public Component {
public:
  int updates = 0, lates = 0, fixeds = 0, enables = 0, disables = 0, destroys = 0, hits = 0;
  bool started = false;
  void start() override { started = true; }
  void update() override { ++updates; }
  void fixedUpdate() override { ++fixeds; }
  void lateUpdate() override { ++lates; }
  void onEnable() override { ++enables; }
  void onDisable() override { ++disables; }
  void onDestroy() override { ++destroys; }
  void hit(int n) { hits += n; }
  void die() { object().destroy(); }
  // Forwards to the table that all probes share. A name found there counts as received, so the
  // answer is true even when the argument has the wrong type and the handler is not run.
  bool receive(std::string_view n, const MessageArg& a) override { return table.call(*this, n, a); }
  static inline const Messages<Probe> table{{"hit", &Probe::hit}, {"die", &Probe::die}};
};

TEST(Scene, FindsByNamePathAndTagAndSkipsTheDestroyed) {
  Scene scene;
  Object& canvas = scene.create("Canvas");
  Object& title = scene.create("title", &canvas);
  Object& deep = scene.create("label", &scene.create("panel", &title));
  deep.addTag("monster");
  // Adding the same tag again must change nothing, or the object would be listed twice under it.
  deep.addTag("monster");

  EXPECT_EQ(scene.find("title"), &title);
  EXPECT_EQ(scene.find("Canvas/title/panel/label"), &deep);
  // A path given to an object starts below that object, so "Canvas" is left out here, while a path
  // given to the scene starts at a root. findDeep takes a bare name and looks at any depth.
  EXPECT_EQ(canvas.find("title/panel"), deep.parent());
  EXPECT_EQ(canvas.findDeep("label"), &deep);
  EXPECT_EQ(scene.find("Canvas/nothing"), nullptr);
  EXPECT_EQ(deep.tags().size(), 1u);
  EXPECT_EQ(scene.findWithTag("monster").size(), 1u);

  title.destroy();  // takes its children along, at once for look-ups
  EXPECT_EQ(scene.find("title"), nullptr);
  EXPECT_EQ(scene.find("label"), nullptr);
  EXPECT_TRUE(scene.findWithTag("monster").empty());
  // Only Canvas still counts: title, panel and label are dead already, although no frame has run
  // to free them.
  EXPECT_EQ(scene.objectCount(), 1u);
  scene.frame(frame);
  EXPECT_TRUE(canvas.children().empty());
}

TEST(Scene, HandlesGoNullOnDestroyAndStayNullAfterTheSlotIsReused) {
  Scene scene;
  Object& o = scene.create("o");
  Probe& p = o.add<Probe>();
  Handle<Object> ho(&o);
  Handle<Probe> hp(&p);
  // A handle converted to the base type follows the same component, so it must go null together
  // with hp.
  Handle<Component> hc = hp;
  EXPECT_EQ(ho.get(), &o);
  EXPECT_EQ(hc.get(), &p);

  o.destroy();
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  scene.frame(frame);
  Object& next = scene.create("next");  // may take the freed slot
  // The old handle must tell the slot's new occupant from the object it was made for.
  EXPECT_FALSE(ho);
  EXPECT_TRUE(Handle<Object>(&next));
  EXPECT_FALSE(Handle<Object>());
}

TEST(Scene, AListCanBeWalkedWhileItsMembersDie) {
  Scene scene;
  Object& group = scene.create("group");
  for (int i = 0; i < 6; ++i) scene.create("m" + std::to_string(i), &group).add<Probe>();
  // Each member kills itself and the next one while the list is walked.
  int visited = 0;
  const std::vector<Object*>& members = group.children();
  // After the increment i is the index of the next member. m0 kills itself and m1, m1 is skipped,
  // m2 kills itself and m3, and so on: of six members three are visited. The walk is valid only
  // because destroy leaves the list as it is; erasing from it here would invalidate the loop's
  // iterators.
  for (size_t i = 0; Object * m : members) {
    ++i;
    if (!m->alive()) continue;
    ++visited;
    m->send("die");
    if (i < members.size()) members[i]->destroy();
  }
  EXPECT_EQ(visited, 3);
  EXPECT_EQ(group.children().size(), 6u);  // freed only at the frame's end
  scene.frame(frame);
  EXPECT_TRUE(group.children().empty());
  EXPECT_EQ(scene.objectCount(), 1u);
}

TEST(Scene, AnObjectMayDestroyItselfInsideAMessage) {
  Scene scene;
  Object& o = scene.create("o");
  Probe& first = o.add<Probe>();
  Probe& second = o.add<Probe>();
  EXPECT_TRUE(o.send("die"));
  EXPECT_FALSE(o.alive());
  // onDestroy has run once on both components before send returns, also on the one whose handler
  // asked for the destruction. Reading them is still valid, since they are freed only at the
  // frame's end.
  EXPECT_EQ(first.destroys, 1);
  EXPECT_EQ(second.destroys, 1);
  EXPECT_FALSE(o.send("hit", 3));  // the dead take no messages
  EXPECT_FALSE(o.send("unknown"));
  scene.frame(frame);
  EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(Scene, MessagesReachEveryReceiverAndIgnoreAWrongArgument) {
  Scene scene;
  Object& o = scene.create("o");
  Probe& a = o.add<Probe>();
  Probe& b = o.add<Probe>();
  Object& child = scene.create("child", &o);
  Probe& c = child.add<Probe>();
  EXPECT_TRUE(o.send("hit", 2));
  EXPECT_TRUE(o.send("hit", 1.5f));  // known, but a float: ignored
  EXPECT_FALSE(o.send("nobody"));
  o.broadcast("hit", 5);
  // 2 from send and 5 from broadcast; the float added nothing. The child has only the 5, because
  // send stays on its object while broadcast goes down the tree.
  EXPECT_EQ(a.hits, 7);
  EXPECT_EQ(b.hits, 7);
  EXPECT_EQ(c.hits, 5);
}

TEST(Scene, FrameRunsHooksInOrderAndOnlyForActiveObjects) {
  Scene scene;
  Object& parent = scene.create("parent");
  Object& o = scene.create("o", &parent);
  Probe& p = o.add<Probe>();
  // onEnable runs inside add, whereas start waits for a frame.
  EXPECT_EQ(p.enables, 1);
  EXPECT_FALSE(p.started);
  for (int i = 0; i < 60; ++i) scene.frame(frame);
  EXPECT_TRUE(p.started);
  EXPECT_EQ(p.updates, 60);
  EXPECT_EQ(p.lates, 60);
  EXPECT_EQ(p.fixeds, 50);  // one second of 0.02 s steps

  parent.setActive(false);
  // The parent's switch reaches the child's components through the hierarchy, though the child
  // itself was not changed.
  EXPECT_EQ(p.disables, 1);
  EXPECT_FALSE(o.activeInHierarchy());
  scene.frame(frame);
  EXPECT_EQ(p.updates, 60);
  parent.setActive(true);
  EXPECT_EQ(p.enables, 2);
  // Turns off the component alone while its object stays active. This is the second onDisable,
  // after the one caused by the parent.
  p.setEnabled(false);
  scene.frame(frame);
  EXPECT_EQ(p.updates, 60);
  EXPECT_EQ(p.disables, 2);
}

TEST(Scene, DelayedDestructionWaitsForScaledTime) {
  Scene scene;
  Object& o = scene.create("o");
  Handle<Object> h(&o);
  o.destroy(0.5f);
  // Cancelling the object's tweens must not call off its delayed destruction.
  scene.tweens().cancel(o);
  scene.time().timeScale = 0.f;
  for (int i = 0; i < 60; ++i) scene.frame(frame);
  EXPECT_TRUE(h);
  scene.time().timeScale = 1.f;
  // The 60 frames at scale 0 counted for nothing, so the delay starts here: 29 frames make about
  // 0.483 s, and the thirtieth reaches 0.5 s.
  for (int i = 0; i < 29; ++i) scene.frame(frame);
  EXPECT_TRUE(h);
  scene.frame(frame);
  EXPECT_FALSE(h);
  EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(Scene, TimeScaleZeroFreezesScaledTimeOnly) {
  Scene scene;
  Object& o = scene.create("o");
  Probe& p = o.add<Probe>();
  scene.time().timeScale = 0.f;
  for (int i = 0; i < 30; ++i) scene.frame(frame);
  EXPECT_EQ(scene.time().time, 0.);
  EXPECT_NEAR(scene.time().unscaledTime, 0.5, 1e-4);
  // Fixed steps are paid for with scaled time, so none run, while update still comes once a frame.
  EXPECT_EQ(p.fixeds, 0);
  EXPECT_EQ(p.updates, 30);  // frames go on
}

TEST(Scene, TransformsComposeThroughParents) {
  Scene scene;
  Object& parent = scene.create("parent");
  parent.local().position = {10.f, 0.f, 0.f};
  parent.setEuler({0.f, 90.f, 0.f});
  Object& child = scene.create("child", &parent);
  child.local().position = {0.f, 0.f, 1.f};
  Vec3 p = child.position();
  // A turn of 90 degrees about y carries the child's local +z onto +x: (0, 0, 1) becomes (1, 0,
  // 0), and the parent's 10 makes it 11.
  EXPECT_NEAR(p.x, 11.f, 1e-4);
  EXPECT_NEAR(p.z, 0.f, 1e-4);
  EXPECT_NEAR(parent.euler().y, 90.f, 1e-3);
  EXPECT_NEAR(parent.forward().x, 1.f, 1e-4);

  // With true the child keeps its world position, so its local one has to be worked out anew as it
  // becomes a root.
  child.setParent(nullptr, true);
  EXPECT_NEAR(child.position().x, 11.f, 1e-4);
  EXPECT_EQ(scene.roots().size(), 2u);
  parent.setParent(&child);
  child.setParent(&parent);  // would be a loop: refused
  EXPECT_EQ(child.parent(), nullptr);
}

TEST(Scene, RandomReplaysFromItsSeedAndLaterRunsAfterTheFrame) {
  Scene a, b;
  a.random().seed(7);
  b.random().seed(7);
  for (int i = 0; i < 20; ++i) {
    int x = a.random().range(0, 10);
    EXPECT_EQ(x, b.random().range(0, 10));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 10);
  }
  // An empty range gives its lower bound; otherwise the upper bound is left out.
  EXPECT_EQ(a.random().range(5, 5), 5);

  a.clock().set(1000);
  for (int i = 0; i < 120; ++i) a.frame(frame);
  // 120 frames of 1/60 s are two seconds on top of 1000. The next 15 add a quarter of a second,
  // which shows only in the millisecond.
  EXPECT_EQ(a.clock().now(), 1002);
  // A set clock's millisecond follows the frames too, so a seed drawn from it replays.
  for (int i = 0; i < 15; ++i) a.frame(frame);
  EXPECT_EQ(a.clock().now(), 1002);
  EXPECT_NEAR(a.clock().millisecond(), 250, 1);

  int ran = 0;
  a.later([&] { ++ran; });  // outside a frame: at once
  EXPECT_EQ(ran, 1);
  Object& o = a.create("o");
  struct Deferrer : Component {
    int* ran;
    explicit Deferrer(int* r) : ran(r) {}
    void update() override {
      // The pointer is copied into the lambda, so the call does not reach through a component that
      // is destroyed on the next line. alive is read before that destruction and is therefore
      // true, which adds 10.
      scene().later([r = ran, alive = object().alive()] { *r += alive ? 10 : 0; });
      object().destroy();
    }
  };
  o.add<Deferrer>(&ran);
  a.frame(frame);  // start
  a.frame(frame);
  // 1 from the call made outside a frame and 10 from the deferred one, which ran once.
  EXPECT_EQ(ran, 11);
  EXPECT_EQ(a.objectCount(), 0u);
}

}  // namespace
}  // namespace engine
