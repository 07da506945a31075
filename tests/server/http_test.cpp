/*
 * Drives the engine's HTTP client against scripted peers on the local machine, which answer, stay
 * silent, hang up or send too little. A request is handed over with send, and its callback runs
 * from a later poll, so every test has to keep polling. Most do so through exchange, which turns
 * the callback into a returned value; the tests on blocking and on cancelling poll by hand.
 * Together they fix the bytes sent, the way failures are reported, what a download leaves on disk
 * and which certificates are accepted.
 */
#include "engine/net/http.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/system/files.h"
#include "support.h"

using engine::Http;
using engine::HttpForm;
using engine::HttpRequest;
using engine::HttpResponse;
using testing::net::FakePeer;
namespace net = testing::net;

namespace {

std::string local(int port, const std::string& path = "/x") {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

// Returns empty when no answer came in time, so callers assert on the result before they read it.
// A failed exchange still returns a response, with ok() false.
std::optional<HttpResponse> exchange(Http& http, HttpRequest request, double seconds = 10.0) {
  std::optional<HttpResponse> got;
  http.send(std::move(request), [&](const HttpResponse& r) { got = r; });
  net::pumpUntil(
      http, [&] { return got.has_value(); }, seconds);
  return got;
}

}  // namespace

TEST(Http, GetsAndPostsTheFormBytesAsGiven) {
  FakePeer peer(FakePeer::Mode::reply, FakePeer::answer(200, "hello"));
  Http http;
  auto r = exchange(http, HttpRequest::get(local(peer.port())));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->ok()) << r->error;
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "hello");

  HttpForm form;
  form.addText("name", "Ann");
  // The length is given because the first byte is zero; as a plain C string the content would be
  // empty.
  form.addFile("card.bin", std::string("\x00\x01", 2));
  auto p = exchange(http, HttpRequest::post(local(peer.port()), form, "B0undary"));
  ASSERT_TRUE(p && p->ok());
  // Index 0 is the GET from above, so the POST is index 1. Its body starts four characters after
  // the start of the blank line.
  std::string sent = peer.requests().at(1);
  std::string body = sent.substr(sent.find("\r\n\r\n") + 4);
  using namespace std::string_literals;
  // The s suffix keeps the zero byte inside the expected text, which a comparison with a plain
  // literal would cut off there.
  EXPECT_EQ(body,
            "\r\n--B0undary\r\nContent-Disposition: form-data; name=\"name\"\r\n"
            "Content-Type: text/plain; encoding=utf-8\r\n\r\nAnn"
            "\r\n--B0undary\r\nContent-Disposition: form-data; filename=\"card.bin\"\r\n"
            "Content-Type: application/octet-stream\r\n\r\n\x00\x01"
            "\r\n--B0undary--\r\n"s);
  EXPECT_NE(sent.find("Content-Type: multipart/form-data; boundary=B0undary\r\n"), std::string::npos);
  EXPECT_EQ(sent.find("Expect:"), std::string::npos);
}

TEST(Http, BoundariesAreFortyLettersOrDigitsAndDiffer) {
  std::string a = HttpForm::makeBoundary(), b = HttpForm::makeBoundary();
  EXPECT_EQ(a.size(), 40u);
  EXPECT_NE(a, b);
  // The cast matters because isalnum is undefined for negative values, which a plain char can
  // hold.
  for (char c : a) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
}

