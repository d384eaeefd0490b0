// The CAMT.053 reader on small documents built around a few entries: signs and reversals, the
// counterparty by direction, batches, statuses, descriptions, ids, entries that cannot be read,
// files cut short, both versions' shapes, and documents without a statement.
#include "statements/camt_reader.h"

#include <gtest/gtest.h>

#include "csvimport/decode.h"

namespace fernbook {
namespace {

using statements::Statement;

// The documents are put together as text from the inside out: parties() goes into entry(), entries
// into statementOf() and statements into document(). read() then parses the result and marks the
// test failed if the reader gives an error. Most tests vary one piece and check the rows, the
// facts and the listed errors. The line breaks written here and in the other helpers count, since
// one test checks the line number of an error. The EUR account and the closing balance marked as a
// debit are relied on as well.
std::string statementOf(std::string_view entries,
                        std::string_view iban = "DE89370400440532013000") {
  return "<Stmt>\n<Id>S1</Id>\n<FrToDt><FrDtTm>2025-01-01T00:00:00</FrDtTm>"
         "<ToDtTm>2025-01-31T23:59:59</ToDtTm></FrToDt>\n<Acct><Id><IBAN>" +
         std::string(iban) +
         "</IBAN></Id><Ccy>EUR</Ccy></Acct>\n"
         "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">10.00</Amt>"
         "<CdtDbtInd>DBIT</CdtDbtInd><Dt><Dt>2025-01-31</Dt></Dt></Bal>\n" +
         std::string(entries) + "</Stmt>\n";
}

// The version ends the namespace, so the default gives camt.053.001.02.
std::string document(std::string_view statements, std::string_view version = "02") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document "
         "xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001." +
         std::string(version) + "\">\n<BkToCstmrStmt>\n<GrpHdr><MsgId>M</MsgId></GrpHdr>\n" +
         std::string(statements) + "</BkToCstmrStmt>\n</Document>\n";
}

// An entry: its amount and mark, what goes between them and the booking date, and its details.
std::string entry(std::string_view amount, std::string_view mark, std::string_view extra = "",
                  std::string_view details = "",
                  std::string_view ids = "<AcctSvcrRef>R1</AcctSvcrRef>") {
  // The status and the booking date are fixed, so cases about those write their entry out in full.
  // Empty details leave out the NtryDtls element altogether instead of writing an empty one. The
  // ids argument can carry any elements that follow the booking date, as the description test uses
  // it.
  return "<Ntry>\n<Amt Ccy=\"EUR\">" + std::string(amount) + "</Amt>\n<CdtDbtInd>" +
         std::string(mark) + "</CdtDbtInd>\n" + std::string(extra) +
         "<Sts>BOOK</Sts>\n<BookgDt><Dt>2025-01-05</Dt></BookgDt>\n" + std::string(ids) + "\n" +
         (details.empty() ? "" : "<NtryDtls>" + std::string(details) + "</NtryDtls>\n") +
         "</Ntry>\n";
}

// Names both sides, so the reader has to choose one by the direction of the payment.
std::string parties(std::string_view debtor, std::string_view creditor) {
  return "<RltdPties><Dbtr><Nm>" + std::string(debtor) + "</Nm></Dbtr><Cdtr><Nm>" +
         std::string(creditor) + "</Nm></Cdtr></RltdPties>";
}

// ASSERT cannot be used in a function that returns a value. After a failure the caller gets an
// empty Statement, and its own check on the number of rows stops the test.
Statement read(const std::string& file) {
  auto statement = statements::readCamt053(file);
  EXPECT_TRUE(statement.ok()) << statement.error().text() << "\n" << file;
  return statement.ok() ? std::move(*statement) : Statement{};
}

// Added to failure messages, where a missing row is mostly explained by the error listed in its
// place.
std::string reasons(const Statement& s) {
  std::string out;
  for (const auto& e : s.errors) {
    out += std::to_string(e.line) + ": " + e.reason + " [" + e.summary + "]\n";
  }
  return out;
}

TEST(CamtReader, TheMarkSignsTheAmountAReversalFlipsItAndPicksTheCounterparty) {
  struct Case {
    const char* mark;
    const char* reversal;  // the RvslInd element, or "" for none
    const char* amount;
    const char* party;
  };
  // A reversal turns the sign but leaves the counterparty alone: a reversed debit of 24.50 becomes
  // 24.50 and still names the payee. The flag may be written as true or as 1, and false is the
  // same as no flag.
  const Case cases[] = {
      {"CRDT", "", "24.50", "Payer"},
      {"DBIT", "", "-24.50", "Payee"},
      {"CRDT", "<RvslInd>false</RvslInd>", "24.50", "Payer"},
      {"DBIT", "<RvslInd>true</RvslInd>", "24.50", "Payee"},
      {"CRDT", "<RvslInd>true</RvslInd>", "-24.50", "Payer"},
      {"DBIT", "<RvslInd>1</RvslInd>", "24.50", "Payee"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mark) + " " + c.reversal);
    const Statement s = read(document(statementOf(
        entry("24.50", c.mark, c.reversal, "<TxDtls>" + parties("Payer", "Payee") + "</TxDtls>"))));
    ASSERT_EQ(s.rows.size(), 1u) << reasons(s);
    EXPECT_EQ(s.rows[0].amount, c.amount);
    EXPECT_EQ(s.rows[0].party, c.party);
  }
}

