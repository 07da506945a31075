// Non-blocking HTTP and HTTPS: requests go out at once and finish during later poll() calls,
// which the frame makes once, so no exchange ever holds up a frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One part of a multipart form: a text field (name, no file name) or a file (file name).
struct HttpPart {
  std::string name;      // field name; empty for none
  std::string fileName;  // empty for none
  std::string contentType;
  std::string body;
};

// A multipart form body in the one layout this program speaks: every part is preceded by
// CR LF, "--", the boundary and CR LF, has a Content-Disposition line and a Content-Type
// line, an empty line and its bytes; the body ends with CR LF, "--", boundary, "--", CR LF.
struct HttpForm {
  std::vector<HttpPart> parts;

  void addText(std::string name, std::string_view value);
  void addFile(std::string fileName, std::string bytes);
  void add(HttpPart part) { parts.push_back(std::move(part)); }

  // The body bytes for a given boundary.
  std::string encode(std::string_view boundary) const;
  // "multipart/form-data; boundary=" and the boundary.
  static std::string contentType(std::string_view boundary);
  // 40 characters of digits and letters from a secure source.
  static std::string makeBoundary();
};

struct HttpRequest {
  enum class Method { get, post };
  Method method = Method::get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;  // sent in this order
  std::string body;                                          // POST body as given
  double timeoutSeconds = 5.0;
  size_t maxReplyBytes = 8u << 20;  // a longer reply fails as too large
  // When set, the reply body goes to this file instead of into the response. The file
  // appears only when the whole body arrived with a success status; otherwise nothing is
  // left there.
  std::string saveTo;

  static HttpRequest get(std::string url);
  static HttpRequest post(std::string url, const HttpForm& form, std::string_view boundary);
};

struct HttpResponse {
  long status = 0;    // HTTP status; 0 when no answer came
  std::string body;   // empty for a download to a file
  std::string error;  // the transport's error text; empty when the exchange completed
  // Completed with a 2xx status.
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

class Http {
public:
  using Done = std::function<void(const HttpResponse&)>;
  using Id = uint64_t;

  Http();
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // Starts an exchange; done runs from a later poll(), exactly once, unless cancelled.
  // Only http and https addresses are followed; redirects are not. Certificates are verified
  // against the system's store (or the file set below).
  Id send(HttpRequest request, Done done);
  // Drops an exchange; its callback never runs. Harmless for a finished one.
  void cancel(Id id);
  // Moves every exchange on without waiting and runs the callbacks of those that ended.
  void poll();
  // Exchanges still running.
  size_t pending() const;
  // Trusts only the certificates in this file (PEM) from now on; empty for the system store.
  void setCertificateAuthority(std::string pemFile);

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
