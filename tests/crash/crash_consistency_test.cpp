// Crash consistency: a child process writes through the bridge (transfers, splits and their
// edits, budget amounts and fills, a 500-row statement commit and a 300-entry OFX statement
// commit with its bank ids and import record, a category move, a rate refresh from a stand-in
// rate server, account deletion, its undo and redo) while this process kills it with SIGKILL at
// a random moment; a statement commit is also taken back after one of its rows was linked as a
// transfer. Then the database is reopened and must be sound (storeViolations), its month
// totals and search index must answer as its rows do (checkDerivedStructures), and it must hold
// every operation the child saw succeed: the child reports what each call changed to this
// process through a pipe before it goes on.
//
// Report protocol, one line each, in single writes (atomic on a pipe):
//   "try KEY VALUE"  before a call: what KEY reads if the call took effect
//   "ok KEY VALUE"   after the call succeeded: what KEY must read from now on
//   "ack"            ends the lines of a succeeded call
// KEY is kind:arg:arg... (see kKeyQueries); a call cut short leaves KEY reading either its old
// value or the one announced by "try".
//
// FERNBOOK_CRASH_KILLS sets the number of kills (200 in the suite, 10,000 in `make soak`).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/startup_snapshot.h"
#include "db/backup.h"
#include "db/database.h"
#include "db/database_copy.h"
#include "support/bridge_fixture.h"
#include "support/derived_structures.h"
#include "support/import_form_defaults.h"
#include "support/onboarding.h"
#include "support/store_invariants.h"
#include "support/temp_dir.h"
#include "support/vendor_stub.h"

namespace fernbook {
namespace {

using namespace std::chrono_literals;
using testing::Bridge;
using testing::Json;
using Clock = std::chrono::steady_clock;

// A fresh database after this many kills, so statement rows left in accounts that a killed child
// never deleted do not pile up over a long run.
constexpr int kKillsPerDatabase = 50;
constexpr int kStatementRows = 500;
constexpr int kOfxEntries = 300;

int killsWanted() {
  const char* given = std::getenv("FERNBOOK_CRASH_KILLS");
  return given != nullptr ? std::atoi(given) : 200;
}

// How each kind of key is read from the file: one text, the key's arguments bound as ?1, ?2, ?3.
const std::map<std::string, std::string> kKeyQueries = {
    {"row",
     "SELECT COALESCE((SELECT printf('%.2f', amount) FROM transactions WHERE id = ?1), 'absent')"},
    {"parts", "SELECT COUNT(*) FROM transactions WHERE parent_transaction_id = ?1"},
    {"legs", "SELECT COUNT(*) FROM transactions WHERE transfer_id = ?1"},
    {"budget",
     "SELECT COALESCE((SELECT printf('%.2f', amount) FROM category_budgets WHERE category_id = ?1 "
     "AND year = ?2 AND month = ?3), 'absent')"},
    // Whether every leaf category of the profile has its row of the month: a fill writes all.
    {"filled",
     "SELECT CASE filled WHEN 0 THEN 'none' WHEN leaves THEN 'all' ELSE 'partial' END FROM "
     "(SELECT (SELECT COUNT(*) FROM categories c WHERE c.workspace_id = ?1 AND NOT EXISTS "
     "(SELECT 1 FROM categories k WHERE k.parent_id = c.id)) AS leaves, (SELECT COUNT(*) FROM "
     "category_budgets b JOIN categories c ON c.id = b.category_id WHERE c.workspace_id = ?1 AND "
     "b.year = ?2 AND b.month = ?3 AND NOT EXISTS (SELECT 1 FROM categories k WHERE k.parent_id "
     "= c.id)) AS filled)"},
    {"parent", "SELECT COALESCE((SELECT parent_id FROM categories WHERE id = ?1), 'absent')"},
    {"rates", "SELECT COALESCE((SELECT date FROM fx_snapshot), 'seed')"},
    {"account",
     "SELECT CASE WHEN EXISTS (SELECT 1 FROM accounts WHERE id = ?1) THEN 'present' ELSE "
     "'absent' END"},
    {"imported",
     "SELECT COUNT(*) FROM transactions WHERE account_id = ?1 AND description LIKE ?2 || '-%'"},
    // The rows of an OFX import with their bank ids, and the account's import records.
    {"banked",
     "SELECT (SELECT COUNT(*) FROM transactions WHERE account_id = ?1 AND bank_id LIKE ?2 || "
     "'-%') || '/' || (SELECT COUNT(*) FROM statement_imports WHERE account_id = ?1 "
     "AND file_format = 'ofx')"},
    // Whether a row is a leg of a transfer.
    {"xfer",
     "SELECT COALESCE((SELECT IIF(transfer_id IS NULL, 'standalone', 'linked') FROM "
     "transactions WHERE id = ?1), 'absent')"},
    {"undone",
     "SELECT COALESCE((SELECT IIF(undone_at IS NULL, 'no', 'yes') FROM statement_imports "
     "WHERE id = ?1), 'absent')"},
};

// The records every child writes into, made once per database by a child that is not killed.
struct Book {
  std::string profile, checking, savings, leftFolder, rightFolder, leftLeaf, mover;
};

// ---- the child -------------------------------------------------------------------------------

// Ends the child at once: nothing of the test runner may run in it.
[[noreturn]] void quit(int fd, const std::string& why) {
  const std::string line = "fail " + why + "\n";
  (void)!::write(fd, line.data(), line.size());
  ::_exit(3);
}

class Writer {
 public:
  Writer(Bridge& bridge, testing::VendorStub& rates, const Book& book, int life, int fd,
         std::string dir)
      : bridge_(bridge), rates_(rates), book_(book), life_(life), fd_(fd), dir_(std::move(dir)) {}

