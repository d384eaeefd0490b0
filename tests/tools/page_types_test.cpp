// The page's generated types, written from a small service of every form a record takes: a
// record both sent and answered, one only sent, optional values, lists of itself, a set of
// texts, an embedded record, a named map, and writes that name their families.
#include <gtest/gtest.h>

#include "bind/registry.h"
#include "page_types/catalog.h"
#include "page_types/ts_writer.h"

namespace fernbook::pagetypes {
namespace {

using model::Doc;
using model::Embed;
using model::Field;

// Item's size field is limited to these texts, which the page sees as the union type Size.
inline constexpr std::array kSizes{"small", "large"};

struct Owner {
  std::string Name;
};
// The tag argument picks the overload for a record without building one. It stands in the record's
// own namespace, where argument-dependent lookup through the tag's template argument can find it.
inline auto recordFields(std::type_identity<Owner>) {
  return std::tuple{Field{"name", &Owner::Name}};
}

// Both sent (Save's parameter) and answered, and it holds a list of itself, so the writer has to
// name the type inside its own definition.
struct Item {
  std::string ID;
  std::optional<std::string> Note;
  std::string Size;
  std::vector<Item> Parts;
};
inline auto recordFields(std::type_identity<Item>) {
  return std::tuple{Doc{"One thing."}, Field{"id", &Item::ID},
                    Field{"note", &Item::Note}.doc("Left out when there is none."),
                    Field{"size", &Item::Size}.oneOf("Size", kSizes), Field{"parts", &Item::Parts}};
}

// Base is embedded, so the page type extends Item instead of repeating its fields. The name on the
// page comes from the field list, not from the member: By is written as owner.
struct ItemRow {
  Item Base;
  std::string Warning;
  std::map<std::string, double> Prices;
  std::optional<Owner> By;
};
inline auto recordFields(std::type_identity<ItemRow>) {
  return std::tuple{Embed{&ItemRow::Base}, Field{"warning", &ItemRow::Warning}.leftOutWhenEmpty(),
                    Field{"prices", &ItemRow::Prices}, Field{"owner", &ItemRow::By}};
}

// Reached only as a parameter of Find, which puts it among the inputs. Its Owner is also part of
// ItemRow, so that one type serves both directions.
struct Filter {
  std::optional<int64_t> Limit;
  std::vector<std::string> Sizes;
  Owner By;
};
inline auto recordFields(std::type_identity<Filter>) {
  return std::tuple{Field{"limit", &Filter::Limit}, Field{"sizes", &Filter::Sizes},
                    Field{"by", &Filter::By}};
}

// The bodies return next to nothing because the tests never call them: the page's types follow
// from the signatures and from what registerOperations() adds.
class Store {
 public:
  Result<std::vector<ItemRow>> find(const Filter&) { return std::vector<ItemRow>{}; }
  Result<Item> save(const Item& item) { return item; }
  Result<std::optional<std::string>> name(const std::string&, bool) {
    return std::optional<std::string>();
  }
  Result<void> forget(const std::string&) { return {}; }