TEST(Http, FailuresAreReportedAndNeverBlockAFrame) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<FakePeer>()> peer;
    // The status expected in the response: 0 when no status line arrived, otherwise the one
    // received. A 200 here still goes with ok() being false, as the body was not usable.
    long status;
  };
  const std::vector<Case> cases = {
      {"refused", [] { return nullptr; }, 0},
      {"closed at once", [] { return std::make_unique<FakePeer>(FakePeer::Mode::refuse); }, 0},
      {"silent", [] { return std::make_unique<FakePeer>(FakePeer::Mode::silent); }, 0},
      {"server error", [] { return std::make_unique<FakePeer>(FakePeer::Mode::reply, FakePeer::answer(500, "no")); },
       500},
      {"cut off",
       [] {
         return std::make_unique<FakePeer>(FakePeer::Mode::reply,
                                           "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this");
       },
       200},
      {"too large",
       [] { return std::make_unique<FakePeer>(FakePeer::Mode::reply, FakePeer::answer(200, "123456789")); }, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto peer = c.peer();
    int port = peer ? peer->port() : net::freePort();
    Http http;
    HttpRequest request = HttpRequest::get(local(port));
    request.timeoutSeconds = 0.5;
    // Eight bytes let the short "no" of the server error through and refuse "123456789" by a
    // single byte.
    request.maxReplyBytes = 8;
    std::optional<HttpResponse> got;
    auto started = std::chrono::steady_clock::now();
    http.send(std::move(request), [&](const HttpResponse& r) { got = r; });
    double slowestPoll = 0;
    // The loop is written out so that each poll can be timed on its own; the sleep lies outside
    // the measured span. The half-second request timeout ends the silent case long before the
    // loop's 5 seconds.
    while (!got && std::chrono::steady_clock::now() - started < std::chrono::seconds(5)) {
      auto t = std::chrono::steady_clock::now();
      http.poll();
      slowestPoll = std::max(slowestPoll, std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok());
    EXPECT_EQ(got->status, c.status);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 3.0);
    EXPECT_LT(slowestPoll, 0.05);
  }
}

TEST(Http, DownloadsLeaveAWholeFileOrNone) {
  std::string folder = net::freshFolder("http-download");
  Http http;
  {
    FakePeer peer(FakePeer::Mode::reply, FakePeer::answer(200, "file bytes"));
    HttpRequest request = HttpRequest::get(local(peer.port()));
    request.saveTo = folder + "/good.bin";
    auto r = exchange(http, request);
    ASSERT_TRUE(r && r->ok()) << (r ? r->error : "");
    EXPECT_EQ(engine::files::readText(folder + "/good.bin"), "file bytes");
  }
  // One reply is complete but has an error status; the other has a good status but brings 4 of 50
  // bytes. Neither may leave a file under the requested name.
  for (std::string reply :
       {FakePeer::answer(404, "missing"), std::string("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nhalf")}) {
    FakePeer peer(FakePeer::Mode::reply, reply);
    HttpRequest request = HttpRequest::get(local(peer.port()));
    request.saveTo = folder + "/bad.bin";
    auto r = exchange(http, request);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok());
    EXPECT_FALSE(std::filesystem::exists(folder + "/bad.bin"));
  }
  HttpRequest nowhere = HttpRequest::get(local(net::freePort()));
  nowhere.saveTo = folder + "/no/such/folder.bin";
  auto r = exchange(http, nowhere);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->ok());
  // Listing the folder also rules out partial files left under some other name.
  EXPECT_EQ(engine::files::list(folder), std::vector<std::string>{"good.bin"});
}

TEST(Http, CancelledExchangesNeverCallBack) {
  FakePeer peer(FakePeer::Mode::silent);
  Http http;
  bool called = false;
  Http::Id id = http.send(HttpRequest::get(local(peer.port())), [&](const HttpResponse&) { called = true; });
  // One poll before the cancel gives the exchange a chance to get under way, and the polls after
  // it would deliver a callback that had survived.
  http.poll();
  http.cancel(id);
  for (int i = 0; i < 20; ++i) http.poll();
  EXPECT_FALSE(called);
  EXPECT_EQ(http.pending(), 0u);
}

TEST(Http, RefusesAnUntrustedCertificateAndAcceptsATrustedOne) {
  net::TlsPeer peer("http-tls");
  ASSERT_NE(peer.port, 0);
  Http http;
  // A handshake on a loaded machine may take longer than a game's request is given.
  auto slowGet = [&] {
    HttpRequest request = HttpRequest::get(peer.url() + "/");
    request.timeoutSeconds = net::patientSeconds;
    return request;
  };
  // The wait is twice the request's own timeout, so a slow handshake ends in a reported response
  // and not in an empty result.
  auto refused = exchange(http, slowGet(), 2 * net::patientSeconds);
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->ok());
  // The handshake fails before any HTTP is exchanged, so there is no status to report.
  EXPECT_EQ(refused->status, 0);
  EXPECT_NE(refused->error.find("certificate"), std::string::npos) << refused->error;

  // The same client is used again, so the authority is the one thing that changes between the two
  // attempts.
  http.setCertificateAuthority(peer.certificate);
  auto trusted = exchange(http, slowGet(), 2 * net::patientSeconds);
  ASSERT_TRUE(trusted);
  EXPECT_TRUE(trusted->ok()) << trusted->error;
}
