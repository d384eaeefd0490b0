// Strict conversion between JSON and C++ values. A missing key or a JSON null leaves the default
// value (as the page omits empty optional values); a value of another type is an error that the
// bridge answers with 400. Empty lists are written as null unless a record says otherwise.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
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

// One JSON key of a record and the member it holds.
template <typename Record, typename Member>
struct Field {
  const char* key;
  Member Record::*member;
};
template <typename Record, typename Member>
Field(const char*, Member Record::*) -> Field<Record, Member>;

// An optional field whose key is left out of the JSON while it is unset (a field added to a
// record that pages and files already know without it); read like any other field.
template <typename Record, typename T>
struct OmittedWhenUnset {
  const char* key;
  std::optional<T> Record::*member;
};
template <typename Record, typename T>
OmittedWhenUnset(const char*, std::optional<T> Record::*) -> OmittedWhenUnset<Record, T>;

template <typename Record, typename Member>
void encodeField(Json& out, const Record& record, const Field<Record, Member>& f);
template <typename Record, typename T>
void encodeField(Json& out, const Record& record, const OmittedWhenUnset<Record, T>& f);

// A record lists its fields once, as `recordFields(std::type_identity<T>)` returning a tuple of
// Field (found by ADL); encoding and decoding both follow that list. A record whose JSON form
// is not just its fields provides encodeRecord(const T&) and decodeRecord(const Json&, T&)
// instead.
template <typename T>
concept ListedRecord = requires {
  recordFields(std::type_identity<T>{});
};

// Reads j[key] into out when present and not null; names the key in a type error.
template <typename T>
void field(const Json& j, const char* key, T& out);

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
    if constexpr (ListedRecord<T>) {
      std::apply([&](const auto&... f) { (field(j, f.key, out.*f.member), ...); },
                 recordFields(std::type_identity<T>{}));
    } else {
      decodeRecord(j, out);
    }
    return out;
  }
  static Json encode(const T& value) {
    if constexpr (ListedRecord<T>) {
      Json out = Json::object();
      std::apply([&](const auto&... f) { (encodeField(out, value, f), ...); },
                 recordFields(std::type_identity<T>{}));
      return out;
    } else {
      return encodeRecord(value);
    }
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

template <typename Record, typename Member>
void encodeField(Json& out, const Record& record, const Field<Record, Member>& f) {
  out[f.key] = Codec<Member>::encode(record.*f.member);
}

template <typename Record, typename T>
void encodeField(Json& out, const Record& record, const OmittedWhenUnset<Record, T>& f) {
  if (const auto& value = record.*f.member) {
    out[f.key] = Codec<T>::encode(*value);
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

}  // namespace fernbook::model
