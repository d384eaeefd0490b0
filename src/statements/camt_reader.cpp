/*
 * Turns a CAMT.053 bank statement into one Statement of facts, rows and errors. The first
 * statement in the file fixes the account and currency; an EntryMapper then walks each statement
 * of that account, widening the period, keeping the latest closing balance and mapping entries to
 * rows. An entry that cannot be read becomes an error beside the good rows, so one bad entry does
 * not lose the file. Only a file without a single statement fails as a whole; one broken further
 * on keeps what was read and gains an error.
 */
#include "statements/camt_reader.h"

#include <optional>
#include <vector>

#include "csvimport/reader.h"
#include "csvimport/row.h"
#include "statements/amount_text.h"
#include "statements/statement_dates.h"
#include "statements/xml_document.h"

namespace fernbook::statements {
namespace {

using pugi::xml_node;

// Keeps optional fields to two states, absent or with text, so no row carries an empty value.
std::optional<std::string> nonEmpty(std::string text) {
  return text.empty() ? std::nullopt : std::optional<std::string>(std::move(text));
}

// The IBAN wins over the other identification. With neither the result is empty, and statements
// without an id then compare as the same account.
std::string accountIdOf(xml_node statement) {
  const xml_node id = pathNamed(statement, "Acct/Id");
  const std::string iban = pathText(id, "IBAN");
  return iban.empty() ? pathText(id, "Othr/Id") : iban;
}

// A date element's date, written as Dt or as DtTm.
Result<std::string> dateOf(xml_node element) {
  const std::string date = pathText(element, "Dt");
  return isoDate(date.empty() ? pathText(element, "DtTm") : date);
}

// A name as the versions write it: Nm directly (.02), or inside Pty (from .08).
std::string partyName(xml_node parties, std::string_view role) {
  const xml_node party = childNamed(parties, role);
  const std::string name = pathText(party, "Nm");
  return name.empty() ? pathText(party, "Pty/Nm") : name;
}

// Skips text the reader already sees: an empty one, one equal to the description, or one contained
// in the note so far. What remains goes on a line of its own.
void addNote(std::string& note, const std::string& text, const std::string& description) {
  if (text.empty() || text == description || note.find(text) != std::string::npos) {
    return;
  }
  note += note.empty() ? "" : "\n";
  note += text;
}

// Writes into the Statement it is given, across one or more readStatement calls. Each entry ends
// either as rows or as one error, not both. Both references must outlive the mapper, and
// facts.currency must be set before entries are read, since signedAmount compares against it.
class EntryMapper {
 public:
  EntryMapper(const XmlDocument& document, Statement& out) : document_(document), out_(out) {}

  void readStatement(xml_node statement) {
    const xml_node period = childNamed(statement, "FrToDt");
    widenPeriod(pathText(period, "FrDtTm"), pathText(period, "ToDtTm"));
    forEachNamed(statement, "Bal", [&](xml_node balance) { readBalance(balance); });
    forEachNamed(statement, "Ntry", [&](xml_node entry) { readEntry(entry); });
  }

 private:
  void widenPeriod(const std::string& start, const std::string& end) {
    StatementFacts& facts = out_.facts;
    // Dates are compared as text, which needs isoDate's year-first form. A start that cannot be
    // read leaves the period as it was. The empty check is needed here because an empty text sorts
    // before any date and would otherwise win for good.
    if (auto date = isoDate(start);
        date && (facts.periodStart.empty() || *date < facts.periodStart)) {
      facts.periodStart = *date;
    }
    // No empty check is needed for the end: any date sorts after an empty text.
    if (auto date = isoDate(end); date && *date > facts.periodEnd) {
      facts.periodEnd = *date;
    }
  }