  [[noreturn]] void run() {
    for (int cycle = 0;; ++cycle) {
      runCycle(cycle);
    }
  }

 private:
  void send(const std::string& lines) {
    if (::write(fd_, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size())) {
      ::_exit(4);
    }
  }
  static std::string lines(const char* verb, const std::vector<std::string>& keyValues) {
    std::string out;
    for (const auto& kv : keyValues) {
      out += std::string(verb) + " " + kv + "\n";
    }
    return out;
  }
  void announce(const std::vector<std::string>& keyValues) { send(lines("try", keyValues)); }
  void acknowledge(const std::vector<std::string>& keyValues) {
    send(lines("ok", keyValues) + "ack\n");
  }

  Json call(const std::string& service, const std::string& method, const Json& args) {
    const auto reply = bridge_.call(service, method, args);
    if (reply.status != 200 || !reply.body.is_object() || reply.body.value("ok", false) != true) {
      quit(fd_,
           service + "." + method + " answered " + std::to_string(reply.status) + " " + reply.text);
    }
    return reply.body["result"];
  }

  static std::string money(int64_t cents) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(cents) / 100.0);
    return text;
  }

  // The transfer id and the id of the row that `search` finds in the account.
  std::pair<std::string, std::string> transferFound(const std::string& account,
                                                    const std::string& search) {
    const Json rows = call("Transactions", "ListByAccount", Json::array({account, search, 5, 0}));
    if (rows.size() != 1 || !rows[0]["transfer_id"].is_string()) {
      quit(fd_, "transfer " + search + " not found once: " + rows.dump());
    }
    return {rows[0]["transfer_id"], rows[0]["id"]};
  }

  // A transfer from checking; its id and the id of one of its legs.
  std::pair<std::string, std::string> transfer(const std::string& to, const std::string& tag,
                                               int64_t cents) {
    call("Transactions", "CreateTransfer",
         Json::array({{{"profile_id", book_.profile},
                       {"from_account_id", book_.checking},
                       {"to_account_id", to},
                       {"date", "2026-05-02"},
                       {"from_amount", -static_cast<double>(cents) / 100.0},
                       {"to_amount", static_cast<double>(cents) / 100.0},
                       {"description", tag}}}));
    const auto found = transferFound(to, tag);
    acknowledge({"legs:" + found.first + " 2"});
    return found;
  }

  // Parts of the given amounts, then one with the rest of `total`.
  Json parts(int64_t total, const std::vector<int64_t>& shares) {
    Json out = Json::array();
    int64_t rest = total;
    auto add = [&](int64_t amount) {
      out.push_back({{"amount", static_cast<double>(amount) / 100.0},
                     {"category_id", out.size() % 2 == 0 ? book_.leftLeaf : book_.mover},
                     {"description", "part " + std::to_string(out.size())}});
    };
    for (int64_t share : shares) {
      add(share);
      rest -= share;
    }
    add(rest);
    return out;
  }

