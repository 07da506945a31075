// Publishing is refused for every missing condition, and a refused or failed post takes no
// gold and loses nothing: the maker's screens with the shared overlays and a server client
// whose server is down.
#include <arpa/inet.h>
#include <chrono>
#include <functional>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/net/http.h"
#include "engine/render/painter.h"
#include "engine/system/files.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/config.h"
#include "data/drawing.h"
#include "data/localdb.h"
#include "data/savedata.h"
#include "server/apiController.h"
#include "server/gameHost.h"
#include "app/common/dialog.h"
#include "app/common/input.h"
#include "app/common/messageView.h"
#include "maker/makeListPanel.h"
#include "maker/makeWinDetail.h"
#include "maker/makeWinPublished.h"
#include "maker/makerKinds.h"
#include "maker/screenParts.h"
#include "../common/overlay_fixture.h"
#include "../data/savedata_fixtures.h"

namespace zmk {
namespace {

using testing::memoryStore;

// The maker side in a stage, with the dialog, the speech window and the cover, and a client
// of a server that nobody runs.
struct makerStage {
  testing::Stage stage;
  engine::Http http;
  gameHost host;
  memoryStore store;
  makeListPanel* list = nullptr;
  makeWinDetail* detail = nullptr;
  makeWinPublished* published = nullptr;
  messageView* speech = nullptr;
  zmk::dialog* question = nullptr;

