// Strict conversion between JSON and C++ values. A missing key or a JSON null leaves the default
// value (as the page omits empty optional values); a value of another type is an error that the
// bridge answers with 400. Empty lists are written as null unless a record says otherwise. Every
// record's JSON form follows the list of its fields (recordFields below).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace fernbook::model {

using Json = nlohmann::json;

class JsonTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<std::vector<T>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// One JSON key of a record and the member it holds. Besides the key, a field may say how an
// empty value is written and what the page's generated types tell of it:
//   Field{"rows", &Report::Rows}.listedWhenEmpty()        [] instead of null for no rows
//   Field{"error", &RowStatus::Error}.leftOutWhenEmpty()  no key at all for an empty text (or
//                                                          a false flag, an unset optional)
//   Field{"balance", &Account::Balance}.doc("...")        the page's doc comment
//   Field{"state", &Status::State}.oneOf("State", texts)  a text that is one of `texts`
template <typename Record, typename Member>
struct Field {
  const char* key;
  Member Record::*member;
  bool emptyAsList = false;
  bool emptyLeftOut = false;
  const char* note = nullptr;
  const char* choiceName = nullptr;
  std::span<const char* const> choices = {};

  [[nodiscard]] constexpr Field listedWhenEmpty() const {
    static_assert(IsList<Member>::value, "only a list is written as [] when empty");
    Field f = *this;
    f.emptyAsList = true;
    return f;
  }
  [[nodiscard]] constexpr Field leftOutWhenEmpty() const {
    static_assert(std::is_same_v<Member, std::string> || std::is_same_v<Member, bool> ||
                      IsOptional<Member>::value,
                  "only a text, a flag or an optional value is left out when empty");
    Field f = *this;
    f.emptyLeftOut = true;
    return f;
  }
  [[nodiscard]] constexpr Field doc(const char* text) const {
    Field f = *this;
    f.note = text;
    return f;
  }
  [[nodiscard]] constexpr Field oneOf(const char* name, std::span<const char* const> texts) const {
    static_assert(std::is_same_v<Member, std::string>, "only a text is one of a set of texts");
    Field f = *this;
    f.choiceName = name;
    f.choices = texts;
    return f;
  }
};
template <typename Record, typename Member>
Field(const char*, Member Record::*) -> Field<Record, Member>;

// A record held inside another whose keys sit at the top level of the outer record's JSON
// object (the page's type extends the inner one).
template <typename Record, typename Inner>
struct Embed {
  Inner Record::*member;
};
template <typename Record, typename Inner>
Embed(Inner Record::*) -> Embed<Record, Inner>;

// The page's doc comment of a whole record; encoding and decoding pass over it.
struct Doc {
  const char* text;
};

// A record lists its fields once, as `recordFields(std::type_identity<T>)` returning a tuple of
// Field, Embed and Doc (found by ADL); encoding, decoding and the page's generated types all
// follow that list.
template <typename T>
concept ListedRecord = requires {
  recordFields(std::type_identity<T>{});
};

// Reads j[key] into out when present and not null; names the key in a type error.
template <typename T>
void field(const Json& j, const char* key, T& out);

template <ListedRecord T>
void decodeFields(const Json& j, T& out);
template <ListedRecord T>
void encodeFields(const T& value, Json& out);

template <typename T, typename = void>
struct Codec {
  static T decode(const Json& j) {
    T out{};
    if (j.is_null()) {
      return out;
    }
    if (!j.is_object()) {
      throw JsonTypeError("expected an object, got " + std::string(j.type_name()));
    }
    decodeFields(j, out);
    return out;
  }
  static Json encode(const T& value) {
    Json out = Json::object();
    encodeFields(value, out);
    return out;
  }
};

template <>
struct Codec<bool> {
  static bool decode(const Json& j) {
    if (j.is_null())
      return false;
    if (!j.is_boolean())
      throw JsonTypeError("expected a boolean, got " + std::string(j.type_name()));
    return j.get<bool>();
  }
  static Json encode(bool v) { return v; }
};

template <typename T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static T decode(const Json& j) {
    if (j.is_null())
      return T{};
    if (j.is_number_unsigned()) {
      const auto v = j.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
        throw JsonTypeError("integer out of range");
      }
      return static_cast<T>(v);
    }
    if (j.is_number_integer()) {
      const auto v = j.get<int64_t>();
      if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          (v > 0 &&
           static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
        throw JsonTypeError("integer out of range");
      }
      return static_cast<T>(v);
    }
    throw JsonTypeError("expected an integer, got " + std::string(j.type_name()));
  }
  static Json encode(T v) { return v; }
};

