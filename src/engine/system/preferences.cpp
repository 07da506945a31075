/*
 * Loads a JSON object into a typed map once, at construction, and answers every lookup from that
 * map. Changes touch only the map and raise unsaved_; flush writes the whole map out through
 * files::replace and lowers the flag when that succeeds.
 */
#include "engine/system/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/system/files.h"

namespace engine {
namespace {

constexpr size_t maxFileBytes = 16u << 20;

// The file is one JSON object; integers, reals and texts keep their kind through a reopen. A
// value of another kind (written by hand, say) is passed over rather than losing the rest.
std::optional<std::map<std::string, Preferences::Value, std::less<>>> parse(const std::string& text) {
  // The false turns exceptions off, so broken JSON comes back as a discarded value.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  std::map<std::string, Preferences::Value, std::less<>> values;
  for (const auto& [key, v] : json.items()) {
    if (v.is_number_integer()) {
      int64_t n = v.get<int64_t>();
      // An integer outside the range of int, such as 3000000000, is skipped rather than cut down
      // to a wrong value.
      if (n >= INT32_MIN && n <= INT32_MAX) values[key] = static_cast<int>(n);
    } else if (v.is_number_float())
      values[key] = v.get<float>();
    else if (v.is_string())
      values[key] = v.get<std::string>();
  }
  return values;
}

}  // namespace

Preferences::Preferences(std::string path) : path_(std::move(path)) {
  if (!files::exists(path_)) return;
  auto text = files::readText(path_, maxFileBytes);
  // A file that exists but cannot be read, or is over the size limit, is treated like one that
  // does not parse.
  auto values = text ? parse(*text) : std::nullopt;
  if (values)
    values_ = std::move(*values);
  else
    files::rename(path_, path_ + ".corrupt");
}

bool Preferences::has(std::string_view key) const { return values_.find(key) != values_.end(); }

int Preferences::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  // get_if gives null when the variant holds another type, which leads to the fallback.
  const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

void Preferences::set(std::string_view key, Value value) {
  // A real that is not finite would not survive the file; the old value stays.
  if (auto* f = std::get_if<float>(&value); f && !std::isfinite(*f)) return;
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  // Set even when the new value equals the old one.
  unsaved_ = true;
}

void Preferences::remove(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  unsaved_ = true;
}

void Preferences::clear() {
  // Has to be worked out before the map is emptied. Clearing an empty store does not count as a
  // change, but an earlier one stays pending.
  unsaved_ = unsaved_ || !values_.empty();
  values_.clear();
}

bool Preferences::flush() {
  if (path_.empty()) {
    unsaved_ = false;
    return true;
  }
  nlohmann::json json = nlohmann::json::object();
  // Each value is written in its own type: the float 2 goes out as 2.0, so parse reads it back as
  // a float and not an int.
  for (const auto& [key, v] : values_) std::visit([&, &key = key](const auto& x) { json[key] = x; }, v);
  // The replace handler puts U+FFFD in place of invalid UTF-8, where the default would throw.
  std::string text = json.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
  // unsaved_ stays raised on failure, so callers can see that a flush is still due.
  if (!files::replace(path_, text)) return false;
  unsaved_ = false;
  return true;
}

}  // namespace engine