  std::string statementFile(const std::string& tag) {
    const std::string path = dir_ + "/statement-" + tag + ".csv";
    std::ofstream out(path, std::ios::binary);
    out << "date,description,amount\n";
    for (int i = 0; i < kStatementRows; ++i) {
      out << "2026-04-" << (10 + i % 18) << "," << tag << "-" << i << ",-" << (i + 1) << ".25\n";
    }
    return path;
  }

  std::string ofxFile(const std::string& tag) {
    const std::string path = dir_ + "/statement-" + tag + ".ofx";
    std::ofstream out(path, std::ios::binary);
    out << "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n"
           "<STMTRS>\n<CURDEF>USD\n<BANKACCTFROM>\n<ACCTID>77\n</BANKACCTFROM>\n<BANKTRANLIST>\n";
    for (int i = 0; i < kOfxEntries; ++i) {
      out << "<STMTTRN>\n<DTPOSTED>202605" << (10 + i % 18) << "\n<TRNAMT>-" << (i + 1)
          << ".75\n<FITID>" << tag << "-" << i << "\n<NAME>Shop\n<MEMO>" << tag << " entry " << i
          << "\n</STMTTRN>\n";
    }
    out << "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>-1.00\n<DTASOF>20260531\n</LEDGERBAL>\n"
           "</STMTRS>\n</STMTTRNRS>\n</BANKMSGSRSV1>\n</OFX>\n";
    return path;
  }

