// The stored record form: a record is a MessagePack map keyed by field name, and each record
// kind lists its fields once, in writing order, in a static fields() function:
//
//   struct localEvent {
//     int32_t id = 0;
//     nullable<localEvent> linkTarget;
//     static constexpr auto fields() {
//       return std::tuple{field("id", &localEvent::id), field("linkTarget", &localEvent::linkTarget)};
//     }
//   };
//
// pack() and unpack() both follow from that list. The C++ type of a member is its stored kind:
//   bool, the sized integers, float, double   the scalars, in their shortest forms
//   std::string                               a text, never nil when written
//   optionalText                              a text that may be nil
//   std::vector                               a fixed-length array
//   sharedArray                               an array that copies share
//   List                                      a growable list: the three-key map
//   nullable                                  a record that may be nil
//   transient                                 a play-time reference, written as nil
//   any type with fields()                    a nested record
// A record kind's default state is its blank state (every field zero, false or null),
// because a reader starts from it; new records with other first values come from named
// constructors.
#pragma once
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace zmk {

using bytes = std::vector<uint8_t>;
using optionalText = std::optional<std::string>;

// One field of a record kind: its stored name and the member it binds.
template <class Owner, class Member>
struct recordField {
  std::string_view name;
  Member Owner::*member;
};
template <class Owner, class Member>
constexpr recordField<Owner, Member> field(std::string_view name, Member Owner::*member) {
  return {name, member};
}

template <class T>
concept record = requires {
  T::fields();
};

// A record that may be absent (written as nil). Copies are deep.
template <class T>
class nullable {
public:
  nullable() = default;
  nullable(std::nullopt_t) {}
  nullable(T value) : value_(std::make_unique<T>(std::move(value))) {}
  nullable(const nullable& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
  nullable(nullable&&) noexcept = default;
  nullable& operator=(const nullable& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
    return *this;
  }
  nullable& operator=(nullable&&) noexcept = default;

  explicit operator bool() const { return value_ != nullptr; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return value_.get(); }
  const T* operator->() const { return value_.get(); }
  T* get() { return value_.get(); }
  const T* get() const { return value_.get(); }
  T& emplace() {
    value_ = std::make_unique<T>();
    return *value_;
  }
  void reset() { value_.reset(); }

private:
  std::unique_ptr<T> value_;
};

// A growable sequence, stored as the map {"_items", "_size", "_version"}. Its capacity grows
// to 4 at the first addition and doubles when full; "_items" is written at that length,
// the slots past the size holding the element kind's zero value. version() counts
// additions, removals, replacements and clearings.
template <class T>
class List {
public:
  List() = default;
  // A list of exactly these elements, capacity equal to their count.
  explicit List(std::vector<T> items) : items_(std::move(items)), capacity_(items_.size()) {}

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  size_t capacity() const { return capacity_; }
  int32_t version() const { return version_; }

  using value_type = T;
  decltype(auto) operator[](size_t i) { return items_[i]; }
  decltype(auto) operator[](size_t i) const { return items_[i]; }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  decltype(auto) back() { return items_.back(); }
  const std::vector<T>& items() const { return items_; }

  void add(T value) {
    if (items_.size() == capacity_) capacity_ = capacity_ == 0 ? 4 : capacity_ * 2;
    items_.push_back(std::move(value));
    ++version_;
  }
  void set(size_t i, T value) {
    items_[i] = std::move(value);
    ++version_;
  }
  void removeAt(size_t i) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    ++version_;
  }
  void clear() {
    items_.clear();
    ++version_;
  }

  // The stored state as read back: elements, the length of "_items", "_version".
  void restore(std::vector<T> items, size_t capacity, int32_t version) {
    items_ = std::move(items);
    capacity_ = capacity < items_.size() ? items_.size() : capacity;
    version_ = version;
  }

private:
  std::vector<T> items_;
  size_t capacity_ = 0;
  int32_t version_ = 0;
};

// A fixed-length array that copies share, as holders of one reference do: a change made
// through one copy is seen through all. Stored as an array.
template <class T>
class sharedArray {
public:
  using value_type = T;
  sharedArray() : items_(std::make_shared<std::vector<T>>()) {}
  sharedArray(std::initializer_list<T> items) : items_(std::make_shared<std::vector<T>>(items)) {}
  explicit sharedArray(std::vector<T> items) : items_(std::make_shared<std::vector<T>>(std::move(items))) {}

  size_t size() const { return items_->size(); }
  bool empty() const { return items_->empty(); }
  T& operator[](size_t i) { return (*items_)[i]; }
  const T& operator[](size_t i) const { return (*items_)[i]; }
  auto begin() const { return items_->begin(); }
  auto end() const { return items_->end(); }
  void push_back(T value) { items_->push_back(std::move(value)); }
  std::vector<T>& values() { return *items_; }
  const std::vector<T>& values() const { return *items_; }
  // True when both name one array.
  bool sharesWith(const sharedArray& other) const { return items_ == other.items_; }

private:
  std::shared_ptr<std::vector<T>> items_;
};

// A play-time reference kept in a stored record: always written as nil, and only nil is
// read back into it.
template <class T>
struct transient {
  T value{};
};

namespace pack_detail {

template <class T>
struct isTransient : std::false_type {};
template <class E>
struct isTransient<transient<E>> : std::true_type {};
template <class T>
struct isSharedArray : std::false_type {};
template <class E>
struct isSharedArray<sharedArray<E>> : std::true_type {};
template <class T>
struct isVector : std::false_type {};
template <class E, class A>
struct isVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct isList : std::false_type {};
template <class E>
struct isList<List<E>> : std::true_type {};
template <class T>
struct isNullable : std::false_type {};
template <class E>
struct isNullable<nullable<E>> : std::true_type {};

}  // namespace pack_detail

// Appends MessagePack tokens in the stored form's shortest writer choices.
class recordWriter {
public:
  void nil() { out_.push_back(0xc0); }
  void boolean(bool v) { out_.push_back(v ? 0xc3 : 0xc2); }
  void signedInt(int64_t v);
  void unsignedInt(uint64_t v);
  void float32(float v);
  void float64(double v);
  void text(std::string_view v);
  void arrayHeader(size_t n);
  void mapHeader(size_t n);

  bytes take() { return std::move(out_); }

private:
  void bigEndian(uint64_t v, int size);
  bytes out_;
};

// Reads MessagePack tokens from untrusted bytes. Every count is checked against the bytes
// that remain, nesting is bounded, and the memory the read may build is bounded by a
// budget; any breach fails the read.
class recordReader {
public:
  static constexpr int maxDepth = 48;
  static constexpr size_t defaultBudget = 16u << 20;

  explicit recordReader(std::span<const uint8_t> data, size_t budget = defaultBudget) : data_(data), budget_(budget) {}

  enum class family { nil, boolean, integer, floating, raw, array, map, other };
  struct token {
    family kind = family::other;
    uint8_t lead = 0;   // the first byte
    uint64_t bits = 0;  // integer bits, float bits, or the count of a raw, array or map
  };

  // The next token's header; a raw's bytes stay unread. False at end of data or on a
  // count that cannot fit in the bytes left.
  bool next(token& t);
  // The bytes of a raw whose header next() just returned.
  bool rawBytes(size_t n, std::string& out);
  bool enter() { return ++depth_ <= maxDepth; }
  void leave() { --depth_; }
  // Takes n bytes of the budget for memory the read builds.
  bool spend(size_t n) {
    if (n > budget_) return false;
    budget_ -= n;
    return true;
  }

private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  int depth_ = 0;
  size_t budget_;
};

namespace pack_detail {

bool readBool(recordReader& r, bool& out);
// Signed destinations of 32 bits or fewer, and of 64 bits.
bool readSigned32(recordReader& r, int64_t& out);
bool readSigned64(recordReader& r, int64_t& out);
// Unsigned destinations: 64-bit (wide), and the narrower ones, which keep the low bits and
// refuse a 64-bit value.
bool readUnsigned(recordReader& r, uint64_t& out, bool wide);
bool readFloat(recordReader& r, double& out, bool single);
// A text or nil (then present is false).
bool readText(recordReader& r, std::string& out, bool& present);
// The header of an array or a map (kind), or nil; count is set unless it is nil.
bool readHeader(recordReader& r, recordReader::family kind, bool& present, size_t& count);
inline bool readArrayHeader(recordReader& r, bool& present, size_t& count) {
  return readHeader(r, recordReader::family::array, present, count);
}
inline bool readMapHeader(recordReader& r, bool& present, size_t& count) {
  return readHeader(r, recordReader::family::map, present, count);
}
bool readKey(recordReader& r, std::string& key);

template <class T>
void write(recordWriter& w, const T& value);

template <class T>
bool read(recordReader& r, T& out);

// The zero value of an element kind, as a list writes it into its spare slots.
template <class T>
void writeZero(recordWriter& w) {
  if constexpr (std::is_arithmetic_v<T>)
    write(w, T{});
  else
    w.nil();
}

template <record T>
void writeRecord(recordWriter& w, const T& value) {
  constexpr auto fields = T::fields();
  w.mapHeader(std::tuple_size_v<decltype(fields)>);
  std::apply([&](const auto&... f) { ((w.text(f.name), write(w, value.*(f.member))), ...); }, fields);
}

template <class T>
void write(recordWriter& w, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    w.boolean(value);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    w.signedInt(value);
  } else if constexpr (std::is_integral_v<T>) {
    w.unsignedInt(value);
  } else if constexpr (std::is_same_v<T, float>) {
    w.float32(value);
  } else if constexpr (std::is_same_v<T, double>) {
    w.float64(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.text(value);
  } else if constexpr (std::is_same_v<T, optionalText>) {
    if (value)
      w.text(*value);
    else
      w.nil();
  } else if constexpr (isVector<T>::value || isSharedArray<T>::value) {
    w.arrayHeader(value.size());
    for (const auto& e : value) write(w, static_cast<const typename T::value_type&>(e));
  } else if constexpr (isList<T>::value) {
    using E = typename T::value_type;
    w.mapHeader(3);
    w.text("_items");
    w.arrayHeader(value.capacity());
    for (const auto& e : value) write(w, e);
    for (size_t i = value.size(); i < value.capacity(); ++i) writeZero<E>(w);
    w.text("_size");
    w.signedInt(static_cast<int32_t>(value.size()));
    w.text("_version");
    w.signedInt(value.version());
  } else if constexpr (isTransient<T>::value) {
    w.nil();
  } else if constexpr (isNullable<T>::value) {
    if (value)
      writeRecord(w, *value);
    else
      w.nil();
  } else if constexpr (record<T>) {
    writeRecord(w, value);
  } else {
    static_assert(sizeof(T) == 0, "not a stored kind");
  }
}

template <record T>
bool readFields(recordReader& r, T& out, size_t count) {
  constexpr auto fields = T::fields();
  std::string key;
  for (size_t i = 0; i < count; ++i) {
    if (!readKey(r, key)) return false;
    bool found = false, ok = false;
    std::apply(
        [&](const auto&... f) {
          ((!found && f.name == key ? (found = true, ok = read(r, out.*(f.member)), true) : false) || ...);
        },
        fields);
    if (!found || !ok) return false;
  }
  return true;
}

// A record read into a blank instance (its default state: every field zero, false or
// null); absent keys leave the blank value.
template <record T>
bool readRecordBody(recordReader& r, T& out, size_t count) {
  out = T{};
  if (!r.enter()) return false;
  bool ok = readFields(r, out, count);
  r.leave();
  return ok;
}

template <class E>
bool readList(recordReader& r, List<E>& out, size_t count) {
  if (!r.enter()) return false;
  std::vector<E> items;
  size_t firstNil = SIZE_MAX;
  int32_t size = 0, version = 0;
  std::string key;
  bool ok = true;
  for (size_t i = 0; ok && i < count; ++i) {
    if (!readKey(r, key)) {
      ok = false;
    } else if (key == "_items") {
      bool present = false;
      size_t n = 0;
      ok = readArrayHeader(r, present, n) && r.spend(n * sizeof(E)) && r.enter();
      if (!ok) break;
      items.clear();
      firstNil = SIZE_MAX;
      for (size_t k = 0; ok && k < n; ++k) {
        if constexpr (record<E>) {
          // Spare slots hold nil; a nil inside the size is refused below.
          nullable<E> slot;
          ok = read(r, slot);
          if (ok && !slot && firstNil == SIZE_MAX) firstNil = k;
          items.push_back(slot ? std::move(*slot) : E{});
        } else {
          E e{};
          ok = read(r, e);
          items.push_back(std::move(e));
        }
      }
      r.leave();
    } else if (key == "_size") {
      int64_t v = 0;
      ok = readSigned32(r, v);
      size = static_cast<int32_t>(v);
    } else if (key == "_version") {
      int64_t v = 0;
      ok = readSigned32(r, v);
      version = static_cast<int32_t>(v);
    } else {
      ok = false;
    }
  }
  r.leave();
  if (!ok || size < 0 || static_cast<size_t>(size) > items.size()) return false;
  if (firstNil < static_cast<size_t>(size)) return false;
  size_t capacity = items.size();
  items.resize(static_cast<size_t>(size));
  out.restore(std::move(items), capacity, version);
  return true;
}

template <class T>
bool read(recordReader& r, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    return readBool(r, out);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    int64_t v = 0;
    if (!(sizeof(T) == 8 ? readSigned64(r, v) : readSigned32(r, v))) return false;
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    uint64_t v = 0;
    if (!readUnsigned(r, v, sizeof(T) == 8)) return false;
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    double v = 0;
    if (!readFloat(r, v, std::is_same_v<T, float>)) return false;
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    bool present = false;
    return readText(r, out, present);
  } else if constexpr (std::is_same_v<T, optionalText>) {
    std::string s;
    bool present = false;
    if (!readText(r, s, present)) return false;
    if (present)
      out = std::move(s);
    else
      out.reset();
    return true;
  } else if constexpr (isTransient<T>::value) {
    bool present = true;
    size_t n = 0;
    out = T{};
    return readMapHeader(r, present, n) && !present;
  } else if constexpr (isSharedArray<T>::value) {
    std::vector<typename T::value_type> items;
    if (!read(r, items)) return false;
    out = T(std::move(items));
    return true;
  } else if constexpr (isVector<T>::value) {
    using E = typename T::value_type;
    bool present = false;
    size_t n = 0;
    if (!readArrayHeader(r, present, n) || !r.spend(n * sizeof(E)) || !r.enter()) return false;
    T items;
    bool ok = true;
    for (size_t i = 0; ok && i < n; ++i) {
      E e{};
      ok = read(r, e);
      items.push_back(std::move(e));
    }
    r.leave();
    if (ok) out = std::move(items);
    return ok;
  } else if constexpr (isList<T>::value) {
    bool present = false;
    size_t n = 0;
    if (!readMapHeader(r, present, n)) return false;
    out = T{};
    return !present || readList(r, out, n);
  } else if constexpr (isNullable<T>::value) {
    bool present = false;
    size_t n = 0;
    if (!readMapHeader(r, present, n)) return false;
    if (!present) {
      out.reset();
      return true;
    }
    if (!r.spend(sizeof(*out))) return false;
    return readRecordBody(r, out.emplace(), n);
  } else if constexpr (record<T>) {
    bool present = false;
    size_t n = 0;
    if (!readMapHeader(r, present, n)) return false;
    if (!present) {
      out = T{};
      return true;
    }
    return readRecordBody(r, out, n);
  } else {
    static_assert(sizeof(T) == 0, "not a stored kind");
  }
}

}  // namespace pack_detail

// The packed form of a value of a stored kind.
template <class T>
bytes pack(const T& value) {
  recordWriter w;
  pack_detail::write(w, value);
  return w.take();
}

// One value of the requested kind read from the start of data; bytes after it (the
// cipher's zero fill) are ignored. Nothing when the bytes do not hold one; a record asked
// for and found nil is no record either.
template <class T>
std::optional<T> unpack(std::span<const uint8_t> data) {
  if constexpr (record<T>)
    if (!data.empty() && data[0] == 0xc0) return std::nullopt;
  recordReader r(data);
  T out{};
  if (!pack_detail::read(r, out)) return std::nullopt;
  return out;
}

}  // namespace zmk