TEST(CamtReader, ABatchGivesARowPerTransaction) {
  // The parts make up the entry: -10.00, -15.00 and 5.00 add up to the debit of 20.00. The first
  // gives its amount inside AmtDtls and the others directly, and both places must be read.
  const std::string details =
      "<Btch><NbOfTxs>3</NbOfTxs></Btch>"
      "<TxDtls><AmtDtls><TxAmt><Amt Ccy=\"EUR\">10.00</Amt></TxAmt></AmtDtls>" +
      parties("Me", "First") +
      "<RmtInf><Ustrd>one</Ustrd></RmtInf></TxDtls>"
      "<TxDtls><Amt Ccy=\"EUR\">15.00</Amt>" +
      parties("Me", "Second") +
      "</TxDtls>"
      // A returned payment inside a debit batch carries its own mark.
      "<TxDtls><Amt Ccy=\"EUR\">5.00</Amt><CdtDbtInd>CRDT</CdtDbtInd>" +
      parties("Third", "Me") + "</TxDtls>";
  // The second entry has no details at all and still gives one row from its own amount, which
  // makes four rows.
  const Statement s =
      read(document(statementOf(entry("20.00", "DBIT", "", details) +
                                entry("1.00", "DBIT", "", "", "<NtryRef>N2</NtryRef>"))));
  ASSERT_EQ(s.rows.size(), 4u) << reasons(s);
  // The three transactions share the entry's reference R1, so their position is added to tell them
  // apart. The date is the entry's for all of them.
  const std::vector<std::tuple<std::string, std::string, std::string>> want = {
      {"-10.00", "First", "R1/1"}, {"-15.00", "Second", "R1/2"}, {"5.00", "Third", "R1/3"}};
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(s.rows[i].amount, std::get<0>(want[i]));
    EXPECT_EQ(s.rows[i].party, std::get<1>(want[i]));
    EXPECT_EQ(s.rows[i].bankId, std::get<2>(want[i]));
    EXPECT_EQ(s.rows[i].date, "2025-01-05");
  }
  EXPECT_EQ(s.rows[0].description, "one");
  EXPECT_EQ(s.rows[3].bankId, "N2");  // no AcctSvcrRef: the entry's own reference

  // A transaction of a batch without an amount of its own fails the whole entry.
  const Statement missing =
      read(document(statementOf(entry("20.00", "DBIT", "",
                                      "<TxDtls><Amt Ccy=\"EUR\">10.00</Amt></TxDtls><TxDtls>" +
                                          parties("Me", "X") + "</TxDtls>"))));
  // The first transaction could be read by itself, but it is held back too, so an entry never
  // comes in by halves. The reason names the transaction at fault.
  EXPECT_TRUE(missing.rows.empty());
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_EQ(missing.errors[0].reason, "row has no amount (transaction 2 of 2)");
}