  void runCycle(int cycle) {
    const int n = life_ * 20 + std::min(cycle, 19);
    const std::string tag = "c" + std::to_string(life_) + "x" + std::to_string(cycle);
    const int64_t cents = -(1000 + (n * 37) % 9000);

    // A transaction, split in two, then the split edited into three parts.
    const std::string row = call("Transactions", "Create",
                                 Json::array({{{"profile_id", book_.profile},
                                               {"account_id", book_.checking},
                                               {"date", "2026-05-01"},
                                               {"amount", static_cast<double>(cents) / 100.0},
                                               {"description", tag + "-row"},
                                               {"category_id", book_.leftLeaf},
                                               {"party", "Shop"}}}))["id"];
    acknowledge({"row:" + row + " " + money(cents), "parts:" + row + " 0"});
    announce({"parts:" + row + " 2"});
    call("Transactions", "SplitTransaction",
         Json::array({{{"id", row}, {"parts", parts(cents, {cents / 2})}}}));
    acknowledge({"parts:" + row + " 2"});
    announce({"parts:" + row + " 3"});
    call("Transactions", "UpdateSplit",
         Json::array({{{"id", row}, {"parts", parts(cents, {cents / 3, cents / 3})}}}));
    acknowledge({"parts:" + row + " 3"});

    const auto saved = transfer(book_.savings, tag + "-saved", 2500 + n);

    // A budget amount, then a whole month filled from the average spending.
    const std::string budgetKey = "budget:" + book_.leftLeaf + ":2099:1 " + money(100 * n + 1);
    announce({budgetKey});
    call("Budgets", "Set", Json::array({book_.leftLeaf, 2099, 1, (100.0 * n + 1) / 100.0}));
    acknowledge({budgetKey});
    const int year = 2100 + (n / 12) % 100;
    const int month = 1 + n % 12;
    const std::string filledKey = "filled:" + book_.profile + ":" + std::to_string(year) + ":" +
                                  std::to_string(month) + " all";
    announce({filledKey});
    call("Budgets", "FillFromAverageSpending", Json::array({book_.profile, year, month, 3}));
    acknowledge({filledKey});

    // A statement account with a transfer into it and a 500-row statement.
    const std::string statement = call("Accounts", "Create",
                                       Json::array({{{"profile_id", book_.profile},
                                                     {"name", "Statement " + tag},
                                                     {"type", "checking"},
                                                     {"currency", "usd"},
                                                     {"starting_balance", 10}}}))["id"];
    acknowledge({"account:" + statement + " present"});
    const auto toStatement = transfer(statement, tag + "-moved", 700 + n);
    call("CsvImport", "SaveConfig",
         Json::array({model::encode(testing::signedAmountMapping(statement))}));
    const std::string importedKey = "imported:" + statement + ":" + tag + "-s";
    const std::string file = statementFile(tag + "-s");
    announce({importedKey + " " + std::to_string(kStatementRows)});
    const Json committed = call("CsvImport", "Commit", Json::array({statement, file}));
    if (committed["inserted"] != kStatementRows) {
      quit(fd_, "statement commit inserted " + committed.dump());
    }
    acknowledge({importedKey + " " + std::to_string(kStatementRows)});
    std::filesystem::remove(file);

    // An OFX statement into the same account: all its rows with their ids and the record of the
    // import, or none of them.
    const std::string bankedKey = "banked:" + statement + ":" + tag + "-o";
    const std::string ofx = ofxFile(tag + "-o");
    announce({bankedKey + " " + std::to_string(kOfxEntries) + "/1"});
    const Json banked = call("CsvImport", "Commit", Json::array({statement, ofx}));
    if (banked["inserted"] != kOfxEntries) {
      quit(fd_, "OFX commit inserted " + banked.dump());
    }
    acknowledge({bankedKey + " " + std::to_string(kOfxEntries) + "/1"});
    std::filesystem::remove(ofx);

    // The statement's first row linked with its other half in savings, then the statement
    // taken back: the link undone first, so the savings row stays as an ordinary row.
    const std::string half = call("Transactions", "Create",
                                  Json::array({{{"profile_id", book_.profile},
                                                {"account_id", book_.savings},
                                                {"date", "2026-04-11"},
                                                {"amount", 1.25},
                                                {"description", tag + "-half"},
                                                {"category_id", nullptr},
                                                {"party", nullptr}}}))["id"];
    acknowledge({"row:" + half + " 1.25", "xfer:" + half + " standalone"});
    const Json first =
        call("Transactions", "ListByAccount", Json::array({statement, tag + "-s-0", 5, 0}));
    if (first.size() != 1) {
      quit(fd_, "first statement row not found once: " + first.dump());
    }
    const std::string firstRow = first[0]["id"];
    const std::vector<std::string> linked = {"xfer:" + half + " linked",
                                             "xfer:" + firstRow + " linked"};
    announce(linked);
    call("Transactions", "LinkTransfers",
         Json::array({Json::array({{{"id", firstRow}, {"counterpart_id", half}}})}));
    acknowledge(linked);
    const std::string importId = committed["import_id"];
    const std::vector<std::string> undone = {
        importedKey + " 0", "xfer:" + firstRow + " absent", "xfer:" + half + " standalone",
        "row:" + half + " 1.25", "undone:" + importId + " yes"};
    announce(undone);
    call("ImportHistory", "Undo",
         Json::array({{{"import_id", importId}, {"also_remove", Json::array({firstRow})}}}));
    acknowledge(undone);
    const std::vector<std::string> halfGone = {"row:" + half + " absent",
                                               "xfer:" + half + " absent"};
    announce(halfGone);
    call("Transactions", "Delete", Json::array({half}));
    acknowledge(halfGone);

    // The category moves to the other folder.
    const std::string folder = cycle % 2 == 0 ? book_.rightFolder : book_.leftFolder;
    announce({"parent:" + book_.mover + " " + folder});
    call("Categories", "Update",
         Json::array({{{"id", book_.mover},
                       {"parent_id", folder},
                       {"name", "Mover"},
                       {"color", "#336699"}}}));
    acknowledge({"parent:" + book_.mover + " " + folder});

    // A rate table of a later date from the rate server.
    const std::string date = dates(n);
    rates_.reply("/api/rates", testing::StubReply{200, testing::VendorStub::ratesBody(date)});
    announce({"rates " + date});
    if (call("Fx", "Refresh", Json::array())["date"] != date) {
      quit(fd_, "refresh did not store " + date);
    }
    acknowledge({"rates " + date});

    // The statement account goes, with its rows and one leg of the transfer into it.
    const std::vector<std::string> deleted = {
        "account:" + statement + " absent", importedKey + " 0", bankedKey + " 0/0",
        "legs:" + toStatement.first + " 1", "undone:" + importId + " absent"};
    announce(deleted);
    call("Accounts", "Delete", Json::array({statement}));
    acknowledge(deleted);
    // The deletion taken back, then made again: each whole or not at all.
    // The CSV import was taken back before, so only the OFX rows and the import records return.
    const std::vector<std::string> restored = {
        "account:" + statement + " present", importedKey + " 0",
        bankedKey + " " + std::to_string(kOfxEntries) + "/1", "legs:" + toStatement.first + " 2",
        "undone:" + importId + " yes"};
    announce(restored);
    if (call("History", "Undo", Json::array()) !=
        "Delete account \u201cStatement " + tag + "\u201d") {
      quit(fd_, "undo took back another step");
    }
    acknowledge(restored);
    announce(deleted);
    call("History", "Redo", Json::array());
    acknowledge(deleted);

    // The transfer to savings goes; every other cycle the split row goes too.
    announce({"legs:" + saved.first + " 0"});
    call("Transactions", "Delete", Json::array({saved.second}));
    acknowledge({"legs:" + saved.first + " 0"});
    if (cycle % 2 == 1) {
      const std::vector<std::string> gone = {"row:" + row + " absent", "parts:" + row + " 0"};
      announce(gone);
      call("Transactions", "Delete", Json::array({row}));
      acknowledge(gone);
    }
  }

