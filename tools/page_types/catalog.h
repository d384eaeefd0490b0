// What the page's generated types are written from: every bound operation and every record its
// parameters and answers reach, each record once, in the order first reached. A record that
// some answer reaches is an answer record (records.ts); one that only parameters reach is an
// input (inputs.ts).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "apperror/result.h"
#include "bind/registry.h"
#include "model/json_shape.h"

namespace fernbook::pagetypes {

// A shape that the page knows by a name of its own (a map of rates, say).
struct NamedShape {
  model::Shape shape;
  std::string name;
  std::string doc;
};

struct CatalogRecord {
  const model::RecordShape* shape = nullptr;
  bool answered = false;  // reached from an answer
};

struct Catalog {
  std::vector<bind::Operation> operations;
  std::vector<CatalogRecord> records;                       // in the order first reached
  std::map<std::string, std::vector<std::string>> choices;  // set name → its texts
  std::vector<NamedShape> aliases;

  [[nodiscard]] const CatalogRecord* find(const std::string& name) const;
  // The page's name of a shape that has one of its own; empty otherwise.
  [[nodiscard]] std::string aliasOf(const model::Shape& shape) const;
};

// Fails when two records share a name, or one name of a set of texts stands for two sets.
Result<Catalog> catalog(std::vector<bind::Operation> operations, std::vector<NamedShape> aliases);

}  // namespace fernbook::pagetypes
