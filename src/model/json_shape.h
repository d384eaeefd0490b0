// The JSON form of a C++ type as a value that can be walked: what the page's generated types are
// written from. It follows the codec exactly (json_codec.h): a record's shape is its field list,
// an optional value may be null, a list is a JSON array and a text-keyed map a JSON object.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/json_codec.h"

namespace fernbook::model {

struct RecordShape;

struct Shape {
  enum class Kind { Null, Boolean, Number, Text, Any, Optional, List, Map, Record };
  Kind kind = Kind::Null;
  // The item of an Optional, List or Map.
  std::vector<Shape> item;
  // A record's description, built on first use: a record may hold lists of itself.
  const RecordShape& (*record)() = nullptr;

  [[nodiscard]] const Shape& inner() const { return item.front(); }
  friend bool operator==(const Shape& a, const Shape& b) {
    return a.kind == b.kind && a.item == b.item && a.record == b.record;
  }
};

struct FieldShape {
  std::string key;
  Shape shape;
  std::string doc;
  bool emptyAsList = false;
  bool emptyLeftOut = false;
  std::string choiceName;  // the name of the set of texts the value is one of, if any
  std::vector<std::string> choices;
};

struct RecordShape {
  std::string name;  // the C++ type's own name, without its namespace
  std::string doc;
  // Records whose keys sit at the top level of this one's object, in their own shapes.
  std::vector<const RecordShape& (*)()> embedded;
  std::vector<FieldShape> fields;
};

// The unqualified name of a type, as the compiler spells it.
template <typename T>
std::string_view typeName() {
  const std::string_view signature = __PRETTY_FUNCTION__;
  // "... [with T = fernbook::model::Profile; ...]" (GCC) or "... [T = fernbook::model::Profile]"
  const size_t start = signature.find("T = ") + 4;
  const std::string_view full =
      signature.substr(start, signature.find_first_of(";]", start) - start);
  const size_t scope = full.rfind("::");
  return scope == std::string_view::npos ? full : full.substr(scope + 2);
}

template <typename T>
Shape shapeOf();

namespace detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {
  using Value = T;
};
template <typename T>
struct IsTextMap : std::false_type {};
template <typename T>
struct IsTextMap<std::map<std::string, T>> : std::true_type {
  using Value = T;
};

template <typename Record, typename Member>
void describe(RecordShape& out, const Field<Record, Member>& f) {
  FieldShape field;
  field.key = f.key;
  field.shape = shapeOf<Member>();
  field.doc = f.note != nullptr ? f.note : "";
  field.emptyAsList = f.emptyAsList;
  field.emptyLeftOut = f.emptyLeftOut;
  if (f.choiceName != nullptr) {
    field.choiceName = f.choiceName;
    field.choices.assign(f.choices.begin(), f.choices.end());
  }
  out.fields.push_back(std::move(field));
}
template <typename T>
const RecordShape& recordShape();
template <typename Record, typename Inner>
void describe(RecordShape& out, const Embed<Record, Inner>&) {
  out.embedded.push_back(&recordShape<Inner>);
}
inline void describe(RecordShape& out, const Doc& d) {
  out.doc = d.text;
}

template <typename T>
const RecordShape& recordShape() {
  static const RecordShape shape = [] {
    RecordShape out;
    out.name = std::string(typeName<T>());
    std::apply([&](const auto&... item) { (describe(out, item), ...); },
               recordFields(std::type_identity<T>{}));
    return out;
  }();
  return shape;
}

}  // namespace detail

template <typename T>
Shape shapeOf() {
  using Kind = Shape::Kind;
  Shape out;
  if constexpr (std::is_same_v<T, bool>) {
    out.kind = Kind::Boolean;
  } else if constexpr (std::is_arithmetic_v<T>) {
    out.kind = Kind::Number;
  } else if constexpr (std::is_same_v<T, std::string>) {
    out.kind = Kind::Text;
  } else if constexpr (std::is_same_v<T, Json>) {
    out.kind = Kind::Any;
  } else if constexpr (detail::IsOptional<T>::value) {
    out.kind = Kind::Optional;
    out.item.push_back(shapeOf<typename detail::IsOptional<T>::Value>());
  } else if constexpr (IsList<T>::value) {
    out.kind = Kind::List;
    out.item.push_back(shapeOf<typename T::value_type>());
  } else if constexpr (detail::IsTextMap<T>::value) {
    out.kind = Kind::Map;
    out.item.push_back(shapeOf<typename detail::IsTextMap<T>::Value>());
  } else {
    static_assert(ListedRecord<T>, "a type sent to or from the page must list its fields");
    out.kind = Kind::Record;
    out.record = &detail::recordShape<T>;
  }
  return out;
}

}  // namespace fernbook::model
