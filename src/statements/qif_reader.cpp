/*
 * Turns QIF text into statement rows in two passes. The first cuts the decoded text into records,
 * keeps those of the accepted lists and stamps each with the account name in force. The second
 * waits until all records are known, because the date order is chosen from the dates of the first
 * account's records together; it then maps each of those records to a row or an error. Field
 * values are views into the decoded text, which must outlive the records; the rows hold strings of
 * their own.
 */
#include "statements/qif_reader.h"

#include <array>
#include <optional>
#include <vector>

#include "csvimport/reader.h"
#include "csvimport/row.h"
#include "statements/amount_text.h"
#include "statements/statement_dates.h"
#include "statements/statement_text.h"
#include "text/ascii.h"
#include "text/trim.h"

namespace fernbook::statements {
namespace {

// In lower case, since the header's type is lowered before the comparison: "!Type:Oth A" matches
// "oth a".
constexpr std::array<std::string_view, 5> kAccountLists{"bank", "ccard", "cash", "oth a", "oth l"};
constexpr std::string_view kSplitMarker = "--Split--";

// One line of a record: "T-12.50" gives the code 'T' and the value "-12.50".
struct Field {
  char code = 0;
  std::string_view value;
};

struct Record {
  int64_t line = 0;
  std::vector<Field> fields;
  bool ended = false;   // its "^" was read
  std::string account;  // the account list entry in force
};

std::optional<std::string> nonEmpty(std::string_view text) {
  text = text::trimUnicodeSpace(text);
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// `prefix` must be given in lower case, as only `text` is lowered.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         text::lowerAscii(std::string(text.substr(0, prefix.size()))) == prefix;
}

// The file's records, its lists told apart by their header lines.
class QifLists {
 public:
  explicit QifLists(std::string_view text) {
    int64_t number = 0;
    while (!text.empty()) {
      // A last line without a newline ends where the text does; the clipped removal below then
      // leaves nothing and ends the loop.
      const size_t end = std::min(text.find('\n'), text.size());
      const std::string_view line = text.substr(0, end);
      text.remove_prefix(std::min(end + 1, text.size()));
      ++number;
      readLine(line, number);
    }
    endList();
  }

  std::vector<Record> transactions;
  std::string firstOtherList;  // the first list of another kind, as its header names it
  bool sawAccountList = false;

 private:
  enum class List { kOther, kTransactions, kAccounts };

  void readLine(std::string_view line, int64_t number) {
    const std::string_view trimmed = text::trimSpace(line);  // also the "\r" of a CRLF file
    if (trimmed.empty()) {
      return;
    }
    if (trimmed.starts_with('!')) {
      readHeader(trimmed);
      return;
    }
    if (trimmed == "^") {
      endRecord();
      return;
    }
    // A record begins at its first field, not at the blank or header lines before it.
    if (record_.fields.empty()) {
      record_.line = number;
    }
    record_.fields.push_back({trimmed.front(), trimmed.substr(1)});
  }

  void readHeader(std::string_view header) {
    if (startsWithNoCase(header, "!option:") || startsWithNoCase(header, "!clear:")) {
      return;  // switches of the program that wrote the file
    }
    // Must come before list_ changes: endList judges the pending record by the list it was read
    // in.
    endList();
    if (startsWithNoCase(header, "!account")) {
      list_ = List::kAccounts;
      sawAccountList = true;
      return;
    }
    list_ = List::kOther;
    if (startsWithNoCase(header, "!type:")) {
      const std::string type = text::lowerAscii(
          std::string(text::trimSpace(header.substr(std::string_view("!type:").size()))));
      for (const std::string_view accepted : kAccountLists) {
        if (type == accepted) {
          list_ = List::kTransactions;
          return;
        }
      }
    }
    if (firstOtherList.empty()) {
      firstOtherList = std::string(header);
    }
  }

  // In an account list the N of each closed entry replaces the account in force, and the name
  // outlives the list. So "!Account", "NChecking", "^", "!Type:Bank" puts the bank records under
  // Checking, as it does those of later lists until another entry names an account.
  void endRecord() {
    record_.ended = true;
    if (list_ == List::kTransactions && !record_.fields.empty()) {
      record_.account = account_;
      transactions.push_back(std::move(record_));
    } else if (list_ == List::kAccounts) {
      for (const Field& field : record_.fields) {
        if (field.code == 'N') {
          account_ = std::string(text::trimUnicodeSpace(field.value));
        }
      }
    }
    // Needed after the move above too, and it drops what was read in lists that are not kept.
    record_ = Record{};
  }

