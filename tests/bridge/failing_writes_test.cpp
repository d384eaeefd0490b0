// Every writing operation of the bridge against a disk that refuses a write, sync or truncate:
// for each operation the k-th of them fails, k = 1, 2, ... until the call no longer reaches the
// fault, once with an I/O error that clears, once with one that stays, once with a full disk.
// Each refused call must answer the page an error, leave every table exactly as it was, and the
// next call (the fault cleared) must work.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "support/bridge_fixture.h"
#include "support/faulty_vfs.h"
#include "support/import_form_defaults.h"
#include "support/onboarding.h"
#include "support/table_dump.h"
#include "support/temp_dir.h"
#include "support/vendor_stub.h"

namespace fernbook {
namespace {

using namespace std::chrono_literals;
using testing::Bridge;
using testing::DiskFault;
using testing::Json;

// Declared ahead because each needs the other: a case's prepare takes the fixture, and the fixture
// is parameterized by the case.
class FailingWrites;

// One operation to sweep. The arguments come from a function and not a fixed value, because most
// calls need ids that exist only once the fixture has set up its data.
struct WriteCase {
  const char* service;
  const char* method;
  // Makes what the call needs (with the disk working) and returns the call's arguments.
  std::function<Json(FailingWrites&)> prepare;
  // Tells apart cases of one operation that write differently; empty for the only one.
  const char* variant = "";
};

// The name doubles as the suffix of the parameterized test, so it must be unique and made of
// letters, digits and underscores: CsvImport.Commit gives CsvImport_Commit, CsvImport_Commit_OFX
// and CsvImport_Commit_QIF. The variant is dereferenced, so it may be empty but not null.
std::string caseName(const WriteCase& c) {
  std::string name = std::string(c.service) + "_" + c.method;
  return *c.variant ? name + "_" + c.variant : name;
}

// Names the case in the test's output.
void PrintTo(const WriteCase& c, std::ostream* out) {
  *out << caseName(c);
}

// Each case gets a fixture and a database of its own, but its three sweeps, one for each kind of
// fault, share them. What one sweep's successful last call stored is still there when prepare runs
// for the next.
class FailingWrites : public ::testing::TestWithParam<WriteCase> {
 public:
  void SetUp() override {
    // The stub must have its answer before the bridge exists, since the rate loop asks for rates
    // as soon as the bridge starts.
    rates.reply("/api/rates", {200, testing::VendorStub::ratesBody("2026-10-01")});
    bridge = std::make_unique<Bridge>(dir.file("fernbook.db"), rates.baseUrl());
    // The rate loop stores its first table at start; it must be done before faults are armed.
    for (int i = 0; i < 500 && bridge->ok("Fx", "Status")["date"] != "2026-10-01"; ++i) {
      std::this_thread::sleep_for(20ms);
    }
    const auto first = testing::onboard(*bridge);
    profile = first.profile;
    checking = first.account;
    savings = account("Savings");
    food = category("Food");
    // The budget cases read these rows: CopyFromMonth copies the January 2026 budget set below,
    // and CopyActualsFromMonth takes May 2026, the month in which tx dates its transactions. This
    // call also leaves made at 1, from which the cases count on.
    tx(-12.5, checking, food);
    bridge->ok("Budgets", "Set", Json::array({food, 2026, 1, 250}));
  }

  // Ends the bridge while the directory, the rate stub and the file system beneath it still exist.
  void TearDown() override { bridge.reset(); }

  // For calls that are expected to work: the preparation, and the probes after a fault. The swept
  // call itself goes through bridge->call, because its refusal has to be examined.
  Json call(const char* service, const char* method, const Json& args) {
    return bridge->ok(service, method, args);
  }

  std::string account(const std::string& name) {
    return call("Accounts", "Create",
                Json::array({{{"profile_id", profile},
                              {"name", name},
                              {"type", "checking"},
                              {"currency", "usd"},
                              {"starting_balance", 100}}}))["id"];
  }

  // A null parent puts the category at the top level. With a parent that already holds data, the
  // call does more than add a row, which the category cases below rely on.
  std::string category(const std::string& name, const Json& parent = nullptr) {
    return call("Categories", "Create",
                Json::array({{{"profile_id", profile},
                              {"parent_id", parent},
                              {"name", name},
                              {"color", "#336699"}}}))["id"];
  }

  // Takes a signed amount, negative for money spent, and gives every transaction its own
  // description through made.
  std::string tx(double amount, const std::string& account, const Json& category = nullptr) {
    return call("Transactions", "Create",
                Json::array({{{"profile_id", profile},
                              {"account_id", account},
                              {"date", "2026-05-03"},
                              {"amount", amount},
                              {"description", "Bought " + std::to_string(++made)},
                              {"category_id", category},
                              {"party", "Shop"}}}))["id"];
  }