  // Day n after 2027-01-01, so each refresh brings a later table than the last.
  static std::string dates(int n) {
    std::tm day{};
    day.tm_year = 127;
    day.tm_mday = 1 + n;
    day.tm_hour = 12;
    std::mktime(&day);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
  }

  Bridge& bridge_;
  testing::VendorStub& rates_;
  const Book& book_;
  int life_;
  int fd_;
  std::string dir_;
};

// Makes the book the writers use and reports its ids ("book NAME ID" lines); exits 0.
[[noreturn]] void setUpBook(const std::string& dbPath, int fd) {
  Bridge bridge(dbPath);
  const auto first = testing::onboard(bridge);
  std::string out = "book profile " + first.profile + "\nbook checking " + first.account + "\n";
  auto ok = [&](const std::string& service, const std::string& method, const Json& args) {
    const auto reply = bridge.call(service, method, args);
    if (reply.status != 200 || reply.body.value("ok", false) != true) {
      quit(fd, service + "." + method + ": " + reply.text);
    }
    return reply.body["result"];
  };
  const Json savings = ok("Accounts", "Create",
                          Json::array({{{"profile_id", first.profile},
                                        {"name", "Savings"},
                                        {"type", "savings"},
                                        {"currency", "usd"},
                                        {"starting_balance", 500}}}));
  out += "book savings " + savings["id"].get<std::string>() + "\n";
  auto category = [&](const std::string& name, const Json& parent) {
    return ok("Categories", "Create",
              Json::array({{{"profile_id", first.profile},
                            {"parent_id", parent},
                            {"name", name},
                            {"color", "#336699"}}}))["id"]
        .get<std::string>();
  };
  const std::string left = category("Crash left", nullptr);
  const std::string right = category("Crash right", nullptr);
  out += "book leftFolder " + left + "\nbook rightFolder " + right + "\n";
  out += "book leftLeaf " + category("Left stays", left) + "\n";
  category("Right stays", right);
  out += "book mover " + category("Mover", left) + "\n";
  if (::write(fd, out.data(), out.size()) != static_cast<ssize_t>(out.size())) {
    ::_exit(4);
  }
  std::fflush(nullptr);
  ::_exit(0);
}

// ---- the parent ------------------------------------------------------------------------------

// What the parent knows: for each key the value it must read, and the values a call cut short
// may have left instead.
class Expectations {
 public:
  // Takes complete lines of the child's report; returns a failure the child reported, if any.
  std::string take(const std::string& line) {
    std::istringstream in(line);
    std::string verb, key, value;
    in >> verb >> key >> value;
    if (verb == "try") {
      pending_[key] = value;
    } else if (verb == "ok") {
      confirmed_[key] = value;
    } else if (verb == "ack") {
      pending_.clear();
      ++acknowledged_;
    } else if (verb == "fail") {
      return line;
    }
    return {};
  }