  // A record left without its "^" when its list ends or the file does: kept as cut short.
  void endList() {
    // An account entry without its "^" is not kept: it is cleared below and leaves account_ as it
    // was.
    if (list_ == List::kTransactions && !record_.fields.empty()) {
      record_.account = account_;
      transactions.push_back(std::move(record_));
    }
    record_ = Record{};
  }

  List list_ = List::kOther;
  Record record_;
  std::string account_;
};

struct Category {
  std::optional<std::string> path;
  bool transfer = false;
  std::string className;  // after "/": the record's class, which no field of a row holds
};

// "Food:Groceries", "Food:Groceries/Class", "[Savings]", "[Savings]/Class".
Category readCategory(std::string_view text) {
  text = text::trimUnicodeSpace(text);
  Category category;
  const size_t close = text.starts_with('[') ? text.find(']') : std::string_view::npos;
  // With a bracketed name the search starts at the "]", so a slash within the name stays in it:
  // "[A/B]/Trip" gives the transfer account A/B and the class Trip.
  const size_t slash = text.find('/', close == std::string_view::npos ? 0 : close);
  if (slash != std::string_view::npos) {
    category.className = std::string(text::trimUnicodeSpace(text.substr(slash + 1)));
    text = text::trimUnicodeSpace(text.substr(0, slash));
  }
  if (close != std::string_view::npos) {
    category.transfer = true;
    text = text::trimUnicodeSpace(text.substr(1, close - 1));
  }
  // The marker only says that split parts follow, so it leaves the path unset.
  if (text != kSplitMarker) {
    category.path = nonEmpty(text);
  }
  return category;
}

void addNote(std::string& note, std::string_view text) {
  text = text::trimUnicodeSpace(text);
  if (text.empty()) {
    return;
  }
  note += note.empty() ? "" : "\n";
  note += text;
}

// A record's fields by what they give a row.
struct RecordFields {
  std::string_view date;
  std::optional<std::string_view> total;      // T
  std::optional<std::string_view> unitTotal;  // U: the same amount written again
  std::string_view payee;
  std::string_view memo;
  Category category;
  std::string note;
  std::vector<SplitPart> splits;
  std::optional<std::string> badSplitAmount;
};

// The part an E (memo) or $ (amount) line belongs to. A part is S, E, $ in this order, each line
// optional: a line the current part already has, or a memo after its amount, begins the next.
SplitPart& splitPart(std::vector<SplitPart>& parts, char code) {
  // For example "Erent", "$5", "$7" gives two parts: rent with 5, then one with the amount 7
  // alone.
  const bool next =
      parts.empty() || !parts.back().amount.empty() || (code == 'E' && !parts.back().memo.empty());
  if (next) {
    parts.emplace_back();
  }
  return parts.back();
}

// Where a code repeats, its last line wins, except that A lines add up in the note and S, E and $
// lines build the parts in their order.
RecordFields fieldsOf(const Record& record) {
  RecordFields out;
  for (const Field& field : record.fields) {
    const std::string_view value = text::trimUnicodeSpace(field.value);
    switch (field.code) {
      case 'D':
        out.date = value;
        break;
      case 'T':
        out.total = value;
        break;
      case 'U':
        out.unitTotal = value;
        break;
      case 'P':
        out.payee = value;
        break;
      case 'M':
        out.memo = value;
        break;
      case 'A':
        addNote(out.note, value);
        break;
      case 'L':
        out.category = readCategory(value);
        break;
      case 'S': {
        const Category part = readCategory(value);
        out.splits.push_back({"", part.path, part.transfer, ""});
        break;
      }
      case 'E':
        splitPart(out.splits, field.code).memo = std::string(value);
        break;
      case '$':
        // An unreadable amount leaves its part without one. Its first text is kept so that read()
        // can name it, which it does before looking for parts that lack an amount.
        if (auto amount = qifAmount(value)) {
          splitPart(out.splits, field.code).amount = std::move(*amount);
        } else if (!out.badSplitAmount) {
          out.badSplitAmount = std::string(value);
        }
        break;
      default:
        break;  // cleared mark, number, percentages, program-specific fields
    }
  }
  return out;
}

// Holds a reference to the statement it fills, which must outlive it.
class RowMapper {
 public:
  RowMapper(QifDateOrder order, csvimport::TwoDigitYears years, Statement& out)
      : order_(order), years_(years), out_(out) {}