  // The default address is port 1 on the local machine, where the tests expect no listener, so
  // requests fail. The kinds have to be registered before the library loads, because the templates
  // are read against them.
  explicit makerStage(const std::string& server = "http://127.0.0.1:1") {
    std::vector<engine::content::Problem> problems;
    engine::content::Kinds kinds = engine::content::engineKinds();
    registerCommonKinds(kinds);
    registerInputKinds(kinds);
    registerMakerKinds(kinds);
    stage.scene.setTemplates(engine::content::Library::load(kinds, std::string(ZMK_SOURCE_DIR) + "/content", problems));
    GM::message.assign(1000, "");
    // Each message gets a text of its own, so comparing with GM::text(id) tells one refusal from
    // another without depending on the shipped wording.
    for (int id = 0; id < 1000; ++id) GM::message[id] = "m" + std::to_string(id);
    engine::Object* make = stage.add("screens/maker/make");
    list = make->find("makeListPanel")->get<makeListPanel>();
    detail = make->find("makeListPanel/winDetail")->get<makeWinDetail>();
    published = make->find("makeListPanel/winPublished")->get<makeWinPublished>();
    stage.add("screens/common/cover")->setName("blackScreen");
    engine::Object* m = stage.add("screens/common/message");
    m->setName("messageView");
    speech = m->get<messageView>();
    engine::Object* d = stage.add("screens/common/dialog");
    d->setName("dialog");
    question = d->get<zmk::dialog>();
    std::string error;
    auto settings = loadSettings(ZMK_SOURCE_DIR "/config/default.json", std::nullopt, error);
    (*settings)["serverUrlProd"] = server;
    auto api = gameHost::settingsFrom(*settings, error);
    stage.scene.create("main").add<apiController>(http, host, *api);
    stage.gate();
  }
  // Game time, not real time: 0.5 is 30 frames, run as fast as they go. http is polled before each
  // frame so that an answer which has arrived is handled within the same loop.
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.f); ++i) {
      http.poll();
      stage.frame();
    }
  }
  // Frames until the speech window says something, for at most the real time given.
  void untilSaid(double realSeconds) {
    // A network answer takes real time while frames take almost none, so the limit is measured on
    // the steady clock and the loop sleeps between steps. A timeout is not reported here; the
    // caller sees it as an empty said().
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (said().empty() && std::chrono::steady_clock::now() < until) {
      seconds(0.1f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Runs on for half a second of game time before the caller reads the window.
    seconds(0.5f);
  }
  // Frames until the condition holds, for at most the real time given.
  bool until(const std::function<bool()>& done, double realSeconds = 10.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // The condition is tested before the clock, so one that already holds runs no frames and
    // succeeds even with no time left.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      seconds(0.05f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Taps the speech window away.
  void readOn() {
    // The limit of 20 taps ends the loop if the window does not close.
    for (int i = 0; i < 20 && speech->object().activeSelf(); ++i) {
      speech->clickMe();
      seconds(0.3f);
    }
  }
  // What the speech window says now; empty when it is closed.
  std::string said() const { return speech->object().activeSelf() ? speech->shownText() : ""; }
};

// Gives the same fingerprint as the makeThumbKey set in SetUp, the byte count of the picture file.
// A missing file counts as 0 bytes.
std::string thumbSize(const dungeonCard& c) {
  return std::to_string(engine::files::read(GM::getPath() + c.getName() + "/thumb.png").value_or(bytes{}).size());
}

// The screens work on the global MyData and GM folders, so the fixture keeps the old values, puts
// a fresh save and a folder of its own in place, and restores them afterwards.
struct publishing : ::testing::Test {
  savedata saved;
  std::optional<std::string> oldData;
  memoryStore store;

  void SetUp() override {
    testing::useShippedKeys();
    saved = MyData;
    oldData = GM::dataFolder;
    // The folder carries the test's name, so tests of this fixture do not share files, and what an
    // earlier run left is removed first.
    std::string base = ZMK_BINARY_DIR "/tests-maker-publish-" +
                       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::files::removeTree(base);
    GM::setFolders(base);
    savedata::attach(&store);
    MyData = savedata::fresh();
    MyData.userName = "Maker";
    // The byte count stands in for a real fingerprint, which lets a test work out the expected key
    // itself.
    makeListPanel::host.makeThumbKey = [](const bytes& b) { return std::to_string(b.size()); };
    engine::files::makeDirectories(GM::getPath());
    engine::files::makeDirectories(GM::getSavePath());
    flagDB::setFlag("pubtut");  // the window's one-time hint was read
  }
  void TearDown() override {
    makeListPanel::host = {};
    // The store is a member of this fixture and goes away with it, so the save is detached from it
    // before that.
    savedata::attach(nullptr);
    MyData = saved;
    GM::setFolders(oldData);
  }
  // A dungeon ready to post from published slot 0: cleared, named, with a thumbnail.
  // The lever dungeon as drawn, with its play map and a picture.
  dungeonCard ready() {
    std::string error;
    // Each step runs only if the one before it gave a result, and error carries the reason of the
    // one that failed into the check below.
    auto text = engine::files::readText(ZMK_SOURCE_DIR "/content/dungeons/lever.dungeon");
    auto drawing = text ? readDrawing(*text, "lever.dungeon", error) : std::nullopt;
    auto folder = drawing ? saveDrawing(*drawing, GM::getPath(), error) : std::nullopt;
    EXPECT_TRUE(folder) << error;
    dungeonCard card = *makeListPanel::loadLocalFile(folder.value_or(""));
    card.name = "Cave";
    // permit is the mark of a cleared test play; without it the post is refused with
    // needClearedTestPlay.
    card.permit = true;
    EXPECT_TRUE(card.save());
    // 8 by 8 pixels of four bytes, 256 in all; the tests need a picture to exist, not what it
    // shows.
    engine::Image picture{8, 8, std::vector<uint8_t>(8 * 8 * 4, 200)};
    EXPECT_TRUE(engine::savePng(GM::getPath() + card.getName() + "/thumb.png", picture));
    return card;
  }
};

TEST_F(publishing, EachRefusalOfAPostShowsItsTextTakesNoGoldAndLosesNothing) {
  struct refusal {
    const char* what;
    std::function<void(dungeonCard&)> setUp;
    int message;
    // True for refusals that come after the player has agreed to the fee, which here are too
    // little gold and a server that is down.
    bool afterFeeQuestion;
  } refusals[] = {
      {"not cleared", [](dungeonCard& c) { c.permit = false; }, msg::needClearedTestPlay, false},
      {"no name", [](dungeonCard& c) { c.name.clear(); }, msg::needDungeonName, false},
      {"no player name", [](dungeonCard&) { MyData.userName.clear(); }, msg::needPlayerName, false},
      {"forbidden word", [](dungeonCard& c) { c.comment = "mail me at someone@example.com"; }, msg::forbiddenWord,
       false},
      {"too little gold", [](dungeonCard&) { MyData.gold = makeWinPublished::fee - 1; }, msg::notEnoughGold, true},
      {"server down", [](dungeonCard&) {}, msg::serverError, true},
  };
  for (const refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    // A fresh save and a new dungeon for each row, so that the row's setUp breaks one condition
    // and nothing is carried over from the row before.
    MyData = savedata::fresh();
    MyData.userName = "Maker";
    dungeonCard card = ready();
    r.setUp(card);
    // Saved after setUp so that the card on disk has the same defect as the one handed to the
    // window.
    ASSERT_TRUE(card.save());
    MyData.publishedBox[0] = card.getName();
    // Read after setUp, because the gold row lowers it to one less than the fee.
    int gold = MyData.gold;

    makerStage s;
    s.list->nowBoxNumber = 0;
    s.published->showStart(card);
    s.seconds(0.5f);
    s.published->clickPost();
    s.seconds(0.5f);
    if (r.afterFeeQuestion) {
      EXPECT_EQ(s.said(), "") << "the fee is asked first";
      s.question->clickOK();
      s.untilSaid(10.0);
    }
    EXPECT_EQ(s.said(), GM::text(r.message));
    EXPECT_EQ(MyData.gold, gold);
    // Read back from disk: the card in memory would not show what the refused post did to the
    // stored one.
    auto stored = makeListPanel::loadLocalFile(card.getName());
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->active);
    EXPECT_EQ(stored->name, card.name);
    EXPECT_EQ(MyData.publishedBox[0], card.getName());
    for (const char* file : {"card.bin", "map.bin", "thumb.png"})
      EXPECT_TRUE(engine::files::exists(GM::getPath() + card.getName() + "/" + file)) << file;
    // The next row draws the same dungeon again and should not find this row's files.
    engine::files::removeTree(GM::getPath());
  }
}

TEST_F(publishing, TheLocalWindowRefusesAMissingOrReplacedThumbnailAndKeepsTheSlot) {
  struct refusal {
    const char* what;
    std::function<void(dungeonCard&)> setUp;
    bool refused;
  } cases[] = {
      {"no thumbnail", [](dungeonCard& c) { engine::files::remove(GM::getPath() + c.getName() + "/thumb.png"); }, true},
      {"replaced thumbnail", [](dungeonCard& c) { c.thumbKey = std::string("1"); }, true},
      {"thumbnail as taken", [](dungeonCard& c) { c.thumbKey = thumbSize(c); }, false},
      {"copy without a fingerprint", [](dungeonCard& c) { c.thumbKey = std::nullopt; }, false},
  };
  // The window compares the card's key with the picture as it is now: "1" cannot match, since a
  // PNG is longer than one byte, while a card with no key is let through.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MyData = savedata::fresh();
    dungeonCard card = ready();
    c.setUp(card);
    ASSERT_TRUE(card.save());
    MyData.myBox[2] = card.getName();

    makerStage s;
    s.list->nowBoxNumber = 2;
    s.detail->showStart(card);
    s.seconds(0.5f);
    s.detail->clickPublic();
    s.seconds(0.6f);
    // Silence alone would not prove success, so the next check also wants the list waiting for a
    // published slot.
    EXPECT_EQ(s.said(), c.refused ? GM::text(msg::thumbnailNeeded) : "");
    EXPECT_EQ(s.list->selectMode, !c.refused) << "picking a published slot";
    EXPECT_EQ(MyData.myBox[2], card.getName());
    engine::files::removeTree(GM::getPath());
  }
}

