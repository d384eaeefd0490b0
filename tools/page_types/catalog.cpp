/*
 * Walks the shapes of each operation's parameters, then its answer, and gathers the records and
 * text sets they reach. One Walk serves all operations, so a record met again is matched by name
 * with its first entry. The first clash of names stops the walk and comes back wrapped with the
 * operation's service and method.
 */
#include "page_types/catalog.h"

namespace fernbook::pagetypes {
namespace {

using model::Shape;

class Walk {
 public:
  explicit Walk(Catalog& out) : out_(out) {}

  Result<void> visit(const Shape& shape, bool answered) {
    if (shape.kind == Shape::Kind::Record) {
      return record(shape.record(), answered);
    }
    for (const Shape& item : shape.item) {
      if (auto visited = visit(item, answered); !visited) {
        return visited;
      }
    }
    return {};
  }

 private:
  Result<void> record(const model::RecordShape& shape, bool answered) {
    // The entry is made before the fields are walked, so a record that contains itself ends the
    // recursion. It is an index because records may reallocate as it grows.
    auto [known, added] = byName_.try_emplace(shape.name, out_.records.size());
    if (added) {
      out_.records.push_back({&shape, answered});
    } else {
      CatalogRecord& seen = out_.records[known->second];
      // Compares addresses, not contents: an equal shape held in another object still counts as a
      // clash.
      if (seen.shape != &shape) {
        return Error("two records are named " + shape.name + " for the page");
      }
      // Reached again: only an answer reaching a record first seen as an input adds anything.
      if (seen.answered || !answered) {
        return {};
      }
      // Falls through to walk the contents again. If a parameter reached A holding B, both start
      // false; an answer reaching A must turn B true too.
      seen.answered = true;
    }
    for (const auto embedded : shape.embedded) {
      if (auto visited = record(embedded(), answered); !visited) {
        return visited;
      }
    }
    for (const auto& field : shape.fields) {
      if (!field.choiceName.empty()) {
        // A repeated set must match in order as well as in texts.
        auto [set, fresh] = out_.choices.try_emplace(field.choiceName, field.choices);
        if (!fresh && set->second != field.choices) {
          return Error("the texts " + field.choiceName + " are listed twice, differently");
        }
      }
      if (auto visited = visit(field.shape, answered); !visited) {
        return visited;
      }
    }
    return {};
  }

  Catalog& out_;
  std::map<std::string, size_t> byName_;
};

}  // namespace

const CatalogRecord* Catalog::find(const std::string& name) const {
  for (const auto& record : records) {
    if (record.shape->name == name) {
      return &record;
    }
  }
  return nullptr;
}

std::string Catalog::aliasOf(const model::Shape& shape) const {
  for (const auto& alias : aliases) {
    if (alias.shape == shape) {
      return alias.name;
    }
  }
  return {};
}

Result<Catalog> catalog(std::vector<bind::Operation> operations, std::vector<NamedShape> aliases) {
  Catalog out;
  out.operations = std::move(operations);
  out.aliases = std::move(aliases);
  Walk walk(out);
  for (const auto& op : out.operations) {
    for (const auto& param : op.signature.params) {
      if (auto visited = walk.visit(param, false); !visited) {
        return visited.error().wrap(op.service + "." + op.method);
      }
    }
    if (auto visited = walk.visit(op.signature.answer, true); !visited) {
      return visited.error().wrap(op.service + "." + op.method);
    }
  }
  return out;
}

}  // namespace fernbook::pagetypes
