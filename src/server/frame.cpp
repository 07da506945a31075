// The request frame: base addresses, identity headers, token, sending, logging, decoding,
// downloads and the address and text operations.
#include <clocale>
#include <cstdlib>
#include <sys/utsname.h>

#include <openssl/evp.h>

#include "engine/system/files.h"
#include "data/cipher.h"
#include "server/apiClient.h"
#include "server/reply.h"

namespace zmk {

namespace {

// Builds requests, sends them and hands the replies on. post and get assemble a request with
// limits and identity headers and pass it to exchange, which logs failures and then calls the
// reply callback. Calls that want a user id wait behind setSyncUserId, which may fetch one first.
// The shared flag alive_ links the client to replies still under way, so that none of them touches
// a destroyed client. The remaining functions are text operations for addresses, tags and names
// and need no connection.
constexpr std::string_view hex = "0123456789abcdef";

// Three input bytes, or a started group of three, give four characters: 5 bytes make 4 * (7 / 3) =
// 8. EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
std::string base64(const uint8_t* data, size_t size) {
  std::string out(4 * ((size + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
  out.resize(static_cast<size_t>(n));
  return out;
}

// The local date of a local-clock second count, as yyyy-MM-dd.
std::string localDate(int64_t localSeconds) {
  // Rounds down for times before 1970 too: -1 gives (-1 - 86399) / 86400 = -1, the day before,
  // where plain division would give 0.
  int64_t days = localSeconds >= 0 ? localSeconds / 86400 : (localSeconds - 86399) / 86400;
  // Civil date from a day count (proleptic Gregorian).
  days += 719468;
  // The shift above moves day 0 to 1 March of year 0, so a leap day falls at the end of a counted
  // year. An era is 400 years. For 1 January 1970, days is 719468, era 4, doe 135080, yoe 369, doy
  // 306 and mp 10, which gives day 1, month 1 and year 369 + 1600 + 1 = 1970.
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t doe = days - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0, so 10 and 11 are January and February; they belong to the next
  // calendar year, hence the added 1 in y.
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  int64_t y = yoe + era * 400 + (m <= 2);
  return fmt::format("{:04}-{:02}-{:02}", y, m, d);
}

std::string operatingSystem() {
  utsname u{};
  if (uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

// The system languages by their two-letter codes.
struct languageName {
  std::string_view code, name;
};
// Chinese is absent because getSystemLanguage settles it by region before it searches this table.
constexpr languageName languageNames[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},    {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},         {"en", "English"},
    {"et", "Estonian"},  {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},     {"he", "Hebrew"},        {"is", "Icelandic"},     {"id", "Indonesian"},    {"it", "Italian"},
    {"ja", "Japanese"},  {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"no", "Norwegian"},
    {"nb", "Norwegian"}, {"nn", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},   {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"}, {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},    {"hu", "Hungarian"},
};

}  // namespace

apiClient::apiClient(engine::Http& http, apiHost& host, apiSettings settings)
    : http_(http), host_(host), settings_(std::move(settings)), alive_(std::make_shared<bool>(true)) {}

// Replies may still be under way; clearing the flag makes their handler in exchange return before
// it uses this client.
apiClient::~apiClient() { *alive_ = false; }

bool apiClient::haveUserId() const { return !host_.userId().empty(); }

std::string apiClient::appType() const { return settings_.review ? "chineseTestSp" : "sp"; }

std::string apiClient::getServerURL() const {
  if (!settings_.debug) return settings_.serverUrlProd;
  return settings_.local ? settings_.serverUrlLocal : settings_.serverUrlDev;
}

// Does not look at the debug switch, so unlike getServerURL it never yields the production
// address.
std::string apiClient::getServerDevURL() const {
  return settings_.local ? settings_.serverUrlLocal : settings_.serverUrlDev;
}

engine::HttpRequest apiClient::getGetRequest(std::string_view url) const {
  log("Server GET: " + getServerURL() + std::string(url));
  engine::HttpRequest r = engine::HttpRequest::get(getServerURL() + std::string(url));
  r.timeoutSeconds = request_timeout;
  r.maxReplyBytes = maxReplyBytes;
  setHeader(r);
  return r;
}

engine::HttpRequest apiClient::getPostRequest(std::string_view url, engine::HttpForm formData) const {
  return getPostRequest(url, std::move(formData), engine::HttpForm::makeBoundary(), getServerURL());
}

engine::HttpRequest apiClient::getPostRequest(std::string_view url, engine::HttpForm formData,
                                              std::string_view boundary, std::string_view base) const {
  log("Server POST: " + std::string(base) + std::string(url));
  // Added to every form built here, so a call with an empty form, such as getNews, still sends one
  // part.
  formData.add({"", "file.txt", "text/plain; charset=utf-8", "dummy"});
  engine::HttpRequest r = engine::HttpRequest::post(std::string(base) + std::string(url), formData, boundary);
  r.timeoutSeconds = request_timeout;
  r.maxReplyBytes = maxReplyBytes;
  setHeader(r);
  return r;
}

void apiClient::setHeader(engine::HttpRequest& request) const {
  std::string goldText = std::to_string(host_.gold());
  // The gold amount travels as encrypted decimal text. If encryption fails, the header is still
  // sent, with an empty value.
  auto sealed = Crypt::AES::EncryptAES(std::span(reinterpret_cast<const uint8_t*>(goldText.data()), goldText.size()));
  std::string gold = sealed ? base64(sealed->data(), sealed->size()) : std::string();
  // Names and system texts may hold characters outside ASCII, so they go as base64. The values are
  // read from the host now: a request built before a new id is stored would carry the old one.
  request.headers.insert(request.headers.end(), {
                                                    {"app-user-id", host_.userId()},
                                                    {"app-user-name", base64encode(host_.userName())},
                                                    {"app-user-g", gold},
                                                    {"app-type", appType()},
                                                    {"app-platform", base64encode("Linux")},
                                                    {"app-token", getApitToken()},
                                                    {"app-ver", std::to_string(settings_.version)},
                                                    {"app-lang", host_.language()},
                                                    {"app-lang-sys", getSystemLanguage()},
                                                    {"app-os", base64encode(operatingSystem())},
                                                });
}

// Hashes the stored server token between prefix and suffix. Before one is stored, the local date
// followed by the language name takes its place, so that value changes at local midnight.
std::string apiClient::getApitToken() const {
  std::string token = host_.apiToken();
  if (token.empty()) token = localDate(host_.localNow()) + getSystemLanguage();
  return sha256(settings_.tokenPrefix + token + settings_.tokenSuffix);
}

std::string apiClient::sha256(std::string_view strData) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(strData.data(), strData.size(), digest, &length, EVP_sha256(), nullptr);
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0xAF becomes "af", and a digest of 32 bytes becomes 64 characters.
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

std::string apiClient::base64encode(std::string_view str) {
  return base64(reinterpret_cast<const uint8_t*>(str.data()), str.size());
}

std::string apiClient::getSystemLanguage() {
  std::string tag;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) {
      // The first variable that is set and not empty wins, as in the usual locale order; later
      // ones are not looked at.
      tag = v;
      break;
    }
  if (tag.empty() || tag == "C" || tag == "POSIX" || tag.starts_with("C.")) return "Unknown";
  // Cuts off region, encoding and variant: "pt_BR.UTF-8" becomes "pt" and is found as Portuguese.
  std::string code = tag.substr(0, tag.find_first_of("_.@-"));
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (code == "zh") {
    // Skips "zh" and the separator: "zh_TW.UTF-8" yields "TW". A bare "zh" has no region and ends
    // as plain "Chinese".
    std::string region = tag.size() > 3 ? tag.substr(3, 2) : "";
    if (region == "TW" || region == "HK" || region == "MO") return "ChineseTraditional";
    if (region == "CN" || region == "SG") return "ChineseSimplified";
    return "Chinese";
  }
  for (const languageName& l : languageNames)
    if (l.code == code) return std::string(l.name);
  return "Unknown";
}

void apiClient::exchange(engine::HttpRequest request, replyCallback done, bool secret) {
  std::weak_ptr<bool> alive = alive_;
  // The lambda holds this as a raw pointer, so the flag has to be checked before any member is
  // used. If the client is gone, done is not called at all. Otherwise done runs last, after the
  // logging, and nothing of the client is touched behind it.
  http_.send(std::move(request), [this, alive, done = std::move(done), secret](const engine::HttpResponse& r) {
    auto life = alive.lock();
    if (!life || !*life) return;
    reply answer{r};
    if (answer.failed()) apiError(r, secret);
    done(answer);
  });
}

void apiClient::apiError(const engine::HttpResponse& response, bool secret) {
  // With secret set only the body is withheld; status and transport error are still written.
  log(fmt::format("Error Code: {}\nServerMessage:\n{}\n\nTransport: {}", response.status,
                  secret ? std::string("(not shown)") : response.body, response.error));
}

void apiClient::post(std::string_view url, engine::HttpForm form, replyCallback done, bool secret) {
  exchange(getPostRequest(url, std::move(form)), std::move(done), secret);
}

void apiClient::get(std::string_view url, replyCallback done, bool secret) {
  exchange(getGetRequest(url), std::move(done), secret);
}

// User id.

void apiClient::setUserId() {
  log("temporaryCachePath: " + host_.cacheFolder());
  if (!haveUserId()) getUserIdAndToken({});
}

// ended runs after success and failure alike and may be empty, as when setUserId calls this.
void apiClient::getUserIdAndToken(successCallback ended) {
  get("/Api/User/getUserIdAndToken", [this, ended = std::move(ended)](const reply& r) {
    if (!r.failed()) {
      auto pair = decodeReply<std::vector<std::string>>(r.body());
      // The token comes first and the user id second, despite the method's name. Unless both are
      // present and not empty nothing is stored, so the record never gets half a pair from here.
      if (pair && pair->size() >= 2 && !(*pair)[0].empty() && !(*pair)[1].empty())
        host_.storeUserIdAndToken((*pair)[0], (*pair)[1]);
      else
        log("getUserIdAndToken: unreadable reply");
    }
    if (ended) ended();
  });
}

// With an id stored, next runs inside this call, before it returns; otherwise it runs when the
// reply arrives. Callers must cope with both orders.
void apiClient::setSyncUserId(successCallback next) {
  if (haveUserId()) {
    next();
    return;
  }
  getUserIdAndToken(std::move(next));
}

// Files and addresses.

void apiClient::downloadFile(const std::string& sourceUrl, const std::string& savePath, doneCallback done) {
  if (engine::files::exists(savePath)) {
    done(true);
    return;
  }
  // Transferred files sit under a folder name that works like a password: it stays out of the log.
  bool secret = sourceUrl.starts_with("/up/bin/migration/");
  log("Server Download: " + getServerURL() + (secret ? std::string("/up/bin/migration/...") : sourceUrl));
  // Built directly and not with getGetRequest, so no identity headers go along, and the size limit
  // is the one for files. The body goes to savePath.
  engine::HttpRequest r = engine::HttpRequest::get(getServerURL() + sourceUrl);
  r.timeoutSeconds = request_timeout;
  r.maxReplyBytes = maxFileBytes;
  r.saveTo = savePath;
  exchange(
      std::move(r), [done = std::move(done)](const reply& answer) { done(!answer.failed()); }, secret);
}

std::string apiClient::getMapParentPath(int64_t dungeon_id) {
  // The published dungeons lie in folders of 3000 ids each, named by the first id.
  constexpr int64_t idsAFolder = 3000;
  // Integer division finds the folder: 7001 / 3000 * 3000 = 6000 gives
  // "/up/bin/map/00000006000/7001/".
  return fmt::format("/up/bin/map/{:011}/{}/", dungeon_id / idsAFolder * idsAFolder, dungeon_id);
}

std::string apiClient::escapeUrl(std::string_view text) {
  static constexpr std::string_view reserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
  std::string out;
  for (char ch : text) {
    // Without the cast, bytes above 0x7F could be negative and miss the range test below. Each
    // byte is escaped by itself, and a real plus sign becomes "%2B" because "+" stands for a
    // space: "a b&c" gives "a+b%26c".
    auto c = static_cast<unsigned char>(ch);
    if (c == ' ')
      out += '+';
    else if (c < 0x20 || c > 0x7e || reserved.find(ch) != std::string_view::npos)
      out += fmt::format("%{:02X}", c);
    else
      out += ch;
  }
  return out;
}

std::string apiClient::getShareUrl(std::string_view keyword) const {
  return getServerURL() + "/search/?q=" + escapeUrl(keyword);
}

// The star marks a search by dungeon id and passes escapeUrl unchanged: id 123 ends in "?q=*123".
// The "@" of a user id search becomes "%40".
std::string apiClient::getShareUrlFromDungeonId(int64_t dungeon_id) const {
  return getShareUrl("*" + std::to_string(dungeon_id));
}

std::string apiClient::getShareUrlFromUserId(std::string_view user_id) const {
  return getShareUrl("@" + std::string(user_id));
}

std::vector<std::string> apiClient::getTagListFromString(std::string_view comment) {
  std::string text;
  for (size_t i = 0; i < comment.size(); ++i) {
    // Near the end substr returns fewer than three bytes and the comparison simply fails. The
    // loop's own ++i skips the third byte.
    if (comment.substr(i, 3) == "\xE3\x80\x80") {  // U+3000, the ideographic space
      text += ' ';
      i += 2;
    } else if (comment[i] == '\r' && i + 1 < comment.size() && comment[i + 1] == '\n') {
      text += ' ';
      ++i;
    } else {
      text += comment[i] == '\n' ? ' ' : comment[i];
    }
  }
  std::vector<std::string> tags;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    // A view into text, which must therefore stay unchanged in this loop; emplace_back makes the
    // copy that is returned.
    std::string_view piece(text.data() + at, end - at);
    at = end + 1;
    if (!piece.starts_with('#')) continue;
    while (piece.starts_with('#')) piece.remove_prefix(1);
    // Drops a lone "#" and pieces with a further "#" inside. "#a b ##c #d#e #a" gives "a" and "c":
    // "b" has no "#", "#d#e" is dropped here, and the second "a" is a duplicate. Tags keep their
    // first order.
    if (piece.empty() || piece.find('#') != std::string_view::npos) continue;
    if (std::find(tags.begin(), tags.end(), piece) == tags.end()) tags.emplace_back(piece);
  }
  return tags;
}

// The limit counts bytes and not characters: of three-byte UTF-8 characters, 85 fit.
bool apiClient::isValidFileName(std::string_view fileName) {
  // A page-cache name is built from a search value: it must stay one name in its folder.
  return fileName.size() <= 255 && engine::files::isPlainName(fileName);
}

}  // namespace zmk
