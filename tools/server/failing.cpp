/*
 * Breaks a drawn share of the requests in two steps around the handler. before draws the way a
 * request fails and deals at once with refusals and slow replies; a way that damages the body is
 * noted in a request header, which after reads once the handler has filled the response. Both must
 * therefore be given the same request object. One mutex guards the generator they share.
 */
#include "failing.h"

#include <chrono>
#include <thread>

namespace zmkserver {

namespace {

// The way a request fails travels from before to after in a header of the request.
constexpr const char* wayHeader = "X-Zmk-Failing";

}  // namespace

Failures::Way Failures::draw() {
  std::lock_guard lock(mutex_);
  // With percent_ at 30, the values 0 to 29 fail and 30 to 99 pass.
  if (static_cast<int>(random_() % 100) >= percent_) return Way::none;
  // A slow reply holds the game's clock for its whole time-out: one in sixteen failures.
  static constexpr Way ways[] = {Way::refuse,      Way::refuse,      Way::refuse,  Way::unavailable,
                                 Way::unavailable, Way::unavailable, Way::cut,     Way::cut,
                                 Way::cut,         Way::flipped,     Way::flipped, Way::flipped,
                                 Way::garbage,     Way::garbage,     Way::empty,   Way::slow};
  return ways[random_() % std::size(ways)];
}

bool Failures::before(const httplib::Request& request, httplib::Response& response) {
  Way way = draw();
  switch (way) {
    case Way::none:
      return false;
    case Way::refuse:
      response.status = 401;
      response.set_content("unauthorized", "text/plain");
      return true;
    case Way::unavailable:
      response.status = 503;
      response.set_content("", "text/plain");
      return true;
    case Way::slow:
      // draw has released the mutex by now, so other requests can draw during the sleep. The
      // handler still runs afterwards.
      std::this_thread::sleep_for(std::chrono::milliseconds(slowMilliseconds));
      return false;
    default: {
      auto& headers = const_cast<httplib::Headers&>(request.headers);
      headers.emplace(wayHeader, std::to_string(static_cast<int>(way)));
      return false;
    }
  }
}

void Failures::after(const httplib::Request& request, httplib::Response& response) {
  if (!request.has_header(wayHeader)) return;
  auto way = static_cast<Way>(std::stoi(request.get_header_value(wayHeader)));
  std::string& body = response.body;
  std::lock_guard lock(mutex_);
  switch (way) {
    case Way::cut:
      // The new length is 0 to size - 1, so a non-empty body always gets shorter; the empty check
      // avoids a modulo by zero.
      body.resize(body.empty() ? 0 : random_() % body.size());
      break;
    case Way::flipped:
      for (int k = 0; k < 4 && !body.empty(); ++k)
        body[random_() % body.size()] ^= static_cast<char>(1 + random_() % 255);
      break;
    case Way::garbage:
      body.assign(1 + random_() % 64, '\0');
      for (char& c : body) c = static_cast<char>(random_());
      break;
    case Way::empty:
      body.clear();
      break;
    default:
      break;
  }
  // Headers are a multimap, so without the erase set_header would add a second length.
  response.headers.erase("Content-Length");  // the length was set for the whole body
  response.set_header("Content-Length", std::to_string(body.size()));
}

}  // namespace zmkserver