  // A transfer from checking to savings: its id and the id of its leg in checking.
  std::pair<std::string, std::string> transfer() {
    // The number makes the search below find this transfer and no earlier one. Since made only
    // grows, "moved 7" is looked up before a "moved 70" can exist.
    const std::string description = "moved " + std::to_string(++made);
    call("Transactions", "CreateTransfer",
         Json::array({{{"profile_id", profile},
                       {"from_account_id", checking},
                       {"to_account_id", savings},
                       {"date", "2026-05-04"},
                       {"from_amount", -40},
                       {"to_amount", 40},
                       {"description", description},
                       {"category_id", food}}}));
    // The id comes from a listing of checking, so the row found is the leg on that side and not
    // the one in savings.
    const Json rows =
        call("Transactions", "ListByAccount", Json::array({checking, description, 5, 0}));
    return {rows.at(0)["transfer_id"], rows.at(0)["id"]};
  }

  // The amounts must add up to the transaction being split; the callers here split -30 into -10
  // and -20, or into -5, -5 and -20.
  Json parts(const std::vector<double>& amounts) {
    Json out = Json::array();
    for (double amount : amounts) {
      out.push_back({{"amount", amount}, {"category_id", food}, {"description", "part"}});
    }
    return out;
  }

  // Returns the id of the transaction that was split, not of one of its parts; UpdateSplit and
  // Unsplit are called with it.
  std::string split() {
    const std::string id = tx(-30, checking);
    call("Transactions", "SplitTransaction",
         Json::array({{{"id", id}, {"parts", parts({-10, -20})}}}));
    return id;
  }

  // A statement of `rows` rows and the mapping of the account that reads it.
  std::string statement(const std::string& account, int rows) {
    // The mapping is saved for the given account, so the file has to be committed to that same
    // account.
    call("CsvImport", "SaveConfig",
         Json::array({model::encode(testing::signedAmountMapping(account))}));
    const std::string path = dir.file("statement-" + std::to_string(++made) + ".csv");
    // The stream closes when the function returns, so the file is complete before a caller hands
    // its path to Commit.
    std::ofstream out(path, std::ios::binary);
    out << "date,description,amount\n";
    for (int i = 0; i < rows; ++i) {
      // The statement's number is part of the text, so rows of two statements differ even where
      // dates and amounts agree. With made at 3, row 0 is "2026-04-10,Statement row 3-0,-1.5"; row
      // 18 is on day 10 again, but its amount is -19.5.
      out << "2026-04-" << (10 + i % 18) << ",Statement row " << made << "-" << i << ",-" << i + 1
          << ".5\n";
    }
    return path;
  }

  // An OFX statement of `rows` entries, each with its own bank id.
  std::string ofxStatement(int rows) {
    // Unlike statement, this saves no mapping and takes no account: the file states its own
    // fields.
    const std::string path = dir.file("statement-" + std::to_string(++made) + ".ofx");
    std::ofstream out(path, std::ios::binary);
    out << "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n"
           "<STMTRS>\n<CURDEF>USD\n<BANKACCTFROM>\n<ACCTID>55\n</BANKACCTFROM>\n<BANKTRANLIST>\n";
    for (int i = 0; i < rows; ++i) {
      // The bank id joins the file's number and the row's, so it repeats neither within a file nor
      // between files: with made at 3, the first entry is F3-0 on 20260410 for -1.5.
      out << "<STMTTRN>\n<DTPOSTED>202604" << (10 + i % 18) << "\n<TRNAMT>-" << i + 1
          << ".5\n<FITID>F" << made << "-" << i << "\n<NAME>Shop\n<MEMO>Entry " << i
          << "\n</STMTTRN>\n";
    }
    out << "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>-12.00\n<DTASOF>20260430\n</LEDGERBAL>\n"
           "</STMTRS>\n</STMTTRNRS>\n</BANKMSGSRSV1>\n</OFX>\n";
    return path;
  }

  // A QIF list of `rows` records, every other one split between the category Food and none.
  std::string qifStatement(int rows) {
    // Takes no account and saves no mapping, like ofxStatement.
    const std::string path = dir.file("statement-" + std::to_string(++made) + ".qif");
    std::ofstream out(path, std::ios::binary);
    out << "!Type:Bank\n";
    for (int i = 0; i < rows; ++i) {
      // The total is twice the row's number counted from one, so that it can be halved into whole
      // amounts below: record 0 has -2.00, record 2 has -6.00.
      out << "D4/" << (10 + i % 18) << "'26\nT-" << 2 * (i + 1) << ".00\nPShop\nMRecord " << made
          << "-" << i << "\nLFood\n";
      if (i % 2 == 0) {
        // Two equal parts make up the total: record 2 has -6.00 and two parts of -3.00. The bare S
        // line leaves the second part without a category.
        out << "SFood\n$-" << i + 1 << ".00\nS\n$-" << i + 1 << ".00\n";
      }
      out << "^\n";
    }
    return path;
  }