  // The closing booked balance (CLBD), the latest of the file's statements.
  void readBalance(xml_node balance) {
    if (pathText(balance, "Tp/CdOrPrtry/Cd") != "CLBD" || !document_.ended(balance)) {
      return;  // a balance cut short may have lost digits
    }
    auto amount = camtAmount(pathText(balance, "Amt"));
    auto date = dateOf(childNamed(balance, "Dt"));
    if (!amount || !date) {
      return;
    }
    StatementFacts& facts = out_.facts;
    // Only a strictly earlier date is turned away, so of two closing balances on the same day the
    // one later in the file stays.
    if (facts.closingDate && *date < *facts.closingDate) {
      return;
    }
    // The amount itself has no sign; DBIT means an overdrawn account, so 120.00 is stored as
    // -120.00.
    facts.closingBalance =
        pathText(balance, "CdtDbtInd") == "DBIT" ? negateAmount(*amount) : std::move(*amount);
    facts.closingDate = std::move(*date);
  }

  // Records the entry as an error with its line, the reason and a summary of its raw cells. The
  // date and amount are taken as written, because they may be the very fields that could not be
  // parsed.
  void fail(xml_node entry, std::string reason) {
    const xml_node amount = childNamed(entry, "Amt");
    const xml_node booked = childNamed(entry, "BookgDt");
    const std::string date = pathText(booked, "Dt");
    const csvimport::Record cells{date.empty() ? pathText(booked, "DtTm") : date,
                                  pathText(entry, "Amt") + " " + attributeText(amount, "Ccy"),
                                  pathText(entry, "CdtDbtInd"), bankIdOf(entry),
                                  pathText(entry, "AddtlNtryInf")};
    out_.errors.push_back(
        {document_.lineOf(entry), std::move(reason), csvimport::summarizeCells(cells)});
  }

  // The servicer's reference comes first and the entry's own reference is the fallback; the result
  // is empty when the entry has neither.
  static std::string bankIdOf(xml_node entry) {
    const std::string reference = pathText(entry, "AcctSvcrRef");
    return reference.empty() ? pathText(entry, "NtryRef") : reference;
  }

  // The amount of an Amt element as a signed decimal, or why it is none. A CdtDbtInd other than
  // the two codes is no direction.
  [[nodiscard]] Result<std::string> signedAmount(xml_node amount, const std::string& mark,
                                                 bool reversal) const {
    const std::string text = pathText(amount, "");
    if (text.empty()) {
      return Error::makePublic("row has no amount");
    }
    auto value = camtAmount(text);
    if (!value) {
      return Error::makePublic("bad amount: " + text);
    }
    if (mark != "CRDT" && mark != "DBIT") {
      return Error::makePublic("bad credit or debit mark: " + mark);
    }
    const std::string currency = attributeText(amount, "Ccy");
    // Compared only when both sides name a currency. No conversion happens here, so an amount in
    // another currency would distort the statement's sums.
    if (!currency.empty() && !out_.facts.currency.empty() && currency != out_.facts.currency) {
      return Error::makePublic("amount in " + currency + " while the statement is in " +
                               out_.facts.currency);
    }
    // A reversal undoes an earlier entry: it counts against its mark.
    return (mark == "DBIT") != reversal ? negateAmount(*value) : std::move(*value);
  }

  // What every row of an entry shares.
  struct EntryFacts {
    std::string date;
    // CRDT or DBIT as the entry states it; a batch transaction may carry its own mark instead.
    std::string mark;
    // Flips the sign the mark gives: for 25.00, DBIT is -25.00 and a reversed DBIT is 25.00, while
    // a reversed CRDT is -25.00.
    bool reversal = false;
    std::string bankId;
    std::string note;  // AddtlNtryInf
  };

