// The client's wire form, byte for byte, and its text and address rules.
#include <sys/utsname.h>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "host.h"

using namespace testing::net;
using namespace std::string_literals;
using zmk::apiClient;

namespace {

// Base64 gives four characters for every three bytes begun, so 1 to 3 bytes make 4 characters and
// 4 bytes make 8; an empty input makes an empty string. EVP_EncodeBlock also writes a closing NUL,
// which falls on the string's own terminator.
std::string base64(const std::string& bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                  static_cast<int>(bytes.size()));
  return out;
}

// The one request a call sends to a peer that answers with the given body.
std::string capture(const std::function<void(apiClient&, device&)>& call, const std::string& body = "1") {
  FakePeer peer(FakePeer::Mode::reply, FakePeer::answer(200, body));
  engine::Http http;
  device dev("request-capture");
  // A fixed identity keeps the identity headers the same on every run. The call runs after these
  // lines, so a test can still change the record or the clock before its request is built.
  dev.record.userId = "usr0001234";
  dev.record.apiToken = "T0k3n";
  dev.record.userName = "Ann";
  apiClient api(http, dev, clientSettings("http://127.0.0.1:" + std::to_string(peer.port())));
  // The pump below waits twice this long, so a request that gets no answer reaches its own timeout
  // before the wait is given up.
  api.request_timeout = patientSeconds;
  call(api, dev);
  // Both conditions matter: the peer must have the request, and the client must have finished with
  // its reply, because the callbacks may refer to locals that end with this function.
  pumpUntil(
      http, [&] { return !peer.requests().empty() && http.pending() == 0; }, 2 * patientSeconds);
  auto got = peer.requests();
  // ASSERT_EQ cannot be used in a function that returns a value. With nothing received the caller
  // gets an empty string, and this check has already marked the test as failed.
  EXPECT_EQ(got.size(), 1u);
  return got.empty() ? std::string() : got[0];
}

// The system language is part of the headers, so each test starts from the same locale. LC_ALL and
// LC_MESSAGES take precedence over LANG and must be unset for the LANG value to count.
class Request : public ::testing::Test {
protected:
  void SetUp() override {
    buildSettings();
    setenv("LANG", "en_US.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
  }
};

}  // namespace

// The whole request is compared as one string, so a header in another place or a changed line
// ending fails just as a wrong value does. Values that differ by run or machine are read back or
// worked out first.
TEST_F(Request, PinsTheHeadersAndTheMultipartBody) {
  std::string sent = capture([](apiClient& api, device&) {
    api.modifyMap(
        42, "Lever Hall", "", [] {}, [] {}, [] {});
  });
  // The boundary is read from the request, 9 characters after the start of "boundary=", and then
  // required in every separator of the body. A boundary shorter than 40 characters would bring the
  // line ending into the substring and fail the letter-or-digit check; a longer one fails the
  // final comparison.
  size_t at = sent.find("boundary=");
  ASSERT_NE(at, std::string::npos);
  std::string boundary = sent.substr(at + 9, 40);
  for (char c : boundary) ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
  utsname u{};
  uname(&u);
  // The length 4 leaves out the literal's closing NUL. The header can be compared only because the
  // same text encrypts to the same bytes each time.
  auto gold = zmk::Crypt::AES::EncryptAES(std::span(reinterpret_cast<const uint8_t*>("1000"), 4));
  // Every separator starts with its own line break, so the body opens with an empty line's worth
  // of "\r\n" that Content-Length counts too. Text parts say "encoding=utf-8" while the file part
  // says "charset=utf-8", and the empty comment travels as one space. These spellings are part of
  // the pinned form.
  std::string body = "\r\n--" + boundary +
                     "\r\nContent-Disposition: form-data; name=\"dungeon_id\"\r\n"
                     "Content-Type: text/plain; encoding=utf-8\r\n\r\n42"
                     "\r\n--" +
                     boundary +
                     "\r\nContent-Disposition: form-data; name=\"name\"\r\n"
                     "Content-Type: text/plain; encoding=utf-8\r\n\r\nLever Hall"
                     "\r\n--" +
                     boundary +
                     "\r\nContent-Disposition: form-data; name=\"comment\"\r\n"
                     "Content-Type: text/plain; encoding=utf-8\r\n\r\n "
                     "\r\n--" +
                     boundary +
                     "\r\nContent-Disposition: form-data; filename=\"file.txt\"\r\n"
                     "Content-Type: text/plain; charset=utf-8\r\n\r\ndummy"
                     "\r\n--" +
                     boundary + "--\r\n";
  // The peer's port is chosen at run time, so the Host line is copied from the request, without
  // its line ending, and only its position is pinned.
  std::string host = sent.substr(sent.find("Host: "), sent.find("\r\n", sent.find("Host: ")) - sent.find("Host: "));
  std::string expected = "POST /Api/Dungeon/modify HTTP/1.1\r\n" + host +
                         "\r\n"
                         "Accept: */*\r\n"
                         "Content-Type: multipart/form-data; boundary=" +
                         boundary +
                         "\r\n"
                         "app-user-id: usr0001234\r\n"
                         "app-user-name: QW5u\r\n"
                         "app-user-g: " +
                         base64(std::string(gold->begin(), gold->end())) +
                         "\r\n"
                         "app-type: sp\r\n"
                         "app-platform: TGludXg=\r\n"
                         "app-token: bf4346848fb088a1641b1f4c9fe1ea74bb3e0b9112bd171edbf3ca4c8a276e13\r\n"
                         "app-ver: 100\r\n"
                         "app-lang: English\r\n"
                         "app-lang-sys: English\r\n"
                         "app-os: " +
                         base64(std::string(u.sysname) + " " + u.release) +
                         "\r\n"
                         "Content-Length: " +
                         std::to_string(body.size()) + "\r\n\r\n" + body;
  EXPECT_EQ(sent, expected);
}