// The local test server on a port of its own, stopped with the object.
struct localServer {
  // -1 means no server is running. stop() puts it back, which is what lets the constructor's loop
  // try again.
  pid_t pid = -1;
  int port = 0;
  explicit localServer(const std::string& data) {
    // freePort lets go of the port before the server takes it, so another process may get there
    // first; a new port is picked for each of up to five attempts. If all fail, pid stays -1 and
    // the test has to check for it.
    for (int attempt = 0; attempt < 5 && pid < 0; ++attempt) {
      port = freePort();
      pid = fork();
      if (pid == 0) {
        std::string portText = std::to_string(port);
        execl(ZMK_BINARY_DIR "/zmk-server", "zmk-server", "--data", data.c_str(), "--port", portText.c_str(),
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit ends the child at once, without running the exit
        // handlers and buffers it copied from the test process. The parent then notices that
        // nothing listens.
        _exit(127);
      }
      if (!listening(10.0)) stop();
    }
  }
  ~localServer() { stop(); }
  void stop() {
    // kill with -1 or 0 would signal whole groups of processes instead of one, so nothing is sent
    // without a real child. This also makes a second call harmless, as when the destructor follows
    // a failed start.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // Waiting collects the child, so it has ended before a new attempt or the test's clean-up goes
    // on.
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }
  static int freePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    // Port 0 asks the system to pick a free port, and getsockname then reads which one it was.
    a.sin_family = AF_INET, a.sin_addr.s_addr = htonl(INADDR_LOOPBACK), a.sin_port = 0;
    socklen_t size = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
    close(fd);
    return ntohs(a.sin_port);
  }
  bool listening(double seconds) const {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // A started process is not yet a listening one, so readiness is probed by connecting, about
    // every 20 milliseconds. A new socket is made for each try.
    while (std::chrono::steady_clock::now() < until) {
      int fd = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET, a.sin_addr.s_addr = htonl(INADDR_LOOPBACK), a.sin_port = htons(uint16_t(port));
      bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      close(fd);
      if (ok) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
};

TEST_F(publishing, PostModifyWithdrawAndBackToTheWorkshopAgainstTheServer) {
  // Declared before the stage, so it is destroyed after it and the server outlives its client. Its
  // data lies in the fixture's folder.
  localServer server(GM::dataFolder + "/server");
  ASSERT_GT(server.pid, 0) << "the local server did not start";
  dungeonCard card = ready();
  MyData.publishedBox[0] = card.getName();
  makerStage s(server.base());
  auto* client = makerUi::api(s.stage.scene);
  client->setUserId();
  // The id comes with the server's answer some frames later, and the post below waits until it is
  // there.
  ASSERT_TRUE(s.until([] { return !MyData.userId.empty(); })) << "no user id";

  s.list->nowBoxNumber = 0;
  s.published->showStart(card);
  s.seconds(0.5f);
  s.published->clickPost();
  s.seconds(0.5f);
  s.question->clickOK();
  ASSERT_TRUE(s.until([&] { return s.said() == GM::text(msg::posted); })) << s.said();
  // 1000 is the gold of a fresh save.
  EXPECT_EQ(MyData.gold, 1000 - makeWinPublished::fee) << "the fee is taken once the server took it";
  // The stored card must carry the id and the publishing date as well as the active mark, since
  // the later steps load it from disk.
  auto posted = makeListPanel::loadLocalFile(card.getName());
  ASSERT_TRUE(posted);
  EXPECT_TRUE(posted->active);
  EXPECT_GT(posted->id, 0);
  EXPECT_GT(posted->datePublished, 0);
  s.readOn();

  // A changed name goes to the server through the end button's save form.
  makerUi::setFieldText(s.published->object(), "infobox/InputName", "Cave II");
  // This switches the window to its save form, and the button pressed next does what the form
  // says: with editTitle set it sends the new name, without it it withdraws the dungeon.
  s.published->changeTitleComment();
  ASSERT_TRUE(s.published->editTitle);
  s.published->clickTerminatePublish();
  s.seconds(0.5f);
  s.question->clickOK();
  ASSERT_TRUE(s.until([&] { return makeListPanel::loadLocalFile(card.getName())->name == "Cave II"; }));
  EXPECT_FALSE(s.published->editTitle) << "back to its withdraw form";

  // The same button again, now in the withdraw form, so the question confirmed below ends the
  // publishing.
  s.published->clickTerminatePublish();
  s.seconds(0.5f);
  s.question->clickOK();
  ASSERT_TRUE(s.until([&] { return !makeListPanel::loadLocalFile(card.getName())->active; }));
  auto withdrawn = makeListPanel::loadLocalFile(card.getName());
  EXPECT_FALSE(withdrawn->permit) << "a new cleared test play is needed";
  EXPECT_EQ(withdrawn->id, 0);
  EXPECT_EQ(withdrawn->name, "Cave II");
  s.seconds(0.5f);

  // Moving back takes two steps: this call only puts the list into select mode, and the tap on
  // card 5 then fills workshop slot 5, empties published slot 0 and moves the list to box 5.
  s.published->clickReturnMyBox();
  s.seconds(0.5f);
  ASSERT_TRUE(s.list->selectMode);
  s.list->clickCard(5);
  s.seconds(0.5f);
  EXPECT_EQ(MyData.myBox[5], card.getName());
  EXPECT_EQ(MyData.publishedBox[0], "");
  EXPECT_EQ(s.list->nowBoxNumber, 5);
}

TEST(publishRules, PricesStepAndStatisticsRead) {
  // Prices go round a fixed ladder: 20 steps to 50, and 100 starts again at 0. 30 is not on it and
  // stays as it is.
  EXPECT_EQ(makeWinPublished::nextPrice(100), 0);
  EXPECT_EQ(makeWinPublished::nextPrice(0), 10);
  EXPECT_EQ(makeWinPublished::nextPrice(20), 50);
  EXPECT_EQ(makeWinPublished::nextPrice(30), 30) << "an odd price stays";
  // Two of three plays failed, 66.66 percent, which is cut to one decimal and not rounded up to
  // 66.7.
  EXPECT_EQ(makeWinPublished::failureRate(3, 1), "66.6%");
  EXPECT_EQ(makeWinPublished::failureRate(0, 0), "-");
  // No stage fills the message table here, and timeText takes its separators from it. 12345
  // hundredths are 123.45 s, so 2:03.45.
  GM::message.assign(300, "");
  GM::message[msg::timeMinutes] = ":", GM::message[msg::timeSeconds] = ".";
  EXPECT_EQ(makeWinPublished::timeText(12345), "2:03.45");
  EXPECT_EQ(makeWinPublished::timeText(0), "-");
}

}  // namespace
}  // namespace zmk