  // Reports the rows that differ from `before` (a whole dump is too long to read).
  void expectSameTables(const std::string& before, const std::string& when) {
    // The dumps are compared as whole text first, since this runs twice for every fault and the
    // tables nearly always match. Lines are taken apart only to describe a difference.
    const std::string after = testing::dumpAllTables(bridge->db());
    if (after == before) {
      return;
    }
    // A multiset keeps equal lines apart, so losing one of two identical rows is still reported,
    // and it is sorted, as set_difference requires.
    auto lines = [](const std::string& text) {
      std::multiset<std::string> out;
      std::istringstream in(text);
      for (std::string line; std::getline(in, line);) {
        out.insert(line);
      }
      return out;
    };
    const auto was = lines(before);
    const auto is = lines(after);
    std::vector<std::string> gone, added;
    // A row that was changed in place appears in both lists, with its old text among the gone and
    // its new text among the added.
    std::set_difference(was.begin(), was.end(), is.begin(), is.end(), std::back_inserter(gone));
    std::set_difference(is.begin(), is.end(), was.begin(), was.end(), std::back_inserter(added));
    // Fails even when both lists are empty, as when the same lines come in another order. The
    // failure does not end the test by itself; sweep looks at HasFailure to stop.
    ADD_FAILURE() << when << ": the tables changed\nrows gone: " << ::testing::PrintToString(gone)
                  << "\nrows new: " << ::testing::PrintToString(added);
  }

  // The number of writes, syncs and truncates the call makes once nothing fails (every one of
  // them swept).
  int64_t sweep(const WriteCase& c, DiskFault fault) {
    // Prepared once and then called with the same arguments for every k. That works only because a
    // refused call leaves the tables as they were; a trace left by one try would change what the
    // next one does.
    const Json args = c.prepare(*this);
    // Taken after prepare, so the data made for the call counts as part of the state to be kept.
    const std::string before = testing::dumpAllTables(bridge->db());
    for (int64_t k = 1; k <= 100'000; ++k) {
      // Armed only around the call itself, so that the dumps and the probes below run on a working
      // disk and do not use up the count.
      vfs.arm(k, fault);
      const auto reply = bridge->call(c.service, c.method, args);
      vfs.disarm();
      // Both signs are required, and a body without "ok" counts as refused.
      const bool succeeded = reply.status == 200 && reply.body.value("ok", false) == true;
      // A fault that did not fire means that the call finished in fewer than k disk operations. If
      // it makes 12, then k = 1 to 12 each hit one, k = 13 hits none and must succeed, and the
      // result is 12.
      if (!vfs.fired()) {
        EXPECT_TRUE(succeeded) << "with no fault: " << reply.text;
        return k - 1;
      }
      EXPECT_FALSE(succeeded) << "fault at " << k << " answered success: " << reply.text;
      // Compared before the probes write anything, so a trace found here comes from the refused
      // call.
      expectSameTables(before, "fault at " + std::to_string(k));
      // The fault cleared: a write and a read work again and change nothing.
      EXPECT_EQ(call("AppSettings", "Set", Json::array({"theme", "dark"})), nullptr)
          << "after the fault at " << k;
      // The second probe puts the theme back to "system", which is what lets the comparison below
      // use the same dump. No swept case touches the theme, so the probes do not disturb the call
      // under test.
      EXPECT_EQ(call("AppSettings", "Set", Json::array({"theme", "system"})), nullptr)
          << "after the fault at " << k;
      expectSameTables(before, "after the fault at " + std::to_string(k));
      // Stops at the first bad fault; going on would repeat much the same report for every later
      // k.
      if (HasFailure()) {
        return k;
      }
    }
    // The bound ends a sweep whose call would reach the fault however large k grows.
    ADD_FAILURE() << "the call never got past the faults";
    return -1;
  }

