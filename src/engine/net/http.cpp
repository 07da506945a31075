/*
 * Runs HTTP exchanges through one curl multi handle without blocking the caller on the network.
 * send() sets up a Transfer and returns its id, and poll() moves the exchanges on, collects those
 * that ended and calls their done functions. Nothing progresses between polls. A failure during
 * setup is also reported by the next poll, so done is never called from inside send().
 */
#include "engine/net/http.h"

#include <cstdio>
#include <mutex>
#include <unordered_map>

#include <curl/curl.h>

namespace engine {

namespace {

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpRequest HttpRequest::get(std::string url) {
  HttpRequest r;
  r.url = std::move(url);
  return r;
}

HttpRequest HttpRequest::post(std::string url, const HttpForm& form, std::string_view boundary) {
  HttpRequest r;
  r.method = Method::post;
  r.url = std::move(url);
  r.headers.emplace_back("Content-Type", HttpForm::contentType(boundary));
  r.body = form.encode(boundary);
  return r;
}

// One exchange in flight.
struct Transfer {
  Http::Id id = 0;
  Http::Done done;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::string requestBody;  // curl reads it in place while the exchange runs
  size_t maxBytes = 0;
  size_t received = 0;
  bool tooLarge = false;
  std::string saveTo, partPath;
  FILE* file = nullptr;
  bool writeFailed = false;
  char errorText[CURL_ERROR_SIZE] = {};

  // The file is closed before its removal. partPath is emptied once the file has its final name,
  // so only an unfinished download is deleted here.
  ~Transfer() {
    if (file) std::fclose(file);
    if (!partPath.empty()) std::remove(partPath.c_str());
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }
};

struct Http::Impl {
  CURLM* multi = nullptr;
  Id nextId = 1;
  std::unordered_map<Id, std::unique_ptr<Transfer>> running;
  // Exchanges that failed before they could start; reported by the next poll.
  std::vector<std::pair<std::unique_ptr<Transfer>, HttpResponse>> failedEarly;
  std::string caFile;

  static size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Counts before storing: with a limit of 100 and 90 received, a block of 20 is refused whole,
    // while one of 10 still fits.
    if (t->received + n > t->maxBytes) {
      t->tooLarge = true;
      return 0;  // aborts the exchange
    }
    t->received += n;
    if (t->file) {
      if (std::fwrite(data, 1, n, t->file) != n) {
        t->writeFailed = true;
        return 0;
      }
    } else {
      t->body.append(data, n);
    }
    return n;
  }

  HttpResponse finish(Transfer& t, CURLcode code) {
    HttpResponse r;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    // The flags come first because curl reports both aborts from onData() as the same write error.
    if (t.tooLarge)
      r.error = "reply larger than " + std::to_string(t.maxBytes) + " bytes";
    else if (t.writeFailed)
      r.error = "could not write " + t.saveTo;
    else if (code != CURLE_OK)
      r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    r.body = std::move(t.body);
    if (t.file) {
      // fclose writes out what is still buffered, so a full disk may show only here.
      bool closed = std::fclose(t.file) == 0;
      t.file = nullptr;
      if (r.ok() && !closed) r.error = "could not write " + t.saveTo;
      if (r.ok()) {
        // The reply gets its final name only when complete, so a failed download leaves whatever
        // was at saveTo untouched.
        if (std::rename(t.partPath.c_str(), t.saveTo.c_str()) == 0)
          t.partPath.clear();
        else
          r.error = "could not write " + t.saveTo;
      }
    }
    return r;
  }
};

Http::Http() : impl_(std::make_unique<Impl>()) {
  globalInit();
  impl_->multi = curl_multi_init();
}

Http::~Http() {
  // An easy handle has to leave the multi handle before ~Transfer cleans it up. Exchanges still
  // running end here without their done being called.
  for (auto& [id, t] : impl_->running) curl_multi_remove_handle(impl_->multi, t->easy);
  impl_->running.clear();
  curl_multi_cleanup(impl_->multi);
}

Http::Id Http::send(HttpRequest request, Done done) {
  auto t = std::make_unique<Transfer>();
  t->id = impl_->nextId++;
  t->done = std::move(done);
  t->maxBytes = request.maxReplyBytes;
  t->easy = curl_easy_init();
  // Copied out because failNow moves t away, and the caller gets a valid id even then.
  Id id = t->id;
  auto failNow = [&](std::string why) {
    HttpResponse r;
    r.error = std::move(why);
    impl_->failedEarly.emplace_back(std::move(t), std::move(r));
    return id;
  };
  if (!t->easy) return failNow("no transfer handle");

  if (!request.saveTo.empty()) {
    t->saveTo = request.saveTo;
    t->partPath = request.saveTo + ".part";
    t->file = std::fopen(t->partPath.c_str(), "wb");
    if (!t->file) {
      t->partPath.clear();
      return failNow("could not write " + request.saveTo);
    }
  }

  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed; a 3xx reply comes back to the caller as it is.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!impl_->caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, impl_->caFile.c_str());
  long ms = static_cast<long>(request.timeoutSeconds * 1000.0);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
  // Lets curl refuse a reply early when the server announces its size; onData() enforces the limit
  // when it does not.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxReplyBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  // Null turns off curl's decoding, so the body arrives as the server sent it and the byte counts
  // match.
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, nullptr);

  for (auto& [name, value] : request.headers) t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue round trip
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  if (request.method == HttpRequest::Method::post) {
    // Moved into the Transfer before its address is taken, since curl keeps the pointer without
    // copying. The explicit size lets the body contain zero bytes.
    t->requestBody = std::move(request.body);
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->requestBody.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
  }

  if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) return failNow("could not start the transfer");
  impl_->running.emplace(id, std::move(t));
  return id;
}

// done is not called for a cancelled exchange. Erasing the Transfer also deletes its partial file.
void Http::cancel(Id id) {
  auto it = impl_->running.find(id);
  if (it != impl_->running.end()) {
    curl_multi_remove_handle(impl_->multi, it->second->easy);
    impl_->running.erase(it);
    return;
  }
  std::erase_if(impl_->failedEarly, [id](auto& f) { return f.first->id == id; });
}

void Http::poll() {
  int still = 0;
  curl_multi_perform(impl_->multi, &still);

  std::vector<std::pair<std::unique_ptr<Transfer>, HttpResponse>> ended = std::move(impl_->failedEarly);
  // A moved-from vector has unspecified contents; clearing it gives failures raised by the
  // callbacks below an empty list for the next poll.
  impl_->failedEarly.clear();
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    for (auto it = impl_->running.begin(); it != impl_->running.end(); ++it)
      if (it->second->easy == msg->easy_handle) {
        // Read before the handle is removed, because removal invalidates msg.
        CURLcode code = msg->data.result;
        curl_multi_remove_handle(impl_->multi, it->second->easy);
        HttpResponse r = impl_->finish(*it->second, code);
        ended.emplace_back(std::move(it->second), std::move(r));
        impl_->running.erase(it);
        break;
      }
  }
  // Callbacks run last: they may start or cancel exchanges.
  for (auto& [t, r] : ended)
    if (t->done) t->done(r);
}

// Exchanges whose callbacks are being run by poll() are no longer counted.
size_t Http::pending() const { return impl_->running.size() + impl_->failedEarly.size(); }

// Applies to exchanges sent from now on; send() hands the path to curl for each one.
void Http::setCertificateAuthority(std::string pemFile) { impl_->caFile = std::move(pemFile); }

}  // namespace engine
