/*
 * Turns the bytes of an OFX file into one Statement: they become a tree of elements, the bank and
 * card responses in it are collected into a list, and a StatementMapper copies facts, balances and
 * entries out of that list. The first statement fixes the account and currency, so its facts are
 * set before entries are read, and the other statements are compared with them. A file that cannot
 * be read or holds no statement fails as a whole; a bad entry, a statement of another account or a
 * cut file is added to the errors, and the rows already read are kept.
 */
#include "statements/ofx_reader.h"

#include <algorithm>
#include <optional>

#include "csvimport/reader.h"
#include "csvimport/row.h"
#include "statements/amount_text.h"
#include "statements/ofx_sgml.h"
#include "statements/ofx_tree.h"
#include "statements/ofx_xml.h"
#include "statements/statement_dates.h"
#include "statements/xml_document.h"
#include "text/trim.h"

namespace fernbook::statements {
namespace {

using Index = OfxTree::Index;
constexpr Index kNone = OfxTree::kNone;

// A byte-order mark would hide the declaration, so it is dropped before the comparison. A file
// that opens directly with its OFX element counts as SGML here.
bool isXml(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
  }
  bytes = text::trimSpace(bytes);
  return bytes.starts_with("<?xml") || bytes.starts_with("<?OFX");
}

struct ElementTree {
  OfxTree tree;
  std::string fault;     // what broke an XML file off, with its line
  int64_t lastLine = 0;  // where reading stopped: the fault's line, else the file's last
};

// Both syntaxes end in the same tree, so the code after this needs no distinction between them.
// The SGML reader reports no fault text; a cut there shows only in the ended flags.
Result<ElementTree> elementTree(std::string_view bytes) {
  if (!isXml(bytes)) {
    auto tree = readOfxSgml(bytes);
    if (!tree) {
      return tree.error();
    }
    const int64_t lines = 1 + std::count(bytes.begin(), bytes.end(), '\n');
    return ElementTree{std::move(*tree), "", lines};
  }
  const XmlDocument document(bytes);
  // Without a root there is nothing to map. With one, a broken document still gives a tree, and
  // its fault travels along so that readOfx can report it beside the entries read.
  if (!document.root()) {
    return Error::makePublic("the OFX file is not readable XML: " + document.fault());
  }
  return ElementTree{ofxTreeOf(document), document.fault(), document.faultLine()};
}

// Makes an empty text the same as an absent one for the row's optional fields.
std::optional<std::string> nonEmpty(std::string_view text) {
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// One statement's aggregate (STMTRS or CCSTMTRS) with its account element.
struct StatementElement {
  Index statement = kNone;
  Index account = kNone;  // BANKACCTFROM or CCACCTFROM
};

// The statements of both message sets (bank ones first), and the bank's message for a response
// that carries none.
struct Responses {
  std::vector<StatementElement> statements;
  std::string bankMessage;
};

// Walks message set, response, statement by the names given, so one function serves bank and card
// statements. It appends to out, which lets the calls for both sets share one list.
void collectResponses(const OfxTree& tree, Index ofx, std::string_view messageSet,
                      std::string_view response, std::string_view statementName,
                      std::string_view accountName, Responses& out) {
  tree.forEachChild(ofx, messageSet, [&](Index set) {
    tree.forEachChild(set, response, [&](Index transaction) {
      const Index statement = tree.child(transaction, statementName);
      if (statement != kNone) {
        out.statements.push_back({statement, tree.child(statement, accountName)});
        // Leaves the inner lambda only: the next response is still visited.
        return;
      }
      const Index status = tree.child(transaction, "STATUS");
      // The first response without a statement supplies the message; later ones do not replace it.
      // An empty MESSAGE falls back to the status code.
      if (status != kNone && out.bankMessage.empty()) {
        const std::string_view message = tree.childText(status, "MESSAGE");
        out.bankMessage = message.empty() ? "code " + std::string(tree.childText(status, "CODE"))
                                          : std::string(message);
      }
    });
  });
}

// Fills one Statement from the tree. It holds references to both, so they must outlive it. Call
// readFacts once before read, because readEntry checks currencies against the facts.
class StatementMapper {
 public:
  StatementMapper(const OfxTree& tree, Statement& out) : tree_(tree), out_(out) {}

  void readFacts(const StatementElement& first) {
    out_.facts.accountId = accountIdOf(first);
    out_.facts.currency = std::string(tree_.childText(first.statement, "CURDEF"));
  }

  // May run for several statements of the account: rows are appended, the period is widened and
  // the latest balance wins. A statement without a transaction list can still supply its balance.
  void read(const StatementElement& s) {
    const Index list = tree_.child(s.statement, "BANKTRANLIST");
    if (list != kNone) {
      widenPeriod(tree_.childText(list, "DTSTART"), tree_.childText(list, "DTEND"));
      tree_.forEachChild(list, "STMTTRN", [&](Index entry) { readEntry(entry); });
    }
    readLedgerBalance(tree_.child(s.statement, "LEDGERBAL"));
  }

  // A missing account element gives an empty id, so statements that all lack one compare as the
  // same account.
  [[nodiscard]] std::string accountIdOf(const StatementElement& s) const {
    return s.account == kNone ? std::string() : std::string(tree_.childText(s.account, "ACCTID"));
  }

 private:
  // Start and end are judged separately, and a date that does not parse leaves its side as it was.
  // Statements for January and February together give the first of January to the end of February.
  void widenPeriod(std::string_view start, std::string_view end) {
    StatementFacts& facts = out_.facts;
    if (auto date = ofxDate(start);
        date && (facts.periodStart.empty() || *date < facts.periodStart)) {
      facts.periodStart = *date;
    }
    if (auto date = ofxDate(end); date && *date > facts.periodEnd) {
      facts.periodEnd = *date;
    }
  }

  // The latest balance of the file's statements.
  void readLedgerBalance(Index balance) {
    if (balance == kNone || !tree_.at(balance).ended) {
      return;  // a balance cut short may have lost digits
    }
    auto amount = ofxAmount(tree_.childText(balance, "BALAMT"));
    auto date = ofxDate(tree_.childText(balance, "DTASOF"));
    // An amount without its date could not be ranked against the other balances, so both are
    // needed.
    if (!amount || !date) {
      return;
    }
    StatementFacts& facts = out_.facts;
    // On equal dates the balance further down the file replaces the earlier one.
    if (!facts.closingDate || *date >= *facts.closingDate) {
      facts.closingBalance = std::move(*amount);
      facts.closingDate = std::move(*date);
    }
  }

  [[nodiscard]] std::string_view payeeName(Index entry) const {
    const Index payee = tree_.child(entry, "PAYEE");
    return payee == kNone ? std::string_view() : tree_.childText(payee, "NAME");
  }

  // NAME, else PAYEE/NAME.
  [[nodiscard]] std::string_view partyOf(Index entry) const {
    const std::string_view name = tree_.childText(entry, "NAME");
    return name.empty() ? payeeName(entry) : name;
  }

  // Records an entry that gives no row, with its line and its main cells as written, so the user
  // can find it in the file.
  void fail(Index entry, std::string reason) {
    const auto text = [&](std::string_view name) {
      return std::string(tree_.childText(entry, name));
    };
    const csvimport::Record cells{text("DTPOSTED"), text("TRNAMT"), std::string(partyOf(entry)),
                                  text("MEMO"), text("FITID")};
    out_.errors.push_back(
        {tree_.at(entry).line, std::move(reason), csvimport::summarizeCells(cells)});
  }

  // Checks run from the entry as a whole to its single values, and the first failure ends them, so
  // an entry yields either one row or one error.
  void readEntry(Index entry) {
    // Comes first because a cut value can still parse: 1250.00 broken off after 12 would pass as
    // an amount of 12.
    if (!tree_.at(entry).ended) {
      fail(entry, "entry cut short: the file ends inside it");
      return;
    }
    // A correction refers to an entry sent before; as a row of its own it would be counted in
    // addition to that entry.
    if (const std::string_view action = tree_.childText(entry, "CORRECTACTION"); !action.empty()) {
      fail(entry, "bank correction (" + std::string(action) + ") of entry " +
                      std::string(tree_.childText(entry, "CORRECTFITID")) + ": not imported");
      return;
    }
    auto date = ofxDate(tree_.childText(entry, "DTPOSTED"));
    if (!date) {
      fail(entry, date.error().text());
      return;
    }
    const std::string_view amountText = tree_.childText(entry, "TRNAMT");
    if (amountText.empty()) {
      fail(entry, "row has no amount");
      return;
    }
    auto amount = ofxAmount(amountText);
    if (!amount) {
      fail(entry, "bad amount: " + std::string(amountText));
      return;
    }
    const Index currency = tree_.child(entry, "CURRENCY");
    const std::string_view symbol =
        currency == kNone ? std::string_view() : tree_.childText(currency, "CURSYM");
    // Compared only when both symbols are known: an entry without CURSYM, or a statement without
    // CURDEF, passes.
    if (!symbol.empty() && !out_.facts.currency.empty() && symbol != out_.facts.currency) {
      fail(entry, "amount in " + std::string(symbol) + " while the statement is in " +
                      out_.facts.currency);
      return;
    }
    // Added only after the last check, so a refused entry leaves no half-filled row behind.
    StatementRow& row = out_.rows.emplace_back();
    row.line = tree_.at(entry).line;
    row.date = std::move(*date);
    row.amount = std::move(*amount);
    row.bankId = nonEmpty(tree_.childText(entry, "FITID"));
    nameRow(entry, row);
  }

  // NAME, else PAYEE/NAME, is the party; MEMO, else the party's text, the description. A name
  // neither took, and an extended name, are kept as the note.
  void nameRow(Index entry, StatementRow& row) {
    const std::string_view party = partyOf(entry);
    const std::string_view memo = tree_.childText(entry, "MEMO");
    row.party = nonEmpty(party);
    row.description = std::string(!memo.empty() ? memo : party);
    std::string note;
    for (const std::string_view text :
         {tree_.childText(entry, "NAME"), payeeName(entry), tree_.childText(entry, "EXTDNAME")}) {
      // Skips what the row already shows. With NAME "Card 12", PAYEE/NAME "Shop North" and
      // EXTDNAME "Shop", the party is "Card 12" and the note just "Shop North", since "Shop" is
      // contained in it.
      if (text.empty() || text == party || text == row.description ||
          note.find(text) != std::string::npos) {
        continue;
      }
      note += note.empty() ? "" : "\n";
      note += text;
    }
    row.note = nonEmpty(note);
  }

  const OfxTree& tree_;
  Statement& out_;
};

}  // namespace

Result<Statement> readOfx(std::string_view bytes) {
  auto read = elementTree(bytes);
  if (!read) {
    return read.error();
  }
  const OfxTree* tree = &read->tree;
  const Index ofx = tree->child(OfxTree::kTop, "OFX");
  if (ofx == kNone) {
    return Error::makePublic("the file has no OFX element: not an OFX statement");
  }
  Responses responses;
  // The order matters: the first statement found decides the account. A file with a bank and a
  // card statement is read as the bank account's, and the card's is reported if its id differs.
  collectResponses(*tree, ofx, "BANKMSGSRSV1", "STMTTRNRS", "STMTRS", "BANKACCTFROM", responses);
  collectResponses(*tree, ofx, "CREDITCARDMSGSRSV1", "CCSTMTTRNRS", "CCSTMTRS", "CCACCTFROM",
                   responses);
  if (responses.statements.empty()) {
    if (!responses.bankMessage.empty()) {
      return Error::makePublic("the OFX file holds no statement; the bank says: " +
                               responses.bankMessage);
    }
    return Error::makePublic("the OFX file holds no bank or credit-card statement");
  }
  // From here on nothing fails the whole file; problems go to out.errors.
  Statement out;
  out.format = Format::kOfx;
  StatementMapper mapper(*tree, out);
  mapper.readFacts(responses.statements.front());
  for (const StatementElement& statement : responses.statements) {
    const std::string account = mapper.accountIdOf(statement);
    if (account != out.facts.accountId) {
      out.errors.push_back({tree->at(statement.statement).line,
                            "statement of another account (" + account + ") not read", ""});
      continue;
    }
    mapper.read(statement);
  }
  // Entries after a cut are not in the file at all: only this says that some may be missing.
  if (!tree->at(ofx).ended) {
    // Only the XML path can bring a fault text; for SGML the general wording is used.
    const std::string reason = read->fault.empty()
                                   ? std::string("the file ends before the OFX element does")
                                   : "the file is broken (" + read->fault + ")";
    out.errors.push_back(
        {read->lastLine, reason + ": it is cut short, and entries after the cut are missing", ""});
  }
  return out;
}

}  // namespace fernbook::statements