template <>
struct Codec<double> {
  static double decode(const Json& j) {
    if (j.is_null())
      return 0.0;
    if (!j.is_number())
      throw JsonTypeError("expected a number, got " + std::string(j.type_name()));
    return j.get<double>();
  }
  // Non-finite values have no JSON form; they are sent as null rather than breaking the reply.
  static Json encode(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
};

template <>
struct Codec<std::string> {
  static std::string decode(const Json& j) {
    if (j.is_null())
      return {};
    if (!j.is_string())
      throw JsonTypeError("expected a string, got " + std::string(j.type_name()));
    return j.get<std::string>();
  }
  static Json encode(const std::string& v) { return v; }
};

template <typename T>
struct Codec<std::optional<T>> {
  static std::optional<T> decode(const Json& j) {
    if (j.is_null())
      return std::nullopt;
    return Codec<T>::decode(j);
  }
  static Json encode(const std::optional<T>& v) { return v ? Codec<T>::encode(*v) : Json(nullptr); }
};

template <typename T>
struct Codec<std::vector<T>> {
  static std::vector<T> decode(const Json& j) {
    std::vector<T> out;
    if (j.is_null())
      return out;
    if (!j.is_array())
      throw JsonTypeError("expected an array, got " + std::string(j.type_name()));
    out.reserve(j.size());
    for (const auto& item : j)
      out.push_back(Codec<T>::decode(item));
    return out;
  }
  static Json encode(const std::vector<T>& v) {
    if (v.empty())
      return nullptr;
    Json out = Json::array();
    for (const auto& item : v)
      out.push_back(Codec<T>::encode(item));
    return out;
  }
};

template <typename T>
struct Codec<std::map<std::string, T>> {
  static std::map<std::string, T> decode(const Json& j) {
    std::map<std::string, T> out;
    if (j.is_null())
      return out;
    if (!j.is_object())
      throw JsonTypeError("expected an object, got " + std::string(j.type_name()));
    for (const auto& [key, value] : j.items())
      out.emplace(key, Codec<T>::decode(value));
    return out;
  }
  static Json encode(const std::map<std::string, T>& v) {
    Json out = Json::object();
    for (const auto& [key, value] : v)
      out[key] = Codec<T>::encode(value);
    return out;
  }
};

template <>
struct Codec<Json> {
  static Json decode(const Json& j) { return j; }
  static Json encode(const Json& j) { return j; }
};

template <typename T>
T decode(const Json& j) {
  return Codec<T>::decode(j);
}

template <typename T>
Json encode(const T& value) {
  return Codec<T>::encode(value);
}

template <typename T>
void field(const Json& j, const char* key, T& out) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) {
    return;
  }
  try {
    out = Codec<T>::decode(*it);
  } catch (const JsonTypeError& e) {
    throw JsonTypeError(std::string("field ") + key + ": " + e.what());
  }
}

// An always-present list: written as [] when empty.
template <typename T>
Json encodeList(const std::vector<T>& v) {
  Json out = Json::array();
  for (const auto& item : v)
    out.push_back(Codec<T>::encode(item));
  return out;
}

template <typename Record, typename Member>
void decodeItem(const Json& j, Record& out, const Field<Record, Member>& f) {
  field(j, f.key, out.*f.member);
}
template <typename Record, typename Inner>
void decodeItem(const Json& j, Record& out, const Embed<Record, Inner>& e) {
  decodeFields(j, out.*e.member);
}
template <typename Record>
void decodeItem(const Json&, Record&, const Doc&) {}

template <typename Record, typename Member>
void encodeItem(const Record& value, Json& out, const Field<Record, Member>& f) {
  const Member& member = value.*f.member;
  if constexpr (IsList<Member>::value) {
    if (f.emptyAsList) {
      out[f.key] = encodeList(member);
      return;
    }
  }
  if constexpr (std::is_same_v<Member, std::string>) {
    if (f.emptyLeftOut && member.empty()) {
      return;
    }
  } else if constexpr (std::is_same_v<Member, bool>) {
    if (f.emptyLeftOut && !member) {
      return;
    }
  } else if constexpr (IsOptional<Member>::value) {
    // A field added to a record that pages and files already know without it.
    if (f.emptyLeftOut && !member.has_value()) {
      return;
    }
  }
  out[f.key] = Codec<Member>::encode(member);
}
template <typename Record, typename Inner>
void encodeItem(const Record& value, Json& out, const Embed<Record, Inner>& e) {
  encodeFields(value.*e.member, out);
}
template <typename Record>
void encodeItem(const Record&, Json&, const Doc&) {}

template <ListedRecord T>
void decodeFields(const Json& j, T& out) {
  std::apply([&](const auto&... item) { (decodeItem(j, out, item), ...); },
             recordFields(std::type_identity<T>{}));
}

template <ListedRecord T>
void encodeFields(const T& value, Json& out) {
  std::apply([&](const auto&... item) { (encodeItem(value, out, item), ...); },
             recordFields(std::type_identity<T>{}));
}

}  // namespace fernbook::model