// With the server token cleared, app-token depends on the clock and language, so both are fixed to
// get a constant value. Clearing has to happen inside the call, since capture fills in a token
// first.
TEST_F(Request, TheTokenWithoutAServerTokenIsTheDateAndLanguage) {
  std::string sent = capture([](apiClient& api, device& dev) {
    dev.record.apiToken.clear();
    dev.clock = 1798545600;  // 2026-12-29 12:00 on the local clock
    api.getRecommendTagList([](auto&) {}, [] {});
  });
  EXPECT_NE(sent.find("GET /Api/Tag/getRecommendList HTTP/1.1\r\n"), std::string::npos);
  EXPECT_NE(sent.find("app-token: 4b32566a8ec544a64cec6421c5b4bff3ee50231f59c9f7087bd30c94e0c82aa3\r\n"),
            std::string::npos);
  // A GET has no form, and so must not announce a content type.
  EXPECT_EQ(sent.find("Content-Type"), std::string::npos);
}

TEST_F(Request, FieldsOfEachCallGoOutInOrder) {
  auto body = [](const std::string& request) { return request.substr(request.find("\r\n\r\n") + 4); };
  // Turns a multipart body into one "attribute=value" string per part, in the order sent, such as
  // name="dungeon_id"=7. The searched prefix is 32 characters long, so the attribute starts at at
  // + 32 and runs to the line's end; the value lies between the blank line and the next separator.
  auto fields = [&](const std::string& request) {
    std::vector<std::string> out;
    std::string b = body(request);
    // The step of one moves past the match just handled; without it find would return the same
    // part forever.
    for (size_t at = 0; (at = b.find("Content-Disposition: form-data; ", at)) != std::string::npos; ++at) {
      size_t start = b.find("\r\n\r\n", at) + 4;
      size_t end = b.find("\r\n--", start);
      out.push_back(b.substr(at + 32, b.find("\r\n", at) - at - 32) + "=" + b.substr(start, end - start));
    }
    return out;
  };
  EXPECT_EQ(fields(capture([](apiClient& api, device&) { api.sendPlayResult(7, 2, 3.f); })),
            (std::vector<std::string>{"name=\"dungeon_id\"=7", "name=\"result_type\"=2", "name=\"play_time\"=3.0000",
                                      "filename=\"file.txt\"=dummy"}));
  // The two numbers are turned into words before sending, and the dungeon fields of other calls do
  // not appear.
  EXPECT_EQ(fields(capture([](apiClient& api, device&) {
              api.getRanking(
                  7, 5, [](auto&) {}, [] {}, [] {});
            })),
            (std::vector<std::string>{"name=\"type\"=gold", "name=\"kind\"=all", "filename=\"file.txt\"=dummy"}));
  // The caller gives the list type, target and page; the call adds world_flg and add_sp_flg
  // itself. As with an empty comment, an empty target becomes a single space.
  EXPECT_EQ(fields(capture([](apiClient& api, device&) {
              api.getDungeonList(
                  "new", "", 2, [](auto&) {}, [] {}, [] {});
            })),
            (std::vector<std::string>{"name=\"get_type\"=new", "name=\"world_flg\"=0", "name=\"target\"= ",
                                      "name=\"page_no\"=2", "name=\"add_sp_flg\"=1", "filename=\"file.txt\"=dummy"}));
  // A call with no fields of its own still sends the file part, so its form is not empty.
  EXPECT_EQ(fields(capture([](apiClient& api, device&) { api.getNews([](auto&) {}, [] {}); })),
            (std::vector<std::string>{"filename=\"file.txt\"=dummy"}));
  // A list is sent as one part per element, all under the same name with "[]", in the caller's
  // order.
  EXPECT_EQ(
      fields(capture(
          [](apiClient& api, device&) {
            api.getDeletedDungeon({5, 9}, [](auto&) {});
          },
          "0")),
      (std::vector<std::string>{"name=\"dungeon_id[]\"=5", "name=\"dungeon_id[]\"=9", "filename=\"file.txt\"=dummy"}));
  std::string published = capture([](apiClient& api, device& dev) {
    api.publishMap(
        writeDungeon(dev, "Pinned", "", false), [](auto, auto) {}, [] {}, [] {});
  });
  std::vector<std::string> names;
  // Index 8 is the equals sign inside filename="...", so the search starts at 9 and finds the one
  // that fields() put before the value. Cutting there drops the file bytes and leaves only names
  // and order to compare.
  for (const std::string& f : fields(published)) names.push_back(f.substr(0, f.find('=', 9)));
  EXPECT_EQ(names,
            (std::vector<std::string>{"filename=\"card.bin\"", "filename=\"map.bin\"", "filename=\"mapData.bin\"",
                                      "filename=\"thumb.png\"", "filename=\"file.txt\""}));
  EXPECT_NE(published.find("Content-Type: application/octet-stream\r\n"), std::string::npos);
}