  // Transfers that may have lost a leg with a deleted account.
  [[nodiscard]] std::set<std::string> legsLostWithAccount() const {
    std::set<std::string> out;
    for (const auto* values : {&confirmed_, &pending_}) {
      for (const auto& [key, value] : *values) {
        if (key.starts_with("legs:") && value == "1") {
          out.insert(key.substr(5));
        }
      }
    }
    return out;
  }

  // Every key whose stored value is neither the confirmed one nor the one announced by the call
  // cut short (nor, for a key never confirmed, the value it has before any write).
  std::vector<std::string> mismatches(db::Database& db) const {
    static const std::map<std::string, std::string> kUnset = {
        {"budget", "absent"}, {"filled", "none"},     {"rates", "seed"}, {"imported", "0"},
        {"banked", "0/0"},    {"xfer", "standalone"}, {"undone", "no"}};
    std::map<std::string, std::set<std::string>> allowed;
    for (const auto& [key, value] : confirmed_) {
      allowed[key].insert(value);
    }
    for (const auto& [key, value] : pending_) {
      allowed[key].insert(value);
      const auto unset = kUnset.find(key.substr(0, key.find(':')));
      if (!confirmed_.contains(key) && unset != kUnset.end()) {
        allowed[key].insert(unset->second);
      }
    }
    std::vector<std::string> out;
    for (const auto& [key, values] : allowed) {
      if (const std::string found = read(db, key); !values.contains(found)) {
        out.push_back(key + " reads " + found + ", expected " + ::testing::PrintToString(values));
      }
    }
    return out;
  }

  // After a kill that passed the checks: whatever the call cut short left is what holds now.
  void settle(db::Database& db) {
    for (const auto& [key, value] : pending_) {
      confirmed_[key] = read(db, key);
    }
    pending_.clear();
  }

  void forget() {
    confirmed_.clear();
    pending_.clear();
  }
  [[nodiscard]] int64_t acknowledged() const { return acknowledged_; }
  [[nodiscard]] bool cutShort() const { return !pending_.empty(); }

 private:
  static std::string read(db::Database& db, const std::string& key) {
    std::vector<std::string> parts;
    std::stringstream in(key);
    for (std::string part; std::getline(in, part, ':');) {
      parts.push_back(part);
    }
    db::Args args;
    for (size_t i = 1; i < parts.size(); ++i) {
      args.emplace_back(parts[i]);
    }
    const auto query = kKeyQueries.find(parts.at(0));
    if (query == kKeyQueries.end()) {
      return "unknown key kind";
    }
    auto row = db.queryRow(query->second, args);
    return row ? row->text(0) : "error: " + row.error().text();
  }

  std::map<std::string, std::string> confirmed_;
  std::map<std::string, std::string> pending_;
  int64_t acknowledged_ = 0;
};

struct Child {
  pid_t pid = -1;
  int fd = -1;
};

template <typename Body>
Child spawn(Body&& body) {
  int fds[2];
  if (::pipe(fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    body(fds[1]);
    ::_exit(0);
  }
  ::close(fds[1]);
  return {pid, fds[0]};
}

// Reads the child's report until `deadline` (or its end); complete lines go to `take`.
template <typename Take>
void readReport(int fd, std::string& buffer, Clock::time_point deadline, Take&& take) {
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      return;
    }
    char chunk[4096];
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got <= 0) {
      return;
    }
    buffer.append(chunk, static_cast<size_t>(got));
    for (size_t end; (end = buffer.find('\n')) != std::string::npos;) {
      take(buffer.substr(0, end));
      buffer.erase(0, end + 1);
    }
  }
}

// A kill in the middle of a snapshot may leave its temporary file, never a snapshot that is
// not whole.
std::vector<std::string> snapshotViolations(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (db::isPartialCopyName(name)) {
      continue;
    }
    if (!app::isCompleteSnapshot(entry.path())) {
      out.push_back(name + " is not a complete snapshot");
    } else if (auto sound = db::checkIntegrity(entry.path().string()); !sound) {
      out.push_back(name + ": " + sound.error().text());
    }
  }
  return out;
}