  // Parameter names are passed as texts since a C++ member pointer carries none; they reappear in
  // the written signatures, as in Name(id: string, short: boolean).
  void registerOperations(bind::Registry& r) {
    using bind::Family;
    r.add("Store", "Find", this, &Store::find, {"filter"}, bind::reads, "Newest first.");
    r.add("Store", "Save", this, &Store::save, {"item"}, bind::writes(Family::Accounts));
    r.add("Store", "Name", this, &Store::name, {"id", "short"}, bind::reads);
    r.add("Store", "Forget", this, &Store::forget, {"id"},
          bind::writes(Family::Accounts, Family::Transactions));
  }
};

// Runs the whole path for the tests: register, build the catalog, write the three texts. The store
// is declared before the registry that was given its address, so it outlives it.
PageTypes written() {
  Store store;
  bind::Registry registry;
  store.registerOperations(registry);
  // A map is no record and has no name of its own, so its shape is given one here, with a doc
  // text. ItemRow's prices field then refers to Prices.
  auto built = catalog(registry.operations(),
                       {{model::shapeOf<std::map<std::string, double>>(), "Prices", "Per size."}});
  EXPECT_TRUE(built.ok()) << built.error().text();
  return writeTypeScript(*built);
}

// An empty optional in an answer is typed as null with the key present (note: string | null). Only
// a field marked leftOutWhenEmpty() gets the question mark, as warning does.
TEST(PageTypes, AnsweredRecordsSayNullWhereTheBackendMaySendIt) {
  const std::string records = written().records;
  EXPECT_NE(records.find("export type Size = 'small' | 'large';\n"), std::string::npos);
  EXPECT_NE(records.find("/** Per size. */\nexport type Prices = Record<string, number>;\n"),
            std::string::npos);
  EXPECT_NE(records.find("/** One thing. */\n"
                         "export interface Item {\n"
                         "  id: string;\n"
                         "  /** Left out when there is none. */\n"
                         "  note: string | null;\n"
                         "  size: Size;\n"
                         "  parts: Item[];\n"
                         "}\n"),
            std::string::npos)
      << records;
  EXPECT_NE(records.find("export interface ItemRow extends Item {\n"
                         "  warning?: string;\n"
                         "  prices: Prices;\n"
                         "  owner: Owner | null;\n"
                         "}\n"),
            std::string::npos)
      << records;
  // Reached from an answer (ItemRow.owner) as well as from an input: an answered record.
  EXPECT_NE(records.find("export interface Owner {\n  name: string;\n}\n"), std::string::npos);
  // The bare name is searched for, so neither a definition nor a mention of the input record may
  // turn up here.
  EXPECT_EQ(records.find("Filter"), std::string::npos);
}

// In an input the same kind of optional value may be missing or null, hence both marks on limit.
// Owner is defined among the records and has to be imported.
TEST(PageTypes, InputsMayLeaveOptionalValuesOut) {
  const std::string inputs = written().inputs;
  EXPECT_NE(inputs.find("import type { Owner } from './records';\n"), std::string::npos) << inputs;
  EXPECT_NE(inputs.find("export interface Filter {\n"
                        "  limit?: number | null;\n"
                        "  sizes: string[];\n"
                        "  by: Owner;\n"
                        "}\n"),
            std::string::npos)
      << inputs;
  // The space after the name matters: without it the search would also match a longer name such as
  // ItemRow.
  EXPECT_EQ(inputs.find("interface Item "), std::string::npos);
}

TEST(PageTypes, OperationsNameTheirParametersAndWhereAnswersHoldLists) {
  const std::string operations = written().operations;
  EXPECT_NE(operations.find("import type { Filter } from './inputs';\n"
                            "import type { Item, ItemRow } from './records';\n"),
            std::string::npos)
      << operations;
  // Covers each form of answer: a list, a record, an optional text, and Result<void>, which the
  // page sees as null. Only Find was registered with a doc text, so only it has a comment.
  EXPECT_NE(operations.find("  Store: {\n"
                            "    /** Newest first. */\n"
                            "    Find(filter: Filter): ItemRow[];\n"
                            "    Save(item: Item): Item;\n"
                            "    Name(id: string, short: boolean): string | null;\n"
                            "    Forget(id: string): null;\n"
                            "  };\n"),
            std::string::npos)
      << operations;
  EXPECT_NE(operations.find("export type Family = 'profiles' | 'active_profile' | 'accounts'"),
            std::string::npos);
  // The embedded record's lists are the outer one's too; the owner holds none.
  EXPECT_NE(operations.find("    ItemRow: { parts: ['list', 'Item'], prices: 'map' },\n"
                            "    Item: { parts: ['list', 'Item'] },\n"),
            std::string::npos)
      << operations;
  // The closing brace straight after Store.Save shows that Name and Forget have no entry: their
  // answers hold no record.
  EXPECT_NE(operations.find("    'Store.Find': ['list', 'ItemRow'],\n"
                            "    'Store.Save': 'Item',\n"
                            "  },\n"),
            std::string::npos)
      << operations;
}

namespace first {
// The two Twin records differ in their field, so they cannot pass for one type under one name.
struct Twin {
  std::string A;
};
inline auto recordFields(std::type_identity<Twin>) {
  return std::tuple{Field{"a", &Twin::A}};
}
}  // namespace first
namespace second {
struct Twin {
  std::string B;
};
inline auto recordFields(std::type_identity<Twin>) {
  return std::tuple{Field{"b", &Twin::B}};
}
}  // namespace second

class Twins {
 public:
  first::Twin one() { return {}; }
  second::Twin other() { return {}; }
};

// One is registered first and takes the name; the error then names Other, the operation that
// brought the second Twin.
TEST(PageTypes, TwoRecordsOfOneNameAreRefused) {
  Twins twins;
  bind::Registry registry;
  registry.add("Twins", "One", &twins, &Twins::one, {}, bind::reads);
  registry.add("Twins", "Other", &twins, &Twins::other, {}, bind::reads);
  auto built = catalog(registry.operations(), {});
  ASSERT_FALSE(built.ok());
  EXPECT_EQ(built.error().text(), "Twins.Other: two records are named Twin for the page");
}

}  // namespace
}  // namespace fernbook::pagetypes