TEST(CamtReader, TheDescriptionIsTheRemittanceTextElseTheNextTextThere) {
  struct Case {
    const char* details;
    const char* entryInfo;  // AddtlNtryInf
    const char* description;
    std::optional<std::string> note;
  };
  // The cases go down the order of choice: the unstructured texts joined by a space, the
  // structured reference, the transaction's info, the entry's info and last the counterparty's
  // name. Info texts not used as the description go into the note, one to a line, and a text equal
  // to the description is not repeated there.
  const Case cases[] = {
      {"<RmtInf><Ustrd>Invoice 17</Ustrd><Ustrd>Customer 4</Ustrd></RmtInf>"
       "<AddtlTxInf>Tx info</AddtlTxInf>",
       "Entry info", "Invoice 17 Customer 4", "Tx info\nEntry info"},
      {"<RmtInf><Strd><CdtrRefInf><Ref>RF18539007547034</Ref></CdtrRefInf></Strd></RmtInf>", "",
       "RF18539007547034", std::nullopt},
      {"<AddtlTxInf>Tx info</AddtlTxInf>", "Entry info", "Tx info", "Entry info"},
      {"", "Entry info", "Entry info", std::nullopt},
      {"<RmtInf><Ustrd>SAME</Ustrd></RmtInf>", "SAME", "SAME", std::nullopt},
      {"", "", "Payee", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.details);
    // The element is left out when the text is empty, and it travels in the ids argument because
    // it belongs to the entry and not to its details.
    const std::string info =
        *c.entryInfo ? "<AddtlNtryInf>" + std::string(c.entryInfo) + "</AddtlNtryInf>" : "";
    const Statement s = read(document(statementOf(
        entry("1.00", "DBIT", "", "<TxDtls>" + parties("Me", "Payee") + c.details + "</TxDtls>",
              "<AcctSvcrRef>R1</AcctSvcrRef>" + info))));
    ASSERT_EQ(s.rows.size(), 1u) << reasons(s);
    EXPECT_EQ(s.rows[0].description, c.description);
    EXPECT_EQ(s.rows[0].note, c.note);
  }
}

TEST(CamtReader, AReferenceToNoCharacterReadsAsTheReplacementCharacter) {
  // D800 is half of a surrogate pair and 110000 lies just past the last code point, 10FFFF, so
  // neither stands for a character. One is placed in a name and the other in a currency, to follow
  // both into a row and into an error message.
  const Statement s = read(document(statementOf(
      entry("4.50", "DBIT", "", "<TxDtls>" + parties("Me", "Caf&#xD800;") + "</TxDtls>") +
      "<Ntry>\n<Amt Ccy=\"&#x110000;\">1.00</Amt>\n<CdtDbtInd>CRDT</CdtDbtInd>\n<Sts>BOOK</Sts>\n"
      "<BookgDt><Dt>2025-01-06</Dt></BookgDt>\n<AcctSvcrRef>R2</AcctSvcrRef>\n</Ntry>\n")));
  ASSERT_EQ(s.rows.size(), 1u) << reasons(s);
  EXPECT_TRUE(csvimport::isValidUtf8(*s.rows[0].party)) << *s.rows[0].party;
  EXPECT_TRUE(s.rows[0].party->starts_with("Caf\uFFFD"));
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_TRUE(csvimport::isValidUtf8(s.errors[0].reason)) << s.errors[0].reason;
  // The replaced currency differs from the statement's EUR, so the entry is refused for its
  // currency and the message quotes the replacement.
  EXPECT_TRUE(s.errors[0].reason.starts_with("amount in \uFFFD")) << s.errors[0].reason;
}