  void readEntry(xml_node entry) {
    // Checked before any field is read, since a cut entry may hold a shortened amount or lack its
    // details.
    if (!document_.ended(entry)) {
      fail(entry, "entry cut short: the file ends inside it");
      return;
    }
    // From .08 on the status is a code inside Sts; before, Sts is the code.
    std::string status = pathText(entry, "Sts/Cd");
    if (status.empty()) {
      status = pathText(entry, "Sts");
    }
    // An entry without a status is accepted as booked; another status, such as a pending one, is
    // reported and gives no row.
    if (!status.empty() && status != "BOOK") {
      fail(entry, "entry not booked (status " + status + ")");
      return;
    }
    auto date = dateOf(childNamed(entry, "BookgDt"));
    if (!date) {
      fail(entry, date.error().text());
      return;
    }
    const std::string reversal = pathText(entry, "RvslInd");
    const EntryFacts facts{std::move(*date), pathText(entry, "CdtDbtInd"),
                           reversal == "true" || reversal == "1", bankIdOf(entry),
                           pathText(entry, "AddtlNtryInf")};
    // Transactions are gathered from all NtryDtls blocks, so two blocks with one transaction each
    // also count as a batch.
    std::vector<xml_node> details;
    forEachNamed(entry, "NtryDtls", [&](xml_node list) {
      forEachNamed(list, "TxDtls", [&](xml_node d) { details.push_back(d); });
    });
    if (details.size() > 1) {
      readBatch(entry, details, facts);
      return;
    }
    // With one transaction or none, the entry's own amount and mark are used; the transaction only
    // adds party and text.
    auto amount = signedAmount(childNamed(entry, "Amt"), facts.mark, facts.reversal);
    if (!amount) {
      fail(entry, amount.error().text());
      return;
    }
    addRow(document_.lineOf(entry), details.empty() ? xml_node() : details.front(),
           std::move(*amount), facts.mark, facts.bankId, facts);
  }

  // Each transaction of a batch is a row of its own amount, its id the entry's with its place.
  // One that cannot be read fails the whole entry, whose rows must add up together.
  void readBatch(xml_node entry, const std::vector<xml_node>& details, const EntryFacts& facts) {
    // All amounts are read before the first row is added. If the second of three fails, the method
    // returns with no rows from this entry and the error says transaction 2 of 3.
    std::vector<std::string> amounts;
    std::vector<std::string> marks;
    for (const xml_node d : details) {
      const std::string own = pathText(d, "CdtDbtInd");
      // The transaction's own mark goes before the entry's, so one batch can hold both credits and
      // debits. The reversal flag is the entry's for all of them.
      marks.push_back(own.empty() ? facts.mark : own);
      xml_node amountNode = childNamed(d, "Amt");
      if (!amountNode) {
        amountNode = pathNamed(d, "AmtDtls/TxAmt/Amt");
      }
      auto amount = signedAmount(amountNode, marks.back(), facts.reversal);
      if (!amount) {
        fail(entry, amount.error().text() + " (transaction " + std::to_string(amounts.size() + 1) +
                        " of " + std::to_string(details.size()) + ")");
        return;
      }
      amounts.push_back(std::move(*amount));
    }
    for (size_t i = 0; i < details.size(); ++i) {
      // An entry id of A7 gives A7/1, A7/2 and so on, which keeps the rows of one batch apart.
      // Without an entry id the rows get none, as a bare position would identify nothing.
      const std::string bankId =
          facts.bankId.empty() ? "" : facts.bankId + "/" + std::to_string(i + 1);
      addRow(document_.lineOf(details[i]), details[i], std::move(amounts[i]), marks[i], bankId,
             facts);
    }
  }

