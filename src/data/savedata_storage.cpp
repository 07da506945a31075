// The save record in the preference store: Base64 text of the enciphered record, with a
// throttle on the disk writes.
#include <chrono>
#include <cstdio>

#include "data/cipher.h"
#include "data/savedata.h"
#include "data/timeUtil.h"

namespace zmk {

namespace {

// Null until attach() is called; while it is null, save() fails and load() returns a fresh record.
preferenceStore* store = nullptr;
// Reading of clock at the last successful flush in save(), or at the last load(), whichever came
// later.
double lastFlush = 0;
constexpr double flushInterval = 5.0;

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
// A steady clock, so setting the device's time neither blocks nor hastens the throttled writes.
std::function<double()> clock = steadySeconds;

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string base64::encode(std::span<const uint8_t> in) {
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  for (size_t i = 0; i < in.size(); i += 3) {
    // Packs up to three bytes into the top of 24 bits and emits them six bits at a time. A lone
    // last byte 0x4D gives the indexes 19 and 16, then two pads: "TQ==".
    uint32_t n = uint32_t{in[i]} << 16;
    if (i + 1 < in.size()) n |= uint32_t{in[i + 1]} << 8;
    if (i + 2 < in.size()) n |= in[i + 2];
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
    out += i + 1 < in.size() ? alphabet[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? alphabet[n & 63] : '=';
  }
  return out;
}

std::optional<bytes> base64::decode(std::string_view in) {
  if (in.size() % 4 != 0) return std::nullopt;
  // Counts at most two '=' and only at the very end; one anywhere else is not in the alphabet and
  // makes the decode fail.
  size_t padding = 0;
  while (padding < 2 && padding < in.size() && in[in.size() - 1 - padding] == '=') ++padding;
  bytes out;
  out.reserve(in.size() / 4 * 3);
  uint32_t n = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    uint32_t v = 0;
    // Padding counts as zero bits, so each group of four still yields three bytes; the resize at
    // the end drops the surplus. "TQ==" gives 4D 00 00, cut to 4D. Empty text decodes to an empty
    // result, not a failure.
    if (i >= in.size() - padding) {
      v = 0;
    } else {
      size_t at = alphabet.find(in[i]);
      if (at == std::string_view::npos) return std::nullopt;
      v = static_cast<uint32_t>(at);
    }
    n = (n << 6) | v;
    if (i % 4 == 3) {
      out.push_back(static_cast<uint8_t>(n >> 16));
      out.push_back(static_cast<uint8_t>(n >> 8));
      out.push_back(static_cast<uint8_t>(n));
      n = 0;
    }
  }
  out.resize(out.size() - padding);
  return out;
}

namespace {

// Passes over one value of any kind, nested ones included.
bool skipValue(recordReader& r) {
  using family = recordReader::family;
  recordReader::token t;
  if (!r.next(t)) return false;
  switch (t.kind) {
    case family::raw: {
      std::string ignored;
      return r.rawBytes(t.bits, ignored);
    }
    case family::array:
    case family::map: {
      if (!r.enter()) return false;
      // A map entry is a key and a value, so a map of 3 entries is 6 values to pass over.
      uint64_t values = t.kind == family::map ? t.bits * 2 : t.bits;
      bool ok = true;
      for (uint64_t i = 0; ok && i < values; ++i) ok = skipValue(r);
      r.leave();
      return ok;
    }
    case family::other:
      return false;
    default:
      return true;
  }
}

// The record read as the stored form reads any record, except that keys it does not know
// are passed over: records written by earlier builds carry fields this one dropped.
std::optional<savedata> readRecord(std::span<const uint8_t> data) {
  recordReader r(data);
  bool present = false;
  size_t count = 0;
  if (!pack_detail::readMapHeader(r, present, count) || !present || !r.enter()) return std::nullopt;
  savedata out;
  std::string key;
  for (size_t i = 0; i < count; ++i) {
    if (!pack_detail::readKey(r, key)) return std::nullopt;
    bool found = false, ok = true;
    // The fold stops at the first field whose name matches. A failed read leaves found true and ok
    // false, so skipValue() is not run on a half-read value. A repeated key overwrites the earlier
    // value, and a field without a key keeps its initial value.
    std::apply(
        [&](const auto&... f) {
          ((!found && f.name == key ? (found = true, ok = pack_detail::read(r, out.*(f.member)), true) : false) || ...);
        },
        savedata::fields());
    if (!found) ok = skipValue(r);
    if (!ok) return std::nullopt;
  }
  r.leave();
  return out;
}

}  // namespace

void savedata::attach(preferenceStore* preferences) { store = preferences; }

void savedata::setClock(std::function<double()> c) { clock = c ? std::move(c) : steadySeconds; }

// LOCAL matters only under DEBUG; debug runs thus never touch the record stored under "savedata".
std::string savedata::getSaveDataKey() {
  if (GM::DEBUG) return GM::LOCAL ? "savedata_local" : "savedata_dev";
  return "savedata";
}

std::optional<std::string> savedata::toText() const {
  auto enciphered = Crypt::AES::EncryptAESLocal(pack(*this));
  if (!enciphered) return std::nullopt;
  return base64::encode(*enciphered);
}

std::optional<savedata> savedata::fromText(std::string_view text) {
  auto enciphered = base64::decode(text);
  if (!enciphered) return std::nullopt;
  auto plain = Crypt::AES::DecryptAESLocal(*enciphered);
  if (!plain) return std::nullopt;
  auto record = readRecord(*plain);
  if (record) record->fillUp();
  return record;
}

// True only when the store was flushed. A throttled call returns false although the store already
// holds the new text. With a flush at 100 s, a save at 105 s still waits and one at 105.1 s
// writes.
bool savedata::save(bool immediately) {
  if (!store) {
    std::fprintf(stderr, "save record: no preference store to save into\n");
    return false;
  }
  auto text = toText();
  if (!text) {
    std::fprintf(stderr, "save record: could not be enciphered (are the key texts set?)\n");
    return false;
  }
  store->setString(getSaveDataKey(), std::move(*text));
  store->setInt("saveversion", GM::SAVEVERSION);
  double now = clock();
  if (!immediately && now - lastFlush <= flushInterval) return false;
  if (!store->flush()) {
    std::fprintf(stderr, "save record: the preference store could not be written\n");
    return false;
  }
  // Moved only after success, so a failed flush does not hold back the next save.
  lastFlush = now;
  return true;
}

savedata savedata::load() {
  lastFlush = clock();
  std::string key = getSaveDataKey();
  if (!store || !store->has(key)) return fresh();
  std::string text = store->getString(key);
  if (auto record = fromText(text)) return std::move(*record);

  // The unreadable text is kept under another key, because the next save() would overwrite it
  // under the usual one. A name already taken gets _2, _3 and so on.
  std::string aside = fmt::format("{}_unreadable_{}", key, timeUtil::getUnixTime(timeUtil::now()));
  for (int n = 2; store->has(aside); ++n)
    aside = fmt::format("{}_unreadable_{}_{}", key, timeUtil::getUnixTime(timeUtil::now()), n);
  std::fprintf(stderr, "save record: the stored record cannot be read; kept under \"%s\", starting afresh\n",
               aside.c_str());
  store->setString(aside, std::move(text));
  store->remove(key);
  if (!store->flush()) std::fprintf(stderr, "save record: the preference store could not be written\n");
  return fresh();
}

// Outer whitespace is stripped first because decode() refuses it. The store is neither read nor
// written here.
savedata savedata::loadFromString(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  if (auto record = fromText(text)) return std::move(*record);
  std::fprintf(stderr, "save record: the transferred record cannot be read\n");
  return fresh();
}

}  // namespace zmk