// Waits for the child's end; its exit status, or 128 + the signal.
int reap(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(CrashConsistency, KilledWritersLeaveASoundFileWithEveryAcknowledgedCall) {
  const int kills = killsWanted();
  testing::TempDir dir;
  const std::string scratch = dir.file("scratch");
  std::filesystem::create_directories(scratch);
  std::mt19937 random(20261217);
  // The child's first call lands within a few hundred milliseconds; a whole cycle (with the
  // 500-row commit) takes about a second under the sanitizers.
  std::uniform_int_distribution<int> delayMs(0, 2000);

  Book book;
  Expectations expected;
  std::string dbPath;
  int64_t cutShort = 0;
  for (int kill = 0; kill < kills; ++kill) {
    const int life = kill % kKillsPerDatabase;
    if (life == 0) {
      dbPath = dir.file("crash-" + std::to_string(kill) + ".db");
      expected.forget();
      std::map<std::string, std::string> ids;
      std::string buffer;
      const Child setup = spawn([&](int fd) { setUpBook(dbPath, fd); });
      readReport(setup.fd, buffer, Clock::now() + 60s, [&](const std::string& line) {
        std::istringstream in(line);
        std::string verb, name, id;
        in >> verb >> name >> id;
        ids[name] = id;
      });
      ::close(setup.fd);
      ASSERT_EQ(reap(setup.pid), 0) << buffer;
      book = {ids["profile"],     ids["checking"], ids["savings"], ids["leftFolder"],
              ids["rightFolder"], ids["leftLeaf"], ids["mover"]};
      expected.take("ok parent:" + book.mover + " " + book.leftFolder);
    }

    const Child writer = spawn([&](int fd) {
      // The fixture's scratch folders of killed children stay inside the test's folder.
      ::setenv("TMPDIR", scratch.c_str(), 1);
      testing::VendorStub rates;
      Bridge bridge(dbPath, rates.baseUrl());
      // The start-up snapshot copies beside the writes, as in the program.
      std::jthread snapshot = app::startSnapshot(bridge.db(), timefmt::systemNow());
      Writer(bridge, rates, book, life, fd, scratch).run();
    });
    const int delay = delayMs(random);
    std::string buffer;
    std::string failure;
    auto take = [&](const std::string& line) {
      if (const auto f = expected.take(line); !f.empty()) {
        failure = f;
      }
    };
    readReport(writer.fd, buffer, Clock::now() + std::chrono::milliseconds(delay), take);
    ::kill(writer.pid, SIGKILL);
    readReport(writer.fd, buffer, Clock::now() + 10s, take);
    ::close(writer.fd);
    const int status = reap(writer.pid);
    ASSERT_TRUE(failure.empty()) << "kill " << kill << ": the writer failed: " << failure;
    ASSERT_EQ(status, 128 + SIGKILL) << "kill " << kill << ": the writer ended by itself";
    cutShort += expected.cutShort() ? 1 : 0;

    auto db = db::Database::open(dbPath);
    ASSERT_TRUE(db) << "kill " << kill << " after " << delay
                    << " ms: reopen: " << db.error().text();
    auto broken = testing::storeViolations(**db, expected.legsLostWithAccount());
    for (std::string& line : snapshotViolations(dir.path() / "snapshots")) {
      broken.push_back("snapshots: " + std::move(line));
    }
    for (std::string& line : testing::checkDerivedStructures(**db)) {
      broken.push_back("derived: " + std::move(line));
    }
    const auto missing = expected.mismatches(**db);
    expected.settle(**db);
    (*db)->close();
    if (!broken.empty() || !missing.empty()) {
      // Kept for a look: the test's folder goes with it.
      const auto kept = std::filesystem::temp_directory_path() / "fernbook-crash-failed.db";
      std::filesystem::copy_file(dbPath, kept, std::filesystem::copy_options::overwrite_existing);
      FAIL() << "kill " << kill << " after " << delay << " ms (file copied to " << kept.string()
             << ")\n"
             << ::testing::PrintToString(broken) << "\n"
             << ::testing::PrintToString(missing);
    }
  }
  std::printf(
      "crash consistency: %d kills survived, %lld acknowledged calls checked, %lld kills inside "
      "a writing call\n",
      kills, static_cast<long long>(expected.acknowledged()), static_cast<long long>(cutShort));
}

}  // namespace
}  // namespace fernbook
