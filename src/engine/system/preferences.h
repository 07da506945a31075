// The player's preferences: a key–value store held in memory and written to one file only
// when flushed, so a crash loses at most the changes since the last flush.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
public:
  using Value = std::variant<int, float, std::string>;

  // A store kept in the file at path. A missing file is an empty store. A file that cannot
  // be parsed is moved aside to path + ".corrupt" and the store starts empty, so the next
  // flush does not destroy what a player might still recover.
  explicit Preferences(std::string path);
  // A store that lives in memory only; flush() succeeds and writes nothing.
  Preferences() = default;

  bool has(std::string_view key) const;
  // A value of another type than asked for reads as the default, as a missing one does.
  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.f) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;

  void setInt(std::string_view key, int value) { set(key, value); }
  void setFloat(std::string_view key, float value) { set(key, value); }  // NaN and infinity are not kept
  void setString(std::string_view key, std::string value) { set(key, std::move(value)); }
  void remove(std::string_view key);
  void clear();

  // Writes every value by replacing the file atomically. False when it could not be
  // written; the values stay in memory and a later flush may succeed.
  bool flush();
  bool unsaved() const { return unsaved_; }
  const std::string& path() const { return path_; }

private:
  void set(std::string_view key, Value value);

  std::string path_;
  std::map<std::string, Value, std::less<>> values_;
  bool unsaved_ = false;
};

}  // namespace engine