  // `details` is the entry's transaction, or an empty node when it has none.
  void addRow(int64_t line, xml_node details, std::string amount, const std::string& mark,
              const std::string& bankId, const EntryFacts& facts) {
    const std::string& entryNote = facts.note;
    StatementRow& row = out_.rows.emplace_back();
    row.line = line;
    row.date = facts.date;
    row.amount = std::move(amount);
    row.bankId = nonEmpty(bankId);
    const xml_node parties = childNamed(details, "RltdPties");
    // The other party to a credit is the debtor who paid, and to a debit the creditor who was
    // paid. The choice follows the mark, not the sign, so a reversal still names the party of the
    // original direction.
    const std::string_view role = mark == "CRDT" ? "Dbtr" : "Cdtr";
    std::string party = partyName(parties, role);
    if (party.empty()) {
      party = partyName(parties, mark == "CRDT" ? "UltmtDbtr" : "UltmtCdtr");
    }
    const xml_node remittance = childNamed(details, "RmtInf");
    std::string description;
    // Remittance text may be split over several Ustrd elements; they are joined with spaces in
    // file order.
    forEachNamed(remittance, "Ustrd", [&](xml_node line) {
      const std::string text = pathText(line, "");
      if (!text.empty()) {
        description += description.empty() ? "" : " ";
        description += text;
      }
    });
    if (description.empty()) {
      description = pathText(remittance, "Strd/CdtrRefInf/Ref");
    }
    const std::string transactionNote = pathText(details, "AddtlTxInf");
    // The first text that is not empty becomes the description: the transaction's note, then the
    // entry's, then the party's name. If all are empty the description stays empty.
    for (const std::string& fallback : {transactionNote, entryNote, party}) {
      if (description.empty()) {
        description = fallback;
      }
    }
    // Built after the description is settled, so a note that served as the description is not
    // repeated here.
    std::string note;
    addNote(note, transactionNote, description);
    addNote(note, entryNote, description);
    row.party = nonEmpty(std::move(party));
    row.description = std::move(description);
    row.note = nonEmpty(std::move(note));
  }

  const XmlDocument& document_;
  Statement& out_;
};

// Tries the account, then the first balance that names a currency, then an entry's amount. An
// empty result switches off the currency check in signedAmount.
std::string currencyOf(xml_node statement) {
  std::string currency = pathText(statement, "Acct/Ccy");
  if (!currency.empty()) {
    return currency;
  }
  forEachNamed(statement, "Bal", [&](xml_node balance) {
    if (currency.empty()) {
      currency = attributeText(childNamed(balance, "Amt"), "Ccy");
    }
  });
  if (currency.empty()) {
    currency = attributeText(pathNamed(statement, "Ntry/Amt"), "Ccy");
  }
  return currency;
}

}  // namespace

Result<Statement> readCamt053(std::string_view bytes) {
  const XmlDocument document(bytes);
  const xml_node report = childNamed(document.root(), "BkToCstmrStmt");
  std::vector<xml_node> statements;
  forEachNamed(report, "Stmt", [&](xml_node s) { statements.push_back(s); });
  // A broken file is refused only when no statement was found in it, and the parser's fault then
  // explains why.
  if (statements.empty()) {
    if (!document.wellFormed()) {
      return Error::makePublic("the CAMT.053 file is not readable XML: " + document.fault());
    }
    return Error::makePublic("the CAMT.053 file holds no statement");
  }
  Statement out;
  out.format = Format::kCamt053;
  out.facts.accountId = accountIdOf(statements.front());
  out.facts.currency = currencyOf(statements.front());
  EntryMapper mapper(document, out);
  for (const xml_node statement : statements) {
    const std::string account = accountIdOf(statement);
    // Rows of two accounts must not mix in one Statement, so a statement of another account is
    // reported and skipped while later ones are still tried.
    if (account != out.facts.accountId) {
      out.errors.push_back({document.lineOf(statement),
                            "statement of another account (" + account + ") not read", ""});
      continue;
    }
    mapper.readStatement(statement);
  }
  // Added last, after the rows read before the break, so the caller gets those rows together with
  // the place where reading stopped.
  if (!document.wellFormed()) {
    out.errors.push_back({document.faultLine(),
                          "the file is cut short or broken here (" + document.fault() +
                              "): nothing after it is read",
                          ""});
  }
  return out;
}

}  // namespace fernbook::statements
