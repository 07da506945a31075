/*
 * Screens are written as XML into a temporary folder and loaded through the content library with
 * the UI element kinds registered. The first test instantiates a whole dialog, lays it out, taps
 * its button and reads back what the attributes became. The second only checks a screen full of
 * mistakes and looks at the reported line numbers.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/content/library.h"
#include "engine/ui/field.h"
#include "engine/ui/graphics.h"
#include "engine/ui/kinds.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"

namespace engine::ui {
namespace {

namespace fs = std::filesystem;

// Owns a folder on disk for one test: the constructor replaces it and the destructor deletes it,
// so it has to outlive whatever still reads from it.
class ContentFolder {
public:
  ContentFolder(std::string_view screen, std::string_view xml) {
    // The process id keeps test processes running at the same time out of each other's folder. Two
    // of these objects alive in one process would share it, and the second would wipe the first's
    // screen.
    root_ = fs::temp_directory_path() / fmt::format("zmk-ui-{}", ::getpid());
    fs::remove_all(root_);
    fs::create_directories(root_ / "screens");
    // The stream is a temporary, closed at the end of this statement, so the XML is fully written
    // before a library reads it.
    std::ofstream(root_ / "screens" / fmt::format("{}.xml", screen)) << xml;
  }
  ~ContentFolder() { fs::remove_all(root_); }
  std::string root() const { return root_.string(); }

private:
  fs::path root_;
};

content::Kinds uiKinds() {
  content::Kinds k;
  registerUiKinds(k);
  return k;
}

// Answers "clickOK" as a screen's own component would.
class Screen : public Component {
public:
  // Stays -1 until a message arrives, which can't be mistaken for the button's argument, 2.
  int ok = -1;
  void clickOK(int n) { ok = n; }
  bool receive(std::string_view n, const MessageArg& a) override { return table.call(*this, n, a); }
  static inline const Messages<Screen> table{{"clickOK", &Screen::clickOK}};
};

TEST(UiKinds, AScreenWrittenAsContentLaysOutAndAnswersTaps) {
  ContentFolder folder("dialog", R"(<object>
  <canvas reference="540 960" match="0"/>
  <object name="shade"><rect stretch="true"/><image color="#00000080"/></object>
  <object name="waku" position="0 40 0">
    <rect anchor="0.5 0.5" size="440 300"/>
    <panel color="#ffd740" shadow="0 4"/>
    <object name="comment"><rect stretch="true" inset="20 100 20 20"/><text size="26" align="center" key="msg.12">Hello</text></object>
    <object name="input"><rect anchor="0.5 0.5" size="360 60"/><image/><field limit="20" masked="true"/>
      <object name="text"><rect stretch="true" inset="10 0 10 0"/><text wrap="false"/></object>
    </object>
    <object name="OK" position="0 -110 0">
      <rect anchor="0.5 0.5" size="200 70"/><panel radius="35" color="#2979ff"/><button send="clickOK" arg="2"/>
      <object name="Text"><rect stretch="true"/><text align="center">&#xE5CA; OK</text></object>
    </object>
    <object name="list"><rect anchor="0 0 1 0" size="0 40" pivot="0.5 0"/><mask/><scroll/><grid cell="40 40" columns="3"/><group alpha="0.5"/></object>
    <object name="opts"><rect/><toggle on="true"/><slider min="0" max="10" value="4" whole="true"/><dropdown options="A|B|C" value="2"/></object>
  </object>
</object>)");
  std::vector<content::Problem> problems;
  auto library = content::Library::load(uiKinds(), folder.root(), problems);
  for (auto& p : problems) ADD_FAILURE() << p.text();
  // The name is the folder and the file name without ".xml".
  ASSERT_TRUE(library->has("screens/dialog"));

  Scene scene;
  Ui ui(scene);
  Object* root = library->instantiate(scene, "screens/dialog", nullptr);
  ASSERT_NE(root, nullptr);
  Screen& screen = root->add<Screen>();
  ui.lookupText = [](const std::string& key) { return key == "msg.12" ? std::string("Looked up") : key; };
  // Rects are resolved here; the tap point and the canvasRect checks below depend on it.
  ui.layout({540.f, 960.f});

  Object* ok = root->find("waku/OK");
  ASSERT_NE(ok, nullptr);
  auto p = ui.tapPoint(*ok);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 270.f, 1.f);
  // Screen y runs down while positions run up: the middle at 480, less 40 for the raised window,
  // plus 110 for the button below its centre, gives 550.
  EXPECT_NEAR(p->y, 480.f - 40.f + 110.f, 1.f);
  ui.handle(TouchEvent{0, TouchEvent::Phase::began, *p});
  ui.handle(TouchEvent{0, TouchEvent::Phase::ended, *p});
  EXPECT_EQ(screen.ok, 2);

  EXPECT_EQ(root->find("waku/OK/Text")->get<Text>()->text, "\uE5CA OK");  // an icon by its code point

  Field* field = root->find("waku/input")->get<Field>();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->limit(), 20u);
  EXPECT_TRUE(field->masked);
  EXPECT_EQ(root->find("waku/comment")->get<Text>()->key, "msg.12");
  Box comment = root->find("waku/comment")->get<RectTransform>()->canvasRect();
  // The window is 440x300 about (270, 520) with y up, so it spans (50, 370) to (490, 670). The
  // inset reads left, bottom, right, top: 20 and 100 are added to the minimum, 20 and 20 taken
  // from the maximum.
  EXPECT_EQ(comment.min, glm::vec2(70.f, 470.f));  // the window's rect, inset
  EXPECT_EQ(comment.max, glm::vec2(470.f, 650.f));
  EXPECT_EQ(root->find("waku/list")->get<Group>()->alpha(), 0.5f);
  EXPECT_NE(root->find("waku/list")->get<ScrollView>(), nullptr);
  Object* opts = root->find("waku/opts");
  EXPECT_TRUE(opts->get<Toggle>()->isOn());
  EXPECT_EQ(opts->get<Slider>()->value(), 4.f);
  EXPECT_EQ(opts->get<Dropdown>()->value(), 2);
  // The shade stretched over the whole canvas lies under the window and takes what misses it.
  EXPECT_EQ(ui.hit({10.f, 10.f}), root->find("shade"));
}

TEST(UiKinds, FaultyElementsAreReportedWithTheirLine) {
  ContentFolder folder("bad", R"(<object>
  <canvas/>
  <object name="a"><text size="100000">huge</text></object>
  <object name="b"><rect anchor="1 2 3"/></object>
  <object name="c"><text align="middle"/></object>
  <object name="d"><button arg="1"/></object>
  <object name="e"><image src="picture.jpg" colour="#fff"/></object>
</object>)");
  auto problems = content::Library::check(uiKinds(), folder.root());
  std::vector<int> lines;
  for (auto& p : problems) lines.push_back(p.line);
  for (int line : {3, 4, 5, 6, 7}) EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

}  // namespace
}  // namespace engine::ui
