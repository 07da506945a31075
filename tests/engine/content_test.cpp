/*
 * Loads XML templates from small content folders and checks the objects built from them and the
 * problems reported. Loading turns each element into a Build through the registered Kinds, filling
 * in parameters, variants and includes; Scene::instantiate later runs those builds on new objects.
 * Faults are found while loading and listed with file and line, and a template that has one is
 * left out, so at run time it is only a null result. The last test puts the same check through the
 * zmk-pack program.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/content/library.h"
#include "engine/scene/scene.h"

namespace engine::content {
namespace {

namespace fs = std::filesystem;

// A component kind with one attribute of each sort, as another room would register it.
class Gauge : public Component {
public:
  Vec3 size{1.f};
  Color tint{1.f};
  int count = 0;
  bool round = false;
  int mode = 0;
  bool sawChild = false;
  // foot is a child that only the included template supplies, so the flag stays false if awake()
  // runs before the tree is complete.
  void awake() override { sawChild = object().child("foot") != nullptr; }
};
class Marker : public Component {};

Kinds testKinds() {
  Kinds k;
  // A kind works in two stages. This outer function reads and checks the attributes while the
  // library loads, when a fault can still be tied to its line; the function it returns runs for
  // every object built. It captures the values by copy, because the Element is not there any more
  // by then.
  k.add("gauge", [](Element& e) -> Build {
    Vec3 size = e.vec3("size", Vec3(1.f));
    Color tint = e.color("tint", Color(1.f));
    int count = e.integer("count", 0);
    bool round = e.flag("round", false);
    // The words map to 1 and 2, so the default 0 shows that no mode was given.
    int mode = e.choice<int>("mode", {{"slow", 1}, {"fast", 2}}, 0);
    // Only checks that the named template exists, so a wrong name is reported on loading and not
    // when something is first spawned.
    if (auto spawn = e.text("spawn")) e.requireTemplate(*spawn);
    return [=](Object& o) {
      Gauge& g = o.add<Gauge>();
      g.size = size, g.tint = tint, g.count = count, g.round = round, g.mode = mode;
    };
  });
  k.component<Marker>("marker");
  k.add("label", [](Element& e) -> Build {
    // A required attribute: without it the element is a problem, also when the kind is named in a
    // components list, which cannot carry attributes.
    std::string text = e.required("text");
    return [=](Object& o) { o.setName(text); };
  });
  k.layer("Event", 9);
  return k;
}

// A content folder in a fresh temporary directory, written from (path, text) pairs.
class Folder {
public:
  explicit Folder(std::initializer_list<std::pair<std::string, std::string>> files) {
    // Process id and counter keep folders apart, both between test programs running at once and
    // between folders of one test; a leftover with the same name is removed first.
    root_ = fs::temp_directory_path() / fmt::format("zmk-content-{}-{}", ::getpid(), counter_++);
    fs::remove_all(root_);
    for (auto& [path, text] : files) {
      fs::create_directories((root_ / path).parent_path());
      // The stream is a temporary and closes at the end of the statement, so the text is on disk
      // before a library reads it.
      std::ofstream(root_ / path) << text;
    }
  }
  ~Folder() { fs::remove_all(root_); }
  std::string root() const { return root_.string(); }

private:
  fs::path root_;
  static inline int counter_ = 0;
};

TEST(Content, BuildsVariantsWithParametersIncludesAndChildren) {
  Folder folder({
      {"templates/event/lever.xml", R"(<object variants="3" tag="switch event" layer="Event" components="marker">
  <parameters tint="#f00|#0f0|#00f" height="1"/>
  <include path="parts/base" legs="$variant"/>
  <object name="handle" position="0 $height 0" rotation="0 0 90" scale="2" active="false">
    <gauge tint="$tint" size="1, 2, 3" count="${variant}" round="true" mode="fast"/>
  </object>
</object>)"},
      {"templates/parts/base.xml", R"(<object tag="base" name="base" position="0 5 0">
  <parameters legs="4"/>
  <gauge count="$legs"/>
  <object name="foot"/>
</object>)"},
      {"screens/title.xml", R"(<object name="Title"><object name="logo"/></object>)"},
  });
  std::vector<Problem> problems;
  auto library = Library::load(testKinds(), folder.root(), problems);
  for (auto& p : problems) ADD_FAILURE() << p.text();
  // Three variants become three templates numbered from 0, while one without variants keeps its
  // plain name. The templates folder is dropped from the path, but screens stays in it.
  EXPECT_EQ(library->paths(),
            (std::vector<std::string>{"event/lever0", "event/lever1", "event/lever2", "parts/base", "screens/title"}));

  Scene scene;
  scene.setTemplates(library);
  Object* lever = scene.instantiate("event/lever2", Vec3(3.f, 0.f, 0.f), Quat(1.f, 0.f, 0.f, 0.f));
  ASSERT_NE(lever, nullptr);
  EXPECT_EQ(lever->name(), "lever2");
  // Tags add up: the template's own come first, then those of the include.
  EXPECT_EQ(lever->tags(), (std::vector<std::string>{"switch", "event", "base"}));
  EXPECT_EQ(lever->layer(), 9);
  EXPECT_EQ(lever->position(), Vec3(3.f, 0.f, 0.f));  // the included root's name and place are not used
  EXPECT_NE(lever->get<Marker>(), nullptr);
  Gauge* legs = lever->get<Gauge>();
  ASSERT_NE(legs, nullptr);
  EXPECT_EQ(legs->count, 2);    // the include's parameter, given the variant
  EXPECT_TRUE(legs->sawChild);  // awake() runs once the whole tree is there
  Object* handle = lever->child("handle");
  ASSERT_NE(handle, nullptr);
  EXPECT_FALSE(handle->activeSelf());
  // The value of $height. A parameter with a single value serves all variants.
  EXPECT_EQ(handle->local().position.y, 1.f);
  EXPECT_EQ(handle->local().scale, Vec3(2.f));
  EXPECT_NEAR(handle->euler().z, 90.f, 1e-3);
  Gauge* g = handle->get<Gauge>();
  ASSERT_NE(g, nullptr);
  // Variant 2 takes the third of the values split by bars, #00f; variant 0, checked further down,
  // takes #f00.
  EXPECT_EQ(g->tint, Color(0.f, 0.f, 1.f, 1.f));
  EXPECT_EQ(g->size, Vec3(1.f, 2.f, 3.f));
  EXPECT_EQ(g->count, 2);
  EXPECT_TRUE(g->round);
  EXPECT_EQ(g->mode, 2);
  EXPECT_EQ(scene.instantiate("event/lever0")->child("handle")->get<Gauge>()->tint, Color(1.f, 0.f, 0.f, 1.f));
  ASSERT_NE(scene.instantiate("screens/title"), nullptr);
  EXPECT_NE(scene.find("Title/logo"), nullptr);
}

TEST(Content, AMissingOrBrokenTemplateIsANullResultAtRunTime) {
  Folder folder({{"templates/good.xml", "<object/>"}, {"templates/bad.xml", "<object><nonsense/></object>"}});
  std::vector<Problem> problems;
  Scene scene;
  scene.setTemplates(Library::load(testKinds(), folder.root(), problems));
  EXPECT_EQ(problems.size(), 1u);
  EXPECT_NE(scene.instantiate("good"), nullptr);
  EXPECT_EQ(scene.instantiate("bad"), nullptr);
  EXPECT_EQ(scene.instantiate("nowhere/at/all"), nullptr);
  // Without a variants attribute there is no numbered form of the name.
  EXPECT_FALSE(scene.templates()->has("good0"));
  // A scene that was never given templates answers in the same way as one that lacks the name.
  Scene bare;
  EXPECT_EQ(bare.instantiate("good"), nullptr);
}

TEST(Content, ProblemsCarryFileAndLine) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"<object>\n  <gauge sise=\"1 1 1\"/>\n</object>", 2, "unknown attribute sise=\"…\" on <gauge>"},
      {"<object>\n\n  <wheel/>\n</object>", 3, "unknown element <wheel>"},
      {"<object components=\"marker wheel\"/>", 1, "unknown component \"wheel\""},
      {"<object>\n  <object components=\"label\"/>\n</object>", 2, "<label> needs text=\"…\""},
      {"<object>\n  <gauge size=\"1 2\"/>\n</object>", 2, "size=\"1 2\" is not three numbers"},
      {"<object>\n  <gauge tint=\"#12\"/>\n</object>", 2, "tint=\"#12\" is not a colour"},
      {"<object>\n  <gauge count=\"two\"/>\n</object>", 2, "count=\"two\" is not a whole number"},
      {"<object>\n  <gauge mode=\"warp\"/>\n</object>", 2, "\"warp\" is not a mode (one of slow, fast)"},
      {"<object>\n  <gauge count=\"$legs\"/>\n</object>", 2, "unknown parameter $legs"},
      {"<object variants=\"2\">\n  <parameters a=\"1|2|3\"/>\n</object>", 2, "a has 3 values for 2 variants"},
      {"<object variants=\"many\"/>", 1, "variants=\"many\" is not a count"},
      {"<object>\n  <object>\n    <parameters a=\"1\"/>\n  </object>\n</object>", 3, "<parameters> belong to"},
      {"<object>\n  <include path=\"nowhere\"/>\n</object>", 2, "no template \"nowhere\" to include"},
      {"<object>\n  <include path=\"me\"/>\n</object>", 2, "\"me\" includes itself"},
      {"<object>\n  <gauge spawn=\"ghost\"/>\n</object>", 2, "no template \"ghost\""},
      {"<object layer=\"Sky\"/>", 1, "layer=\"Sky\" is neither a layer name"},
      {"<object>\n  <object name=\"a\">\n</object>", 3, "end"},
      {"<screen/>", 1, "a template is an <object>, not <screen>"},
      {"<object>hello</object>", 1, "<object> takes no text"},
  };
  for (const Case& c : cases) {
    Folder folder({{"templates/me.xml", c.text}});
    std::vector<Problem> problems = Library::check(testKinds(), folder.root());
    ASSERT_FALSE(problems.empty()) << c.text;
    EXPECT_EQ(problems[0].file, folder.root() + "/templates/me.xml");
    EXPECT_EQ(problems[0].line, c.line) << c.text;
    EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].text();
    // One fault must give one problem: a bad attribute or element may not set off further reports.
    EXPECT_EQ(problems.size(), 1u) << problems.back().text();
  }
}

TEST(Content, AProblemInAnIncludedFileIsReportedThereAndSpoilsTheIncluder) {
  Folder folder({{"templates/a.xml", "<object>\n  <include path=\"b\" legs=\"3\" feet=\"2\"/>\n</object>"},
                 {"templates/b.xml", "<object>\n  <parameters legs=\"1\"/>\n  <gauge count=\"x$legs\"/>\n</object>"}});
  std::vector<Problem> problems;
  auto library = Library::load(testKinds(), folder.root(), problems);
  std::vector<std::string> texts;
  for (auto& p : problems) texts.push_back(p.text());
  EXPECT_EQ(texts,
            (std::vector<std::string>{folder.root() + "/templates/a.xml:2: unknown attribute feet=\"…\" on <include>",
                                      folder.root() + "/templates/b.xml:3: count=\"x1\" is not a whole number",
                                      folder.root() + "/templates/b.xml:3: count=\"x3\" is not a whole number"}));
  EXPECT_FALSE(library->has("a"));
  EXPECT_FALSE(library->has("b"));
}

TEST(Content, PackCheckFailsWithTheProblemsAndPassesCleanContent) {
  std::string pack = ZMK_BINARY_DIR "/zmk-pack";
  // The program is a separate build target, so a build of the tests alone skips this one instead
  // of failing.
  if (!fs::exists(pack)) GTEST_SKIP() << "zmk-pack is not built";
  Folder bad({{"templates/me.xml", "<object>\n  <wheel/>\n</object>"}});
  Folder good({{"templates/me.xml", "<object><object name=\"x\"/></object>"}});
  // Lies beside the templates folder, so it is not taken for content, and goes away with the
  // temporary folder.
  std::string out = bad.root() + "/out.txt";
  // The shell sends the error stream to the file. A nonzero status is what lets a build stop on
  // faulty content.
  EXPECT_NE(std::system((pack + " check " + bad.root() + " 2>" + out).c_str()), 0);
  std::ifstream in(out);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, bad.root() + "/templates/me.xml:2: unknown element <wheel>");
  EXPECT_EQ(std::system((pack + " check " + good.root() + " >/dev/null").c_str()), 0);
}

}  // namespace
}  // namespace engine::content