  // All checks come before the row is added, so a record gives either one whole row or one error.
  void read(const Record& record) {
    if (!record.ended) {
      fail(record, "record cut short: it does not end with ^");
      return;
    }
    RecordFields fields = fieldsOf(record);
    auto date = qifDate(fields.date, order_, years_);
    if (!date) {
      fail(record, date.error().text());
      return;
    }
    // U counts only when the record has no T line; an empty T is reported as a missing amount.
    const std::optional<std::string_view> written = fields.total ? fields.total : fields.unitTotal;
    if (!written || written->empty()) {
      fail(record, "row has no amount");
      return;
    }
    auto amount = qifAmount(*written);
    if (!amount) {
      fail(record, "bad amount: " + std::string(*written));
      return;
    }
    if (fields.badSplitAmount) {
      fail(record, "bad amount: " + *fields.badSplitAmount);
      return;
    }
    // An S or E line opens a part before its amount is known, so a part may reach this point with
    // none.
    for (const SplitPart& part : fields.splits) {
      if (part.amount.empty()) {
        fail(record, "bad amount: a split part without one");
        return;
      }
    }
    StatementRow& row = out_.rows.emplace_back();
    row.line = record.line;
    row.date = std::move(*date);
    row.amount = std::move(*amount);
    row.party = nonEmpty(fields.payee);
    row.description = std::string(fields.memo.empty() ? fields.payee : fields.memo);
    row.category = fields.category.path;
    // "[]" names no account and so does not make the row a transfer.
    row.transfer = fields.category.transfer && fields.category.path.has_value();
    row.splits = std::move(fields.splits);
    // The class goes after the A lines, on a line of its own.
    addNote(fields.note, fields.category.className);
    row.note = nonEmpty(fields.note);
  }

 private:
  // Puts each code back before its value, so that the summary shows the fields much as the file
  // has them.
  void fail(const Record& record, std::string reason) {
    csvimport::Record cells;
    for (const Field& field : record.fields) {
      cells.push_back(field.code + std::string(field.value));
    }
    out_.errors.push_back({record.line, std::move(reason), csvimport::summarizeCells(cells)});
  }

  QifDateOrder order_;
  csvimport::TwoDigitYears years_;
  Statement& out_;
};

}  // namespace

Result<Statement> readQif(std::string_view bytes, csvimport::TwoDigitYears years) {
  const std::string text = decodeStatementText(bytes, "");
  const QifLists lists(text);
  if (lists.transactions.empty() && !lists.firstOtherList.empty()) {
    return Error::makePublic("the QIF file holds no bank, card, cash, asset or liability list (" +
                             lists.firstOtherList + " is not one)");
  }
  Statement out;
  out.format = Format::kQif;
  // Reached when no record was kept and no other list was met, as with a lone "!Type:Bank" header:
  // an empty statement, not an error.
  if (lists.transactions.empty()) {
    return out;
  }
  // Empty when no account was named before the first record; then only records without an account
  // name are read.
  out.facts.accountId = lists.transactions.front().account;
  // Dates of other accounts have no say in the order, since their records are not read. Those of
  // records cut short still count.
  std::vector<std::string_view> dates;
  for (const Record& record : lists.transactions) {
    for (const Field& field : record.fields) {
      if (field.code == 'D' && record.account == out.facts.accountId) {
        dates.push_back(field.value);
      }
    }
  }
  RowMapper mapper(chooseQifDateOrder(dates, years), years, out);
  // Consecutive skipped records of one account share a single error, placed at the first of them.
  std::string skippedAccount;
  for (const Record& record : lists.transactions) {
    if (record.account == out.facts.accountId) {
      mapper.read(record);
    } else if (record.account != skippedAccount) {
      skippedAccount = record.account;
      out.errors.push_back(
          {record.line, "transactions of another account (" + record.account + ") not read", ""});
    }
  }
  return out;
}

}  // namespace fernbook::statements
