// What the save record needs of the preference store: texts and integers under keys, held
// in memory and written to disk only when flushed.
#pragma once
#include <string>
#include <string_view>

namespace zmk {

class preferenceStore {
public:
  virtual ~preferenceStore() = default;
  virtual bool has(std::string_view key) const = 0;
  // The text under key; empty when there is none.
  virtual std::string getString(std::string_view key) const = 0;
  virtual void setString(std::string_view key, std::string value) = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual void remove(std::string_view key) = 0;
  // Writes every value to disk, replacing the old file whole. False when it could not.
  virtual bool flush() = 0;
};

// Any store with these operations under these names, seen through the interface.
template <class Store>
class preferencesOf final : public preferenceStore {
public:
  explicit preferencesOf(Store& store) : store_(store) {}
  bool has(std::string_view key) const override { return store_.has(key); }
  std::string getString(std::string_view key) const override { return store_.getString(key); }
  void setString(std::string_view key, std::string value) override { store_.setString(key, std::move(value)); }
  void setInt(std::string_view key, int value) override { store_.setInt(key, value); }
  void remove(std::string_view key) override { store_.remove(key); }
  bool flush() override { return store_.flush(); }

private:
  Store& store_;
};

}  // namespace zmk
