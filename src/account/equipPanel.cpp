/*
 * Builds the equipment screen, where the player picks a sword, a shield and a character. showStart
 * makes the cards from the player's data and slides the panel in, showDone places the cursor after
 * a short wait, and hideDone removes the cards again. A click on a card is sent up to the panel as
 * a message; the panel puts the choice to the equipment rules and, if it is accepted, recolours
 * the cards. Character cards are addressed by their place in shopBody, not by the character's ID.
 */
#include "account/equipPanel.h"

#include <cmath>
#include <string>

#include "engine/content/library.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "app/common/sound_numbers.h"
#include "play/control/jobLibrary.h"
#include "maker/screenParts.h"
#include "browse/map2dview.h"
#include "browse/playListPanel.h"
#include "account/cursor.h"
#include "account/equipRules.h"
#include "account/shopRules.h"

namespace zmk {
namespace {

using namespace makerUi;

constexpr const char* swordGrid = "mask/group/eq1/Grid";
constexpr const char* shieldGrid = "mask/group/eq2/Grid";
constexpr const char* bodyGrid = "mask/group/eq3/Grid";
constexpr const char* itemCard = "account/eqitem";
constexpr const char* bodyCard = "account/eqitemBody";
constexpr engine::Vec3 stagePlace{-1000.f, 0.f, 0.f};
constexpr float firstCursorWait = 0.05f;
constexpr float headerHeight = 180.f;
constexpr glm::vec4 white{1.f, 1.f, 1.f, 1.f};
// The body grid takes 132 a row, while the scrolled group allows 130 a row on top of a fixed 1200.
// Three rows give a grid of 396, a box of 496 and a group of 1590.
constexpr int bodyRowPitch = 132, itemsHeight = 1200, bodyRowsPitch = 130;
constexpr int bodyBoxTop = 100;  // the body box's caption above its grid
// The body box is as wide as the sword and shield boxes above it; its grid is 840.
constexpr float groupWidth = 900.f, bodyBoxWidth = 880.f, bodyGridWidth = 840.f, maskWidth = 980.f;

inputController* input(engine::Scene& scene) { return component<inputController>(scene, "inputController"); }

void setSize(engine::Object& root, std::string_view path, float w, float h) {
  engine::Object* o = root.find(path);
  if (auto* r = o ? o->get<engine::ui::RectTransform>() : nullptr) r->size = {w, h};
}

engine::Object* child(engine::Object& root, std::string_view grid, const std::string& name) {
  engine::Object* g = root.find(grid);
  return g ? g->child(name) : nullptr;
}

}  // namespace

// ---- equipBtn

// The card lies in its grid, its group of cards, the scrolled group, the mask and the panel.
void equipBtn::bind(int id, const char* message) {
  myid = id;
  // The click handler keeps a handle instead of a raw pointer because deleteAll destroys cards;
  // with the card gone, the handler does nothing.
  engine::Handle<equipBtn> self(this);
  std::string name = message;
  bindClick(object(), "", [self, name] {
    equipBtn* b = self.get();
    if (!b) return;
    engine::Object* p = &b->object();
    // Five steps up from a card in mask/group/eq1/Grid pass Grid, eq1, group and mask and end at
    // the panel. A grid moved to another depth would send its clicks to the wrong object.
    for (int up = 0; up < 5 && p; ++up) p = p->parent();
    if (p) p->send(name, b->myid);
  });
}

// ---- opening and closing

void equipPanel::awake() {
  sceneID = screen::equipment;
  bindClick(object(), "header/backAt/back", [this] { hideStart(); });
  if (engine::Object* hub = named(scene(), "playListPanel")) setParent(hub);
  if (engine::Object* mask = object().find("mask"))
    if (auto* scroll = mask->get<engine::ui::ScrollView>())
      if (engine::Object* group = mask->child("group")) scroll->content = group->get<engine::ui::RectTransform>();
  object().setActive(false);
}

void equipPanel::showStart() {
  if (GM::transitLock) return;
  if (auto* hub = component<playListPanel>(scene(), "playListPanel"); hub && hub->buttonLock) return;
  services::toScene(screen::animating);
  engine::Object& o = object();
  o.setActive(true);
  shopBody.clear();
  bodyNames.clear();
  // The view has to be created before makeList, which asks it for the card pictures, and both
  // lists have to be empty, because makeBodyCards appends to them.
  heroView.create(scene(), stagePlace);
  setSize(o, "mask", maskWidth, GM::ScreenHeight - headerHeight);
  makeList();
  setText(o, "header/title", GM::text(msg::equipment));
  show();
}

void equipPanel::showDone() { start(setFirstPos()); }

// The cursor starts on the first sword; while the player owns none it starts on the first
// piece they own, or on the character worn, since a card not owned takes no focus.
engine::Routine equipPanel::setFirstPos() {
  // The screen counts as equipment only after this wait; until then it is still marked as
  // animating. If no card is found, startCursorOn leaves the cursor where it was.
  co_await engine::seconds(firstCursorWait);
  services::toScene(screen::equipment);
  engine::Object& o = object();
  engine::Object* first = nullptr;
  for (int n = 0; n < equipment::swords && !first; ++n)
    if (equipment::ownsSword(MyData, n)) first = child(o, swordGrid, "eq" + std::to_string(n));
  for (int n = 0; n < equipment::shields && !first; ++n)
    if (equipment::ownsShield(MyData, n)) first = child(o, shieldGrid, "eq" + std::to_string(n));
  if (!first) first = child(o, bodyGrid, "body" + std::to_string(getnum(MyData.nowBody)));
  startCursorOn(scene(), first, screen::equipment);
}

void equipPanel::hideStart() {
  if (GM::transitLock) return;
  services::toScene(screen::animating);
  if (engine::Object* hub = named(scene(), "playListPanel"))
    if (engine::Object* track = hub->find("2dBack/track"))
      if (auto* map = track->get<map2dview>()) map->changeChara();
  hide();
}

void equipPanel::hideDone() {
  services::toLastScene();
  // Cards and character view are removed only now, since the panel still shows them during the
  // closing slide.
  deleteAll();
}

void equipPanel::onDestroy() { heroView.destroy(); }

void equipPanel::deleteAll() {
  for (const char* grid : {swordGrid, shieldGrid, bodyGrid})
    if (engine::Object* g = object().find(grid)) {
      // A copy of the list, so that destroying cards can't upset the loop running over it.
      std::vector<engine::Object*> cards = g->children();
      for (engine::Object* c : cards) c->destroy();
    }
  shopBody.clear();
  bodyNames.clear();
  heroView.destroy();
  engine::releaseUnusedResources(scene());
}

// ---- the cards

void equipPanel::makeList() {
  engine::Object& o = object();
  // One running number covers both grids: swords come first, and shield n has the number
  // firstShield + n. The object names begin again at eq0 in each grid, so a card has to be looked
  // up through its own grid.
  for (int id = 0; id < equipment::swords + equipment::shields; ++id) {
    bool sword = id < equipment::firstShield;
    int n = sword ? id : id - equipment::firstShield;
    engine::Object* g = o.find(sword ? swordGrid : shieldGrid);
    engine::Object* c = g ? scene().instantiate(itemCard, g) : nullptr;
    if (!c) continue;
    c->local().position = engine::Vec3(0.f);
    c->local().scale = engine::Vec3(1.f);
    c->setName("eq" + std::to_string(n));
    showTexture(*c, "item", sword ? heroView.swordPicture(n) : heroView.shieldPicture(n));
    if (auto* b = c->get<equipBtn>()) b->initialize(id);
    bool owned = sword ? equipment::ownsSword(MyData, n) : equipment::ownsShield(MyData, n);
    setActive(*c, "off", !owned);
    setActive(*c, "on", owned);
    setActive(*c, "item", owned);
    setInteractable(*c, "", owned);
  }
  showTexture(o, "mask/group/eq1/icon", heroView.swordPicture(0));
  showTexture(o, "mask/group/eq2/icon", heroView.shieldPicture(0));
  makeBodyCards();
  // Rounds up to whole rows: with four columns, for example, nine cards give (9 + 3) / 4 = 3.
  int rows = (static_cast<int>(shopBody.size()) + equipment::bodyColumns - 1) / equipment::bodyColumns;
  setSize(o, "mask/group", groupWidth, static_cast<float>(rows * bodyRowsPitch + itemsHeight));
  setSize(o, "mask/group/eq3", bodyBoxWidth, static_cast<float>(rows * bodyRowPitch + bodyBoxTop));
  setSize(o, bodyGrid, bodyGridWidth, static_cast<float>(rows * bodyRowPitch));
  // Both look the cards up by name, so they come after the cards are made.
  setEquip();
  setLinks();
}

void equipPanel::makeBodyCards() {
  engine::Object* g = object().find(bodyGrid);
  if (!g || !scene().templates()) return;
  for (int n = 0; n <= equipment::lastBody; ++n) {
    std::optional<bodyValues> found = bodyOf(scene(), n);
    if (!found || found->ID == equipment::unlistedBody) continue;
    const bodyValues& body = *found;
    // p counts only listed characters, so it has no gaps: if number 2 is skipped, number 3 gets
    // place 2. Both lists grow before the card is made, which keeps them in step with p even when
    // no card comes out.
    int p = static_cast<int>(shopBody.size());
    shopBody.push_back(body.ID);
    bodyNames.push_back(body.nameId);
    engine::Object* c = scene().instantiate(bodyCard, g);
    if (!c) continue;
    c->local().position = engine::Vec3(0.f);
    c->local().scale = engine::Vec3(1.f);
    c->setName("body" + std::to_string(p));
    bool owned = n == 0 || MyData.checkBody(body.ID);
    if (owned) showTexture(*c, "image", heroView.picture(body));
    setActive(*c, "image", owned);
    setActive(*c, "on", owned);
    setActive(*c, "lock", !owned);
    if (auto* b = c->get<equipBtn>()) b->initializeBody(p);
  }
}

// Cards lead to their neighbours in the grid, and from a grid's last row to the next grid.
void equipPanel::setLinks() {
  struct block {
    const char* grid;
    const char* prefix;
    int count;
  };
  const block blocks[] = {{swordGrid, "eq", equipment::swords},
                          {shieldGrid, "eq", equipment::shields},
                          {bodyGrid, "body", static_cast<int>(shopBody.size())}};
  engine::Object& o = object();
  // Gives null for a grid or index out of range, so the code below can pass -1 without checking.
  auto at = [&](int b, int i) -> engine::Object* {
    if (b < 0 || b >= 3 || i < 0 || i >= blocks[b].count) return nullptr;
    return child(o, blocks[b].grid, blocks[b].prefix + std::to_string(i));
  };
  const int c = equipment::bodyColumns;
  for (int b = 0; b < 3; ++b)
    for (int i = 0; i < blocks[b].count; ++i) {
      engine::Object* me = at(b, i);
      auto* links = me ? me->get<controllerButton>() : nullptr;
      if (!links) continue;
      shop::links l = shop::padLinks(i, blocks[b].count, c);
      links->left = l.left >= 0 ? at(b, l.left) : nullptr;
      links->right = l.right >= 0 ? at(b, l.right) : nullptr;
      links->up = l.up >= 0 ? at(b, l.up) : nullptr;
      links->down = l.down >= 0 ? at(b, l.down) : nullptr;
      int column = i % c;
      if (l.up < 0 && b > 0) {
        // From a grid's top row the way up leads to the same column of the last row above, or to
        // that row's last card if it is shorter. With four columns and ten cards above, the last
        // row starts at 8, so column 3 would be 11 and is held to 9. An empty grid above gives -1
        // and so no link.
        int above = blocks[b - 1].count;
        int lastRowStart = above > 0 ? (above - 1) / c * c : 0;
        links->up = at(b - 1, std::min(lastRowStart + column, above - 1));
      }
      if (i / c == (blocks[b].count - 1) / c && b < 2)
        links->down = at(b + 1, std::min(column, blocks[b + 1].count - 1));
    }
}

// Whitens cards first and colours the chosen ones after, so nothing of the previous choice
// remains. Names are found by adding the index to the first name's message number, so those
// messages must follow one another in the order of the swords and shields.
void equipPanel::setEquip() {
  engine::Object& o = object();
  for (int n = 0; n < equipment::swords; ++n)
    if (engine::Object* c = child(o, swordGrid, "eq" + std::to_string(n))) tint(*c, "on", white);
  for (int n = 0; n < equipment::shields; ++n)
    if (engine::Object* c = child(o, shieldGrid, "eq" + std::to_string(n))) tint(*c, "on", white);
  std::string sword = GM::text(msg::sword);
  if (MyData.sword != equipment::none) {
    if (engine::Object* c = child(o, swordGrid, "eq" + std::to_string(MyData.sword))) tint(*c, "on", GM::CARDCOLOR[0]);
    sword += ": " + GM::text(msg::swordName0 + MyData.sword);
  }
  setText(o, "mask/group/eq1/Text", sword);
  std::string shield = GM::text(msg::shield);
  if (MyData.shield != equipment::none) {
    if (engine::Object* c = child(o, shieldGrid, "eq" + std::to_string(MyData.shield)))
      tint(*c, "on", GM::CARDCOLOR[0]);
    shield += ": " + GM::text(msg::shieldName0 + MyData.shield);
  }
  setText(o, "mask/group/eq2/Text", shield);
  if (engine::Object* c = child(o, bodyGrid, "body0")) tint(*c, "on", white);
  for (int body : MyData.myBody)
    if (engine::Object* c = child(o, bodyGrid, "body" + std::to_string(getnum(body)))) tint(*c, "on", white);
  if (engine::Object* c = child(o, bodyGrid, "body" + std::to_string(getnum(MyData.nowBody))))
    tint(*c, "on", GM::CARDCOLOR[0]);
  setText(o, "mask/group/eq3/Text", GM::text(msg::character) + ": " + getBodyname(MyData.nowBody));
  sceneID = screen::equipment;
}

// Turns a character's ID into the place of its card, the number that ends the card's object name.
int equipPanel::getnum(int id) const { return equipment::cardOf(shopBody, id); }

std::string equipPanel::getBodyname(int id) const {
  for (size_t i = 0; i < shopBody.size(); ++i)
    if (shopBody[i] == id) return GM::text(bodyNames[i]);
  return {};
}

// ---- choosing

void equipPanel::placeCursor() {
  if (auto* in = input(scene())) in->moveCursor();
}

void equipPanel::clickEquip(int id) {
  // A refused choice changes no colours and makes no sound, but the cursor is still placed.
  if (!equipment::choose(MyData, id)) return placeCursor();
  setEquip();
  services::se(se::speak);
  placeCursor();
}

void equipPanel::clickEquipBody(int id) {
  // Here id is the place of a card, as handed to initializeBody, so the list that leads from
  // places to IDs goes along with it.
  if (!equipment::wear(MyData, shopBody, id)) return placeCursor();
  setEquip();
  services::se(se::speak);
  placeCursor();
}

bool equipPanel::receive(std::string_view name, const engine::MessageArg& arg) {
  // Clicks on cards arrive under these names, so they must agree with the ones handed to
  // equipBtn's bind.
  static const engine::Messages<equipPanel> table{
      {"showStart", &equipPanel::showStart},
      {"clickEquip", &equipPanel::clickEquip},
      {"clickEquipBody", &equipPanel::clickEquipBody},
  };
  return table.call(*this, name, arg) || _UIbase::receive(name, arg);
}

}  // namespace zmk