TEST(Addresses, FoldersTagsAndShareAddresses) {
  // The group folder is the id rounded down to a multiple of 3000 and written with 11 digits:
  // 12345 / 3000 is 4, giving 12000. The ids 2999 and 3000 check both sides of a group's edge.
  EXPECT_EQ(apiClient::getMapParentPath(12345), "/up/bin/map/00000012000/12345/");
  EXPECT_EQ(apiClient::getMapParentPath(2999), "/up/bin/map/00000000000/2999/");
  EXPECT_EQ(apiClient::getMapParentPath(3000), "/up/bin/map/00000003000/3000/");

  using tags = std::vector<std::string>;
  // A tag is a whole word with a single # at its front, so "##a", "x#y" and "#c#d" give nothing.
  // Line breaks and the full-width space, bytes E3 80 80, separate words as a plain space does.
  EXPECT_EQ(apiClient::getTagListFromString("#a #b ##a x#y #c#d"), (tags{"a", "b"}));
  EXPECT_EQ(apiClient::getTagListFromString("#a\r\n#b\n##a\xE3\x80\x80x#y #c#d"), (tags{"a", "b"}));
  EXPECT_EQ(apiClient::getTagListFromString(""), tags{});
  EXPECT_EQ(apiClient::getTagListFromString("#"), tags{});

  engine::Http http;
  device dev("addresses");
  apiClient api(http, dev, clientSettings("http://127.0.0.1:31111"));
  EXPECT_EQ(api.getShareUrlFromUserId("1234"), "http://127.0.0.1:31111/search/?q=%401234");
  EXPECT_EQ(api.getShareUrlFromDungeonId(77), "http://127.0.0.1:31111/search/?q=*77");
  // Encoding works on UTF-8 bytes, so the accented letter becomes two escapes, and a space becomes
  // a plus sign.
  EXPECT_EQ(api.getShareUrl("a b#c/d\xC3\xA9"), "http://127.0.0.1:31111/search/?q=a+b%23c%2Fd%C3%A9");

  EXPECT_EQ(apiClient::playTimeText(12.5f), "12.5000");
  EXPECT_EQ(apiClient::rankingType(2), "been_played");
  // A number outside the table falls back to "gold" instead of failing.
  EXPECT_EQ(apiClient::rankingType(9), "gold");
  EXPECT_EQ(apiClient::rankingKind(0), "this_week");

  EXPECT_TRUE(apiClient::isValidFileName("search___#tag_0_1_100__1.bin"));
  EXPECT_FALSE(apiClient::isValidFileName("search___../../x_0_1_100__1.bin"));
  // The name is made of plain letters, so only its length can be the reason for refusal.
  EXPECT_FALSE(apiClient::isValidFileName(std::string(300, 'a')));
}