TEST(CamtReader, ListsEntriesItCannotReadAndReadsTheOthers) {
  struct Case {
    std::string entry;
    const char* reason;
  };
  const std::string good = entry("1.00", "CRDT");
  // Entries are written out in full where entry() cannot vary the part in question. The one with
  // only a ValDt shows that the value date does not stand in for a missing booking date: the
  // reason ends with an empty date.
  const Case cases[] = {
      {entry("-5.00", "DBIT"), "bad amount: -5.00"},
      {entry("5,00", "DBIT"), "bad amount: 5,00"},
      {entry("", "DBIT"), "row has no amount"},
      {entry("5.00", "DEBIT"), "bad credit or debit mark: DEBIT"},
      {"<Ntry><Amt Ccy=\"USD\">5.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts>BOOK</Sts>"
       "<BookgDt><Dt>2025-01-05</Dt></BookgDt></Ntry>\n",
       "amount in USD while the statement is in EUR"},
      {"<Ntry><Amt Ccy=\"EUR\">5.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts>BOOK</Sts>"
       "<BookgDt><Dt>2025-02-30</Dt></BookgDt></Ntry>\n",
       "bad date: 2025-02-30"},
      {"<Ntry><Amt Ccy=\"EUR\">5.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts>BOOK</Sts>"
       "<ValDt><Dt>2025-01-05</Dt></ValDt></Ntry>\n",
       "bad date: "},
      {"<Ntry><Amt Ccy=\"EUR\">5.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts>PDNG</Sts>"
       "<BookgDt><Dt>2025-01-05</Dt></BookgDt></Ntry>\n",
       "entry not booked (status PDNG)"},
      {"<Ntry><Amt Ccy=\"EUR\">5.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts><Cd>INFO</Cd></Sts>"
       "<BookgDt><Dt>2025-01-05</Dt></BookgDt></Ntry>\n",
       "entry not booked (status INFO)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    // The bad entry stands between two good ones, so the two rows show that reading went on after
    // it.
    const Statement s = read(document(statementOf(good + c.entry + good)));
    EXPECT_EQ(s.rows.size(), 2u) << reasons(s);
    ASSERT_EQ(s.errors.size(), 1u) << reasons(s);
    EXPECT_EQ(s.errors[0].reason, c.reason);
    EXPECT_EQ(s.errors[0].line, 17);  // where the bad entry begins
  }
}

TEST(CamtReader, ReadsBothVersionsShapes) {
  // .08 writes the status as a code, names inside Pty, a transaction's own Amt; .02 does not.
  const std::string v08 = document(
      statementOf("<Ntry><Amt Ccy=\"EUR\">3.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts><Cd>BOOK</Cd>"
                  "</Sts><BookgDt><DtTm>2025-01-05T23:30:00-05:00</DtTm></BookgDt>"
                  "<AcctSvcrRef>R8</AcctSvcrRef><NtryDtls><TxDtls><Amt Ccy=\"EUR\">3.00</Amt>"
                  "<CdtDbtInd>CRDT</CdtDbtInd><RltdPties><Dbtr><Pty><Nm>Payer AG</Nm></Pty></Dbtr>"
                  "</RltdPties></TxDtls></NtryDtls></Ntry>\n"),
      "08");
  const Statement s = read(v08);
  ASSERT_EQ(s.rows.size(), 1u) << reasons(s);
  // In UTC this moment is 04:30 on 6 January, so a conversion would move the row to the next day.
  EXPECT_EQ(s.rows[0].date, "2025-01-05");  // as written, not moved to UTC
  EXPECT_EQ(s.rows[0].amount, "3.00");
  EXPECT_EQ(s.rows[0].party, "Payer AG");
  // An entry with a single transaction keeps its reference as it is, without the /1 that a batch
  // would add.
  EXPECT_EQ(s.rows[0].bankId, "R8");
  EXPECT_EQ(s.facts.accountId, "DE89370400440532013000");
  EXPECT_EQ(s.facts.currency, "EUR");
  // The period is written with times in the statement, and only the dates are kept.
  EXPECT_EQ(s.facts.periodStart, "2025-01-01");
  EXPECT_EQ(s.facts.periodEnd, "2025-01-31");
  EXPECT_EQ(s.facts.closingBalance, "-10.00");  // CLBD marked DBIT: an overdrawn account
  EXPECT_EQ(s.facts.closingDate, "2025-01-31");

  // A namespace prefix and an account without an IBAN.
  const std::string prefixed =
      "<?xml version=\"1.0\"?><c:Document xmlns:c=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001."
      "02\"><c:BkToCstmrStmt><c:Stmt><c:Acct><c:Id><c:Othr><c:Id>0012345</c:Id></c:Othr></c:Id>"
      "</c:Acct><c:Ntry><c:Amt Ccy=\"CHF\">1.00</c:Amt><c:CdtDbtInd>DBIT</c:CdtDbtInd>"
      "<c:BookgDt><c:Dt>2025-01-05</c:Dt></c:BookgDt></c:Ntry></c:Stmt></c:BkToCstmrStmt>"
      "</c:Document>";
  const Statement p = read(prefixed);
  // This entry has no status element and is still read as booked. Only a status that says
  // otherwise keeps an entry out.
  ASSERT_EQ(p.rows.size(), 1u) << reasons(p);
  EXPECT_EQ(p.rows[0].amount, "-1.00");
  // With neither AcctSvcrRef nor NtryRef there is no id, and none is made up.
  EXPECT_FALSE(p.rows[0].bankId);
  EXPECT_EQ(p.facts.accountId, "0012345");
  EXPECT_EQ(p.facts.currency, "CHF");  // from the entry, the account names none
}

TEST(CamtReader, SaysWhenTheFileIsCutShort) {
  const std::string whole = document(statementOf(entry("1.00", "CRDT") + entry("22.50", "DBIT")));
  struct Case {
    const char* name;
    std::string file;
    size_t rows;
    bool entryCutShort;
  };
  // Keeps the file up to and including the nth occurrence of the text. Each further search starts
  // one character after the last match, or it would find the same one again.
  const auto cutAfter = [&](std::string_view text, size_t occurrence = 1) {
    size_t at = 0;
    for (size_t i = 0; i < occurrence; ++i) {
      at = whole.find(text, i == 0 ? 0 : at + 1);
    }
    return whole.substr(0, at + text.size());
  };
  // The third closing Amt is the second entry's, because the statement's balance holds the first.
  // That entry then has its whole amount but no mark, so it gives no row. The last case has both
  // rows, yet the document is never closed and the file still counts as cut short.
  const Case cases[] = {
      {"inside the second entry's amount", cutAfter("22."), 1, true},
      {"after the second entry's amount", cutAfter("</Amt>", 3), 1, true},
      {"between the entries", cutAfter("</Ntry>\n"), 1, false},
      {"after the statement", cutAfter("</Stmt>\n"), 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A file that is cut after its statement has begun is no failure of the read: the complete
    // entries come back, with the damage listed among the errors.
    const Statement s = read(c.file);
    EXPECT_EQ(s.rows.size(), c.rows) << reasons(s);
    // A cut inside an entry is listed twice, first for the entry and then for the file. The
    // message about the file comes last in either case.
    ASSERT_EQ(s.errors.size(), c.entryCutShort ? 2u : 1u) << reasons(s);
    if (c.entryCutShort) {
      EXPECT_EQ(s.errors[0].reason, "entry cut short: the file ends inside it");
    }
    EXPECT_TRUE(s.errors.back().reason.starts_with("the file is cut short or broken here ("))
        << reasons(s);
  }
  // The uncut file lists nothing, so the errors above come from the cutting alone.
  EXPECT_TRUE(read(whole).errors.empty());
}

TEST(CamtReader, ReadsTheFirstAccountsStatementsAndReportsOthers) {
  // The first and third statements share the default IBAN, and their rows are joined in file
  // order. The second gives no rows and one error, so its 2.00 never mixes with the first
  // account's entries.
  const Statement s = read(document(statementOf(entry("1.00", "CRDT")) +
                                    statementOf(entry("2.00", "CRDT"), "CH9300762011623852957") +
                                    statementOf(entry("3.00", "CRDT"))));
  ASSERT_EQ(s.rows.size(), 2u) << reasons(s);
  EXPECT_EQ(s.rows[1].amount, "3.00");
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_EQ(s.errors[0].reason, "statement of another account (CH9300762011623852957) not read");
}

TEST(CamtReader, FailsForADocumentWithoutAStatement) {
  const auto empty = statements::readCamt053(document(""));
  // Here the read itself fails instead of listing errors, since without a statement there is no
  // account to give rows for.
  ASSERT_FALSE(empty.ok());
  EXPECT_EQ(empty.error().text(), "the CAMT.053 file holds no statement");
  // The text ends inside a tag, before any statement begins, so there is nothing to keep, unlike
  // in the files cut short above.
  const auto broken = statements::readCamt053("<?xml version=\"1.0\"?>\n<Document><BkToCstm");
  ASSERT_FALSE(broken.ok());
  EXPECT_TRUE(broken.error().isPublic());
  // Only the beginning is compared, which leaves the parser's own detail after the colon free.
  EXPECT_TRUE(broken.error().text().starts_with("the CAMT.053 file is not readable XML: "))
      << broken.error().text();
}

}  // namespace
}  // namespace fernbook