  // Before the bridge: the database must be opened through it.
  testing::FaultyVfs vfs;
  // The stub and the directory are declared before the bridge too, so they outlive it: the bridge
  // keeps its database in the one and asks the other for rates.
  testing::VendorStub rates;
  testing::TempDir dir;
  // Built in SetUp and not with the fixture, because the stub must have its answer first.
  std::unique_ptr<Bridge> bridge;
  std::string profile, checking, savings, food;
  // Shared by the helpers and the cases to make names, amounts and months new. It is never set
  // back, so the three sweeps of a case get different values.
  int made = 0;
};

const Json kColor = "#7a8aa8";

// Each prepare runs three times on one database, once for each kind of fault, and the call
// succeeds at the end of every sweep. So a case must not ask for what the sweep before it has
// already stored, or for a thing it has already removed: hence the fresh objects and the many uses
// of made.
const WriteCase kCases[] = {
    {"Onboarding", "Complete",
     [](FailingWrites&) {
       return Json::array(
           {{{"profile", {{"name", "Sam"}, {"color", kColor}, {"base_currency", "eur"}}},
             {"account",
              {{"name", "Cash"},
               {"type", "cash"},
               {"currency", "eur"},
               {"starting_balance", 5}}}}});
     }},
    {"Profiles", "Create",
     [](FailingWrites&) {
       return Json::array({{{"name", "Shop"}, {"color", kColor}, {"base_currency", "usd"}}});
     }},
    {"Profiles", "Update",
     [](FailingWrites& f) {
       // The name differs in each sweep (Renamed 2, 3, 4), so the second and third have a change
       // to store as well.
       return Json::array({{{"id", f.profile},
                            {"name", "Renamed " + std::to_string(++f.made)},
                            {"color", kColor},
                            {"base_currency", "eur"}}});
     }},
    {"Profiles", "Delete",
     [](FailingWrites& f) {
       // A profile made for the purpose goes; the fixture's own has to stay for the next sweep.
       const Json other =
           f.call("Profiles", "Create",
                  Json::array({{{"name", "Gone"}, {"color", kColor}, {"base_currency", "usd"}}}));
       return Json::array({other["id"]});
     }},
    {"App", "SetActiveProfile",
     [](FailingWrites& f) {
       // A new profile for each sweep, since the sweep before has left its own as the active one.
       return Json::array({f.call(
           "Profiles", "Create",
           Json::array({{{"name", "Other"}, {"color", kColor}, {"base_currency", "usd"}}}))["id"]});
     }},
    {"AppSettings", "Set",
     [](FailingWrites& f) {
       // The parity of made alternates from sweep to sweep, so the value asked for is not the one
       // stored last: made is 2, 3 and 4, giving DOT_COMMA, SPACE_COMMA and DOT_COMMA.
       return Json::array({"number_format", ++f.made % 2 == 0 ? "DOT_COMMA" : "SPACE_COMMA"});
     }},
    {"Fx", "SetBaseCurrency",
     [](FailingWrites& f) { return Json::array({++f.made % 2 == 0 ? "EUR" : "GBP"}); }},
    {"Fx", "Refresh",
     [](FailingWrites& f) {
       // The stub must offer a table of another date than the stored one. With made at 2 the day
       // is 2 % 9 + 1 = 3, so the sweeps get October 3, 4 and 5 after the first table of October
       // 1. The remainder keeps the day to one digit, as the text before it needs.
       f.rates.reply(
           "/api/rates",
           {200, testing::VendorStub::ratesBody("2026-10-0" + std::to_string(++f.made % 9 + 1))});
       return Json::array();
     }},
    {"Accounts", "Create",
     [](FailingWrites& f) {
       return Json::array({{{"profile_id", f.profile},
                            {"name", "New"},
                            {"type", "savings"},
                            {"currency", "eur"},
                            {"starting_balance", 3}}});
     }},
    {"Accounts", "Update",
     [](FailingWrites& f) {
       // The starting balance takes the value of made, so it changes in every sweep while the
       // other fields stay.
       return Json::array({{{"id", f.checking},
                            {"name", "Main"},
                            {"type", "checking"},
                            {"currency", "usd"},
                            {"starting_balance", ++f.made}}});
     }},
    {"Accounts", "SetArchived",
     [](FailingWrites& f) {
       // A new account each time, as the one before is already archived.
       return Json::array({f.account("Archived"), true});
     }},
    {"Accounts", "Delete",
     [](FailingWrites& f) {
       // The account gets a transaction and a saved mapping, so that deleting it has rows of other
       // tables to deal with. The statement file itself is not imported; it is written only as a
       // side effect of saving the mapping.
       const std::string gone = f.account("Gone");
       f.tx(-3, gone, f.food);
       f.statement(gone, 2);
       return Json::array({gone});
     }},
    {"Assets", "Create",
     [](FailingWrites& f) {
       return Json::array(
           {{{"profile_id", f.profile}, {"name", "Car"}, {"value", 9000}, {"currency", "usd"}}});
     }},
    {"Assets", "Update",
     [](FailingWrites& f) {
       // The asset is new in each sweep, so its name and value really change, from 9000 to 7000.
       const Json car = f.call("Assets", "Create",
                               Json::array({{{"profile_id", f.profile},
                                             {"name", "Car"},
                                             {"value", 9000},
                                             {"currency", "usd"}}}));
       return Json::array(
           {{{"id", car["id"]}, {"name", "Old car"}, {"value", 7000}, {"currency", "usd"}}});
     }},
    {"Assets", "Delete",
     [](FailingWrites& f) {
       return Json::array({f.call("Assets", "Create",
                                  Json::array({{{"profile_id", f.profile},
                                                {"name", "Bike"},
                                                {"value", 300},
                                                {"currency", "usd"}}}))["id"]});
     }},
    // A first child under a leaf with data: the data moves into a new "Other".
    {"Categories", "Create",
     [](FailingWrites& f) {
       // The leaf must be new each time, because a successful call turns it into a folder. It gets
       // both a transaction and a budget, so both kinds of data have to move.
       const std::string leaf = f.category("Leaf " + std::to_string(++f.made));
       f.tx(-5, f.checking, leaf);
       f.call("Budgets", "Set", Json::array({leaf, 2026, 2, 40}));
       return Json::array({{{"profile_id", f.profile},
                            {"parent_id", leaf},
                            {"name", "Child"},
                            {"color", kColor}}});
     }},
    // A leaf with data moved under another leaf with data.
    {"Categories", "Update",
     [](FailingWrites& f) {
       // The two names share one number: made is raised here and only read on the next line,
       // before tx raises it again.
       const std::string moved = f.category("Moved " + std::to_string(++f.made));
       const std::string target = f.category("Target " + std::to_string(f.made));
       f.tx(-6, f.checking, moved);
       f.tx(-7, f.checking, target);
       return Json::array(
           {{{"id", moved}, {"parent_id", target}, {"name", "Moved"}, {"color", kColor}}});
     }},
    // The last child besides "Other" goes: the folder takes its data back.
    {"Categories", "Delete",
     [](FailingWrites& f) {
       // The transaction is added while the folder is still a leaf, so creating the child moves it
       // into "Other". The folder then has two children, and deleting "Only child" leaves just
       // "Other".
       const std::string folder = f.category("Folder " + std::to_string(++f.made));
       f.tx(-8, f.checking, folder);
       return Json::array({f.category("Only child", folder)});
     }},
    {"Transactions", "Create",
     [](FailingWrites& f) {
       return Json::array({{{"profile_id", f.profile},
                            {"account_id", f.checking},
                            {"date", "2026-05-05"},
                            {"amount", -9.99},
                            {"description", "Lunch"},
                            {"category_id", f.food},
                            {"party", "Cafe"}}});
     }},
    {"Transactions", "Update",
     [](FailingWrites& f) {
       // The edited row comes from an import and not from tx. The edit also moves it from checking
       // to savings, so the next sweep's search in checking does not find it again.
       const std::string path = f.statement(f.checking, 1);
       f.call("CsvImport", "Commit", Json::array({f.checking, path}));
       const Json rows = f.call("Transactions", "ListByAccount",
                                Json::array({f.checking, "Statement row", 1, 0}));
       return Json::array({{{"id", rows.at(0)["id"]},
                            {"account_id", f.savings},
                            {"date", "2026-05-06"},
                            {"amount", -11},
                            {"description", "Edited"},
                            {"category_id", f.food},
                            {"party", "Cafe"}}});
     }},
    {"Transactions", "Delete", [](FailingWrites& f) { return Json::array({f.transfer().second}); }},
    {"Transactions", "MarkReviewed",
     [](FailingWrites& f) {
       // Each sweep imports another statement, because the rows marked by the sweep before are
       // still in the account.
       f.call("CsvImport", "Commit", Json::array({f.checking, f.statement(f.checking, 1)}));
       const Json rows = f.call("Transactions", "ListByAccount",
                                Json::array({f.checking, "Statement row", 1, 0}));
       return Json::array({rows.at(0)["id"]});
     }},
    {"Transactions", "MarkAllReviewed",
     [](FailingWrites& f) {
       // The argument is the account and not the rows, so three new rows are imported to give one
       // call several to mark.
       f.call("CsvImport", "Commit", Json::array({f.checking, f.statement(f.checking, 3)}));
       return Json::array({f.checking});
     }},
    {"Transactions", "CreateBalanceAdjustment",
     [](FailingWrites& f) {
       return Json::array({{{"profile_id", f.profile},
                            {"account_id", f.checking},
                            {"date", "2026-05-31"},
                            {"new_balance", 1234.5},
                            {"description", "Counted"}}});
     }},
    {"Transactions", "CreateTransfer",
     [](FailingWrites& f) {
       return Json::array({{{"profile_id", f.profile},
                            {"from_account_id", f.checking},
                            {"to_account_id", f.savings},
                            {"date", "2026-05-07"},
                            {"from_amount", -25},
                            {"to_amount", 25},
                            {"description", "Saved"},
                            {"category_id", nullptr}}});
     }},
    {"Transactions", "UpdateTransfer",
     [](FailingWrites& f) {
       // Turns the transfer around as well as changing its amount: it was made from checking to
       // savings for 40 and becomes savings to checking for 50. Here from_amount has no minus
       // sign, while CreateTransfer is given one; both forms are accepted.
       return Json::array({{{"transfer_id", f.transfer().first},
                            {"from_account_id", f.savings},
                            {"to_account_id", f.checking},
                            {"date", "2026-05-08"},
                            {"from_amount", 50},
                            {"to_amount", 50},
                            {"description", "Back"},
                            {"category_id", f.food}}});
     }},
    {"Transactions", "ConvertTransferToRegular",
     [](FailingWrites& f) {
       // The id is that of the leg in checking, and with drop_counterpart false the call does not
       // ask for the leg in savings to go.
       return Json::array({{{"id", f.transfer().second},
                            {"account_id", f.checking},
                            {"date", "2026-05-09"},
                            {"amount", -40},
                            {"description", "Not a transfer"},
                            {"category_id", f.food},
                            {"party", nullptr},
                            {"drop_counterpart", false}}});
     }},
    {"Transactions", "ConvertToTransfer",
     [](FailingWrites& f) {
       // Starts from one plain expense of -20 in checking, so the call has to supply the other
       // side in savings. It also asks for the category Food to be dropped.
       return Json::array({{{"id", f.tx(-20, f.checking, f.food)},
                            {"profile_id", f.profile},
                            {"from_account_id", f.checking},
                            {"to_account_id", f.savings},
                            {"date", "2026-05-10"},
                            {"from_amount", 20},
                            {"to_amount", 20},
                            {"description", "Now a transfer"},
                            {"category_id", nullptr}}});
     }},
    {"Transactions", "LinkTransfer",
     [](FailingWrites& f) {
       // The two rows are in different accounts with opposite amounts, -15 and 15, and only the
       // counterpart has a category.
       return Json::array(
           {{{"id", f.tx(-15, f.checking)}, {"counterpart_id", f.tx(15, f.savings, f.food)}}});
     }},
    // Two pairs at once: both or neither.
    {"Transactions", "LinkTransfers",
     [](FailingWrites& f) {
       // The pairs run in opposite directions, -16 out of checking and 17 into it, so the row
       // named by "id" is the spending side once and the receiving side once.
       return Json::array({Json::array(
           {{{"id", f.tx(-16, f.checking)}, {"counterpart_id", f.tx(16, f.savings, f.food)}},
            {{"id", f.tx(17, f.checking, f.food)}, {"counterpart_id", f.tx(-17, f.savings)}}})});
     }},
    // An import with an edited row asked for too, a row kept, and a transfer made from one of
    // its rows: unlinked before its row goes.
    {"ImportHistory", "Undo",
     [](FailingWrites& f) {
       // A new account holds nothing but this statement, so the listing below returns only rows of
       // the import to be undone.
       const std::string target = f.account("Undone " + std::to_string(++f.made));
       const Json result =
           f.call("CsvImport", "Commit", Json::array({target, f.statement(target, 30)}));
       const Json rows =
           f.call("Transactions", "ListByAccount", Json::array({target, "Statement row", 3, 0}));
       // The counterpart in savings gets the opposite of the row's amount, so that the two can be
       // linked: a row of -1.5 needs 1.5.
       f.call("Transactions", "LinkTransfer",
              Json::array(
                  {{{"id", rows.at(0)["id"]},
                    {"counterpart_id", f.tx(-rows.at(0)["amount"].get<double>(), f.savings)}}}));
       // Rows 1 and 2 are edited after the import; row 0 was linked above and keeps its text.
       for (int i = 1; i < 3; ++i) {
         Json row = rows.at(i);
         f.call("Transactions", "Update",
                Json::array({{{"id", row["id"]},
                              {"account_id", target},
                              {"date", row["date"]},
                              {"amount", row["amount"]},
                              {"description", "Edited"},
                              {"category_id", f.food},
                              {"party", nullptr}}}));
       }
       // Row 0 (linked) and row 1 (edited) are asked for. Row 2 is edited but not named, so it is
       // the one that is kept.
       return Json::array({{{"import_id", result["import_id"]},
                            {"also_remove", Json::array({rows.at(0)["id"], rows.at(1)["id"]})}}});
     }},
    {"Transactions", "SplitTransaction",
     [](FailingWrites& f) {
       return Json::array(
           {{{"id", f.tx(-30, f.checking, f.food)}, {"parts", f.parts({-10, -20})}}});
     }},
    {"Transactions", "UpdateSplit",
     [](FailingWrites& f) {
       // Replaces two parts with three of the same sum, so the number of stored parts changes as
       // well as their amounts.
       return Json::array({{{"id", f.split()}, {"parts", f.parts({-5, -5, -20})}}});
     }},
    {"Transactions", "Unsplit", [](FailingWrites& f) { return Json::array({f.split()}); }},
    {"Budgets", "Set",
     [](FailingWrites& f) {
       // The amount moves with made, 14.5, 15.5 and 16.5 in the three sweeps, so each stores a new
       // value.
       return Json::array({f.food, 2026, 5, 12.5 + ++f.made});
     }},
    // The first read of a month stores the carried-forward amount.
    {"Budgets", "Get",
     [](FailingWrites& f) {
       // Each sweep needs a month not read before, since a successful read stores it. With made at
       // 1, 2 and 3 these are April, May and June 2026; the formula stays within months 3 to 11,
       // after the January budget that is carried forward.
       return Json::array({f.food, 2026, 3 + f.made++ % 9});
     }},
    {"Budgets", "ClearAll",
     [](FailingWrites& f) {
       // Set again each time, because the sweep before has cleared it.
       f.call("Budgets", "Set", Json::array({f.food, 2026, 1, 250}));
       return Json::array({f.profile, 2026, 1});
     }},
    {"Budgets", "CopyFromMonth",
     [](FailingWrites& f) {
       // The target month differs in each sweep: March, April and May 2028 for made at 2, 3 and 4.
       // The remainder keeps it within 1 to 12, and the source stays January 2026.
       return Json::array({f.profile, 2028, 1 + ++f.made % 12, 2026, 1});
     }},
    {"Budgets", "CopyActualsFromMonth",
     [](FailingWrites& f) {
       // The source is May 2026, where tx put the fixture's expense. The target year differs from
       // that of the other copying cases.
       return Json::array({f.profile, 2029, 1 + ++f.made % 12, 2026, 5});
     }},
    {"Budgets", "FillFromAverageSpending",
     [](FailingWrites& f) {
       return Json::array({f.profile, 2030, 1 + ++f.made % 12, 3});
     }},
    {"Budgets", "AddPlannedExpenses",
     [](FailingWrites& f) {
       // A monthly expense that starts in January 2026 falls due in every month the formula below
       // can give.
       f.call("FutureExpenses", "Save",
              Json::array({{{"id", ""},
                            {"profile_id", f.profile},
                            {"kind", "recurring"},
                            {"name", "Rent"},
                            {"category_id", f.food},
                            {"amount", 700},
                            {"currency", "usd"},
                            {"cadence", "monthly"},
                            {"interval", 1},
                            {"starts_on", "2026-01-01"},
                            {"estimated", false}}}));
       // Months stay within 8 to 11; made at 1, 2 and 3 gives September, October and November, so
       // no sweep meets a month already filled.
       return Json::array({f.profile, 2026, 8 + f.made++ % 4});
     }},
    // The budget view's first read of a month stores every category's row.
    {"BudgetView", "View",
     [](FailingWrites& f) {
       // A month once viewed has its rows, so each sweep takes another: February, March and April
       // 2027 for made at 1, 2 and 3.
       return Json::array({f.profile, 2027, 1 + f.made++ % 12});
     }},
    {"FutureExpenses", "Save",
     [](FailingWrites& f) {
       return Json::array({{{"id", ""},
                            {"profile_id", f.profile},
                            {"kind", "one_time"},
                            {"name", "Trip"},
                            {"category_id", f.food},
                            {"amount", 300},
                            {"currency", "usd"},
                            {"cadence", nullptr},
                            {"interval", 1},
                            {"starts_on", "2026-09-01"},
                            {"estimated", true}}});
     }},
    {"FutureExpenses", "Delete",
     [](FailingWrites& f) {
       // The expense to delete is saved anew for each sweep, since the last successful call
       // removed the one before.
       return Json::array({f.call("FutureExpenses", "Save",
                                  Json::array({{{"id", ""},
                                                {"profile_id", f.profile},
                                                {"kind", "one_time"},
                                                {"name", "Gone"},
                                                {"category_id", f.food},
                                                {"amount", 30},
                                                {"currency", "usd"},
                                                {"cadence", nullptr},
                                                {"interval", 1},
                                                {"starts_on", "2026-09-01"},
                                                {"estimated", false}}}))["id"]});
     }},
    {"CsvImport", "SaveConfig",
     [](FailingWrites& f) {
       // A new account has no mapping yet, so every sweep stores a first one and does not write
       // over an old one.
       return Json::array({{{"account_id", f.account("Mapped")},
                            {"file_format", "csv"},
                            {"delimiter", ";"},
                            {"date_format", "dd.mm.yyyy"},
                            {"number_format", "DOT_COMMA"},
                            {"header_row", 1},
                            {"start_at_row", 2},
                            {"col_date", 1},
                            {"col_description", 2},
                            {"col_amount", 3},
                            {"sign_convention", "negative_is_expense"}}});
     }},
    {"CsvImport", "Commit",
     [](FailingWrites& f) {
       // The target is a new account in each sweep, so the import does not meet rows of an earlier
       // one. Sixty rows make the call write more than a single insert would.
       const std::string target = f.account("Statement " + std::to_string(++f.made));
       return Json::array({target, f.statement(target, 60)});
     }},
    // A refused undo or redo leaves its step where it was, so each try of the sweep finds it.
    {"History", "Undo",
     [](FailingWrites& f) {
       // Prepare deletes savings and the swept call brings it back. A successful undo is therefore
       // also what lets the next sweep delete the same account again.
       f.call("Accounts", "Delete", Json::array({f.savings}));
       return Json::array();
     }},
    {"History", "Redo",
     [](FailingWrites& f) {
       // A redo needs a step that was undone, so the delete is done and undone here, and the swept
       // call deletes the transaction once more. It is a new one in each sweep, since the redo
       // leaves it deleted.
       f.call("Transactions", "Delete", Json::array({f.tx(-8, f.savings, f.food)}));
       f.call("History", "Undo", Json::array());
       return Json::array();
     }},
    // A statement of the banks' own formats: rows with their bank ids and the import's record.
    {"CsvImport", "Commit",
     [](FailingWrites& f) {
       // No mapping is saved for this account, unlike in the CSV case.
       const std::string target = f.account("OFX " + std::to_string(++f.made));
       return Json::array({target, f.ofxStatement(40)});
     },
     "OFX"},
    // QIF: a category by its path and split transactions.
    {"CsvImport", "Commit",
     [](FailingWrites& f) {
       // The records name the category Food, which SetUp has already created.
       const std::string target = f.account("QIF " + std::to_string(++f.made));
       return Json::array({target, f.qifStatement(20)});
     },
     "QIF"},
};

TEST_P(FailingWrites, EveryFaultAnswersAnErrorAndLeavesNoTrace) {
  const WriteCase& c = GetParam();
  // Filled in the order of faults below; the labels of the trace and of the printed line follow
  // the same order, so a new kind of fault must be added in all four places.
  int64_t points[3] = {};
  const DiskFault faults[] = {DiskFault::IoErrorOnce, DiskFault::IoErrorForGood,
                              DiskFault::DiskFull};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i == 0 ? "I/O error once" : i == 1 ? "I/O error for good" : "disk full");
    points[i] = sweep(c, faults[i]);
    // A failed sweep may leave changed tables, and the next one would then start from them and
    // report errors that are not its own.
    if (HasFailure()) {
      return;
    }
  }
  // Printed so that a reader can see how much was swept: a count of 0 would mean that the call
  // succeeded without reaching the disk, and the case would prove nothing.
  std::printf(
      "failing writes: %s: %lld fault points (error once), %lld (for good), %lld "
      "(disk full)\n",
      caseName(c).c_str(), static_cast<long long>(points[0]), static_cast<long long>(points[1]),
      static_cast<long long>(points[2]));
}

