// The page's TypeScript view of the backend, written from the catalog:
//   records.ts     the records answers carry, sets of texts and named shapes
//   inputs.ts      the records only parameters carry
//   operations.ts  every operation with its named parameters and answer, the families a write
//                  may change, and where answers hold lists and maps (the client puts [] and
//                  {} where the backend sends null for an empty one)
// An optional value is `T | null` (a key the page may leave out in an input), a list `T[]`, a
// text-keyed map `Record<string, T>`. The text is valid TypeScript; Prettier lays it out.
#pragma once

#include <string>

#include "page_types/catalog.h"

namespace fernbook::pagetypes {

struct PageTypes {
  std::string records;
  std::string inputs;
  std::string operations;
};

PageTypes writeTypeScript(const Catalog& catalog);

}  // namespace fernbook::pagetypes
