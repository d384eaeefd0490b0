/*
 * Renders generated bank statement rows as OFX in its SGML or XML form or as camt.053, and writes
 * the text to a file. writeStatementAs generates the rows, statementText chooses the renderer, and
 * each renderer appends the whole document to one string. Rows are taken in the order given, so
 * the first and last supply the period and the last one the closing balance.
 */
#include "statement_formats.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace fernbook::bench {
namespace {

// For element content only: quotes pass unchanged, so the result does not suit attribute values.
// One pass over the input keeps the ampersands it adds from being escaped again.
std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Two decimals with the sign kept: -12.5 becomes -12.50.
std::string money(double amount) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", amount);
  return text;
}

// Turns 2026-01-31 into 20260131. A text of fewer than eight characters makes substr throw.
std::string compactDate(const std::string& date) {
  return date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
}

// Value elements without end tags in SGML, with them in XML.
void ofxValue(std::string& out, std::string_view name, std::string_view value, bool xml) {
  // The value is appended as it stands, so free text has to be escaped by the caller.
  out.append("<").append(name).append(">").append(value);
  if (xml) {
    out.append("</").append(name).append(">");
  }
  out += '\n';
}

std::string ofxText(const GeneratedRows& generated, bool xml) {
  const auto& rows = generated.rows;
  std::string out;
  // A rough size per row that spares reallocations; a wrong guess costs time, not correctness.
  out.reserve(rows.size() * 200 + 1024);
  if (xml) {
    out +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\" "
        "SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n";
  } else {
    out +=
        "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:UTF-8\n"
        "CHARSET:NONE\nCOMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n";
  }
  out += "<OFX>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n";
  ofxValue(out, "TRNUID", "1", xml);
  out += "<STMTRS>\n";
  ofxValue(out, "CURDEF", "EUR", xml);
  out += "<BANKACCTFROM>\n";
  ofxValue(out, "BANKID", "23400009", xml);
  ofxValue(out, "ACCTID", "HR1723600001101234565", xml);
  ofxValue(out, "ACCTTYPE", "CHECKING", xml);
  out += "</BANKACCTFROM>\n<BANKTRANLIST>\n";
  // front() and back() need at least one row, so an empty statement goes without a period.
  if (!rows.empty()) {
    ofxValue(out, "DTSTART", compactDate(rows.front().date), xml);
    ofxValue(out, "DTEND", compactDate(rows.back().date), xml);
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const StatementLine& row = rows[i];
    out += "<STMTTRN>\n";
    // An amount of zero counts as a credit, as it does in camtText.
    ofxValue(out, "TRNTYPE", row.amount < 0 ? "DEBIT" : "CREDIT", xml);
    ofxValue(out, "DTPOSTED", compactDate(row.date) + "120000.000[+1:CET]", xml);
    ofxValue(out, "TRNAMT", money(row.amount), xml);
    // Numbered by position from F1, so ids are unique within a file but repeat from one statement
    // to the next.
    ofxValue(out, "FITID", "F" + std::to_string(i + 1), xml);
    ofxValue(out, "NAME", escaped(row.party), xml);
    ofxValue(out, "MEMO", escaped(row.description), xml);
    out += "</STMTTRN>\n";
  }
  out += "</BANKTRANLIST>\n<LEDGERBAL>\n";
  // Without rows nothing has moved, and the closing balance is the opening one.
  ofxValue(out, "BALAMT", money(rows.empty() ? kOpeningBalance : rows.back().balance), xml);
  ofxValue(out, "DTASOF", rows.empty() ? "20260101" : compactDate(rows.back().date), xml);
  out += "</LEDGERBAL>\n</STMTRS>\n</STMTTRNRS>\n</BANKMSGSRSV1>\n</OFX>\n";
  return out;
}

// The amount is written without a sign and the direction goes into the indicator: -250.5 becomes
// 250.50 with DBIT.
void camtBalance(std::string& out, std::string_view code, double amount, const std::string& date) {
  out.append("<Bal><Tp><CdOrPrtry><Cd>").append(code).append("</Cd></CdOrPrtry></Tp>");
  out.append("<Amt Ccy=\"EUR\">").append(money(std::fabs(amount))).append("</Amt>");
  out.append("<CdtDbtInd>").append(amount < 0 ? "DBIT" : "CRDT").append("</CdtDbtInd>");
  out.append("<Dt><Dt>").append(date).append("</Dt></Dt></Bal>\n");
}