TEST(DownloadList, RefusesNamesThatAreNotPlainAndPathsOfOtherFolders) {
  // Three parts are separated by "|||": the base, the folders and the paths, with commas inside
  // the last two.
  auto good = apiClient::parseDownloadList("B|||user,a1|||user/prefs,user/flag.db,a1/card.bin,a1/map.bin");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->base, "B");
  EXPECT_EQ(good->folders, (std::vector<std::string>{"user", "a1"}));
  EXPECT_EQ(good->paths.size(), 4u);
  // "a1" is also the beginning of "a10", so pathsOf must match the whole folder name; a bare
  // prefix test would mix the two. Paths keep their listed order.
  auto near = apiClient::parseDownloadList("B|||a1,a10|||a10/card.bin,a1/card.bin,a10/map.bin");
  ASSERT_TRUE(near);
  EXPECT_EQ(near->pathsOf("a1"), std::vector<std::string>{"a1/card.bin"});
  EXPECT_EQ(near->pathsOf("a10"), (std::vector<std::string>{"a10/card.bin", "a10/map.bin"}));
  // Among the rules broken here are a wrong number of parts, a climbing base or folder, a path in
  // an unlisted folder, one that is two levels deep, an empty folder name and a path with no
  // folder.
  for (const char* bad : {"B|||user", "B|||user|||user/prefs|||x", "..|||user|||user/prefs", "B|||../x|||../x/prefs",
                          "B|||user|||user/../../etc", "B|||user|||other/prefs", "B|||user|||user/a/b", "B|||a,|||a/x",
                          "B|||user|||prefs"})
    EXPECT_FALSE(apiClient::parseDownloadList(bad)) << bad;
}

TEST(Downloads, AnExistingFileIsNotFetchedAgain) {
  engine::Http http;
  device dev("download-existing");
  apiClient api(http, dev, clientSettings("http://127.0.0.1:" + std::to_string(freePort())));
  std::string file = dev.root + "/kept.bin";
  ASSERT_TRUE(engine::files::replace(file, std::string("old")));
  std::optional<bool> result;
  api.downloadFile("/up/bin/map/x", file, [&](bool ok) { result = ok; });
  // Nothing pumps http before this check, so the callback must have run inside downloadFile
  // itself. The optional tells a callback that never came from one that reported false.
  EXPECT_EQ(result, true);
  EXPECT_EQ(http.pending(), 0u);
  EXPECT_EQ(engine::files::readText(file), "old");
}

// The review edition names itself to the server by its app type.
TEST_F(Request, TheAppTypeNamesTheReviewEdition) {
  engine::Http http;
  device dev("app-type");
  // The settings are handed over at construction, so each value gets its own client. Nothing is
  // sent.
  for (bool review : {false, true}) {
    zmk::apiSettings settings = clientSettings("http://127.0.0.1:1");
    settings.review = review;
    apiClient api(http, dev, settings);
    EXPECT_EQ(api.appType(), review ? "chineseTestSp" : "sp");
  }
}