// Names each test after its operation in place of an index, so one case can be picked out by a
// filter; two cases of the same operation need different variants here.
INSTANTIATE_TEST_SUITE_P(EveryWritingOperation, FailingWrites, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return caseName(info.param); });

// The sweep and the declarations agree: every operation registered as a write of some family is
// swept, and every swept operation is one, or a read that stores what every read already shows.
TEST(FailingWritesCases, AreTheOperationsDeclaredAsWrites) {
  // A plain bridge is enough, since only its registry is read and no operation is called.
  Bridge bridge;
  std::set<std::string> declared;
  for (const auto& op : bridge.registry().operations()) {
    // The mark that makes an operation announce a change is used as the declaration of a write.
    if (op.access.announces()) {
      declared.insert(op.service + "." + op.method);
    }
  }
  std::set<std::string> swept;
  for (const auto& c : kCases) {
    // The variant is left out, so the three cases of CsvImport.Commit count as one operation.
    swept.insert(std::string(c.service) + "." + c.method);
  }
  // These reads store carried-forward budgets, so they are swept, but they announce nothing and so
  // are missing from the declared set. Another read of this kind needs a case in kCases and its
  // name here.
  const std::set<std::string> carriedForward{"Budgets.Get", "BudgetView.View"};
  // This direction catches a new write that was registered without a case; the loop after it
  // catches a case whose operation was renamed or is no longer declared a write. Both go on after
  // a mismatch, so one run names them all.
  for (const auto& name : declared) {
    EXPECT_TRUE(swept.contains(name)) << name << " is declared a write but not swept";
  }
  for (const auto& name : swept) {
    EXPECT_TRUE(declared.contains(name) || carriedForward.contains(name))
        << name << " is swept but not declared a write";
  }
}

}  // namespace
}  // namespace fernbook