std::string camtText(const GeneratedRows& generated) {
  const auto& rows = generated.rows;
  // An empty statement still needs dates for its header and balances, hence the fixed day.
  const std::string first = rows.empty() ? "2026-01-01" : rows.front().date;
  const std::string last = rows.empty() ? "2026-01-01" : rows.back().date;
  std::string out;
  out.reserve(rows.size() * 520 + 2048);
  out +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document "
      "xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\">\n<BkToCstmrStmt>\n"
      "<GrpHdr><MsgId>BENCH-1</MsgId><CreDtTm>" +
      last + "T23:00:00</CreDtTm></GrpHdr>\n<Stmt>\n<Id>BENCH-1-1</Id>\n<FrToDt><FrDtTm>" + first +
      "T00:00:00</FrDtTm><ToDtTm>" + last + "T23:59:59</ToDtTm></FrToDt>\n" +
      "<Acct><Id><IBAN>HR1723600001101234565</IBAN></Id><Ccy>EUR</Ccy></Acct>\n";
  camtBalance(out, "OPBD", kOpeningBalance, first);
  camtBalance(out, "CLBD", rows.empty() ? kOpeningBalance : rows.back().balance, last);
  for (size_t i = 0; i < rows.size(); ++i) {
    const StatementLine& row = rows[i];
    // Decides both the indicator and the role of the other party: money coming in names the
    // debtor, money going out the creditor.
    const bool credit = row.amount >= 0;
    out.append("<Ntry>\n<Amt Ccy=\"EUR\">").append(money(std::fabs(row.amount)));
    out.append("</Amt>\n<CdtDbtInd>").append(credit ? "CRDT" : "DBIT");
    out.append("</CdtDbtInd>\n<Sts><Cd>BOOK</Cd></Sts>\n<BookgDt><Dt>").append(row.date);
    out.append("</Dt></BookgDt>\n<ValDt><Dt>").append(row.date);
    out.append("</Dt></ValDt>\n<AcctSvcrRef>R").append(std::to_string(i + 1));
    out.append("</AcctSvcrRef>\n<NtryDtls><TxDtls>\n<RltdPties><");
    out.append(credit ? "Dbtr" : "Cdtr").append("><Pty><Nm>").append(escaped(row.party));
    out.append("</Nm></Pty></").append(credit ? "Dbtr" : "Cdtr").append("></RltdPties>\n");
    out.append("<RmtInf><Ustrd>").append(escaped(row.description));
    out.append("</Ustrd></RmtInf>\n</TxDtls></NtryDtls>\n</Ntry>\n");
  }
  out += "</Stmt>\n</BkToCstmrStmt>\n</Document>\n";
  return out;
}

}  // namespace

std::string statementText(const GeneratedRows& rows, StatementFormat format) {
  switch (format) {
    case StatementFormat::kOfxSgml:
      return ofxText(rows, false);
    case StatementFormat::kOfxXml:
      return ofxText(rows, true);
    case StatementFormat::kCamt053:
      return camtText(rows);
  }
  // Reached only by a value outside the three enumerators.
  return "";
}

Result<GeneratedStatement> writeStatementAs(const std::string& path, const StatementShape& shape,
                                            StatementFormat format) {
  const GeneratedRows rows = generateStatementRows(shape);
  // Truncation replaces an existing file, and binary mode keeps line ends as plain newlines on
  // each platform.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    return Error("create " + path + ": " + std::strerror(errno), apperror::Kind::Filesystem);
  }
  out << statementText(rows, format);
  // Closing flushes the buffered text, so a late failure such as a full disk shows in the check
  // below. Left to the destructor, it would go unnoticed.
  out.close();
  if (!out) {
    return Error("write " + path + ": " + std::strerror(errno), apperror::Kind::Filesystem);
  }
  return rows.facts;
}

}  // namespace fernbook::bench
