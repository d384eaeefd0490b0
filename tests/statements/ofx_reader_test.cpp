// The OFX reader on small files built around a few entries: the mapping of an entry's names,
// both syntaxes, the declared character sets, entries that cannot be read, files cut short,
// several statements in one file, and files without a statement.
#include "statements/ofx_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "csvimport/decode.h"

namespace fernbook {
namespace {

using statements::Statement;

// Builds small OFX files as text and checks what readOfx makes of them. The helpers nest: entry
// wraps fields, bankResponse wraps entries, and sgmlFile puts the header and outer elements around
// the responses. asXml then rewrites a finished SGML text, so that one case can run in both
// syntaxes. read hands the text to the reader and returns the Statement whose rows, facts and
// errors the tests compare. One test expects a line number that follows from the helpers' layout,
// so adding a line to them can shift it.
std::string sgmlHeader(std::string_view encoding = "USASCII", std::string_view charset = "1252") {
  return "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:" +
         std::string(encoding) + "\r\nCHARSET:" + std::string(charset) +
         "\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n";
}

// One bank statement's response aggregate around the entries.
std::string bankResponse(std::string_view entries, std::string_view account = "1234",
                         std::string_view dates = "<DTSTART>20250101\n<DTEND>20250131\n",
                         std::string_view balance = "<BALAMT>100.00\n<DTASOF>20250131\n") {
  // The dates, entries and balance go in as they are, so each must end its own last line; the
  // account gets its line end here.
  return "<STMTTRNRS>\n<TRNUID>1\n<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n<STMTRS>\n"
         "<CURDEF>USD\n<BANKACCTFROM>\n<BANKID>111000025\n<ACCTID>" +
         std::string(account) + "\n<ACCTTYPE>CHECKING\n</BANKACCTFROM>\n<BANKTRANLIST>\n" +
         std::string(dates) + std::string(entries) + "</BANKTRANLIST>\n<LEDGERBAL>\n" +
         std::string(balance) + "</LEDGERBAL>\n</STMTRS>\n</STMTTRNRS>\n";
}

// The default header is a temporary seen through a string_view. It lives until the calling
// expression ends, and the body copies it before that.
std::string sgmlFile(std::string_view responses, std::string_view header = sgmlHeader()) {
  return std::string(header) + "<OFX>\n<BANKMSGSRSV1>\n" + std::string(responses) +
         "</BANKMSGSRSV1>\n</OFX>\n";
}

// An entry of the SGML syntax from its fields, each "NAME>value" or an aggregate's lines.
std::string entry(std::string_view fields) {
  // The type is DEBIT whatever the amount, so tests with a positive amount use it too.
  return "<STMTTRN>\n<TRNTYPE>DEBIT\n" + std::string(fields) + "</STMTTRN>\n";
}

// The SGML text as XML: every value element closed at its line's end.
std::string asXml(std::string_view sgml) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\"?>\n";
  // Drops the SGML header, which has no place in XML. The text must contain <OFX>: without it,
  // find gives npos and the prefix removed would be longer than the text.
  sgml.remove_prefix(sgml.find("<OFX>"));
  while (!sgml.empty()) {
    // A text cut in the middle of a line has no final newline; taking the size in place of npos
    // still yields that last piece, and the second min below keeps the step from passing the end.
    const size_t end = std::min(sgml.find('\n'), sgml.size());
    std::string_view line = sgml.substr(0, end);
    sgml.remove_prefix(std::min(end + 1, sgml.size()));
    const size_t close = line.find('>');
    out += line;
    // Text after the '>' marks a value element: "<NAME>GROCER" gains "</NAME>", while "<STMTTRN>"
    // stays open as an aggregate. It therefore needs one element per line, and an empty value such
    // as "<MEMO>" would be left open. Only the first '>' is looked at, so a line that already
    // closes its element would be closed twice.
    if (close != std::string_view::npos && close + 1 < line.size() && !line.starts_with("</")) {
      out += "</" + std::string(line.substr(1, close - 1)) + ">";
    }
    out += '\n';
  }
  return out;
}

Statement read(const std::string& file) {
  auto statement = statements::readOfx(file);
  // A fatal assertion needs a void function, so a failure is recorded here and an empty Statement
  // returned; the caller's own size checks then stop its test.
  EXPECT_TRUE(statement.ok()) << statement.error().text() << "\n" << file;
  return statement.ok() ? std::move(*statement) : Statement{};
}

// The text without its U+FFFD replacement characters.
std::string withoutReplacements(std::string text) {
  // U+FFFD takes three bytes in UTF-8, hence the length erased. Each pass removes one, so the
  // search from the start comes to an end.
  for (size_t at = text.find("\uFFFD"); at != std::string::npos; at = text.find("\uFFFD")) {
    text.erase(at, 3);
  }
  return text;
}

std::string reasons(const Statement& s) {
  std::string out;
  for (const auto& e : s.errors) {
    out += std::to_string(e.line) + ": " + e.reason + "\n";
  }
  return out;
}

TEST(OfxReader, NamesGiveThePartyTheDescriptionAndTheNoteInBothSyntaxes) {
  struct Case {
    const char* fields;
    std::optional<std::string> party;
    std::string description;
    std::optional<std::string> note;
  };
  // Without a memo the description repeats the party, but a memo alone does not become the party.
  // When NAME is present, a differing name from PAYEE or EXTDNAME goes to the note; without NAME,
  // the payee's name is the party and there is no note.
  const Case cases[] = {
      {"<NAME>GROCER\n<MEMO>CARD 1\n", "GROCER", "CARD 1", std::nullopt},
      {"<NAME>GROCER\n", "GROCER", "GROCER", std::nullopt},
      {"<PAYEE>\n<NAME>POWER CO\n<ADDR1>BOX 1\n</PAYEE>\n<MEMO>BILL\n", "POWER CO", "BILL",
       std::nullopt},
      {"<PAYEE>\n<NAME>POWER CO\n</PAYEE>\n", "POWER CO", "POWER CO", std::nullopt},
      // Both a name and a payee: the name is the party, the payee's name is kept.
      {"<NAME>PWR CO\n<PAYEE>\n<NAME>POWER CO\n</PAYEE>\n<MEMO>BILL\n", "PWR CO", "BILL",
       "POWER CO"},
      {"<NAME>INTEREST\n<EXTDNAME>Interest paid in January\n<MEMO>INT\n", "INTEREST", "INT",
       "Interest paid in January"},
      {"<NAME>SAME\n<MEMO>SAME\n", "SAME", "SAME", std::nullopt},
      {"<MEMO>ONLY A MEMO\n", std::nullopt, "ONLY A MEMO", std::nullopt},
      {"", std::nullopt, "", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::string sgml = sgmlFile(bankResponse(
        entry("<DTPOSTED>20250103\n<TRNAMT>-1.00\n<FITID>F1\n" + std::string(c.fields))));
    // The same entry in both syntaxes must give the same row, so each expectation is written once.
    for (const std::string& file : {sgml, asXml(sgml)}) {
      SCOPED_TRACE(file);
      const Statement s = read(file);
      // Must be fatal, because the lines below index the first row.
      ASSERT_EQ(s.rows.size(), 1u) << reasons(s);
      EXPECT_EQ(s.rows[0].party, c.party);
      EXPECT_EQ(s.rows[0].description, c.description);
      EXPECT_EQ(s.rows[0].note, c.note);
      EXPECT_EQ(s.rows[0].bankId, "F1");
    }
  }
}

TEST(OfxReader, ReadsTheSgmlSyntaxAsBanksWriteIt) {
  // Each entry has its own date, amount, id and name, so a field that slips into a neighbouring
  // entry shows up in the comparison.
  const std::string file = sgmlFile(bankResponse(
      // Everything on one line, value elements closed or not.
      "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250103<TRNAMT>-1.00</TRNAMT><FITID>A<NAME>ONE"
      "</NAME></STMTTRN>\n"
      // An empty value element before others: they stay the entry's.
      "<STMTTRN>\n<TRNTYPE>DEBIT\n<MEMO>\n<CHECKNUM>\n<DTPOSTED>20250104\n<TRNAMT>-2.00\n"
      "<FITID>B\n<NAME>TWO\n</STMTTRN>\n"
      // Lower-case tags, a comment, character references.
      "<stmttrn>\n<trntype>DEBIT\n<!-- kept by the bank -->\n<dtposted>20250105\n"
      "<trnamt>-3.00\n<fitid>C\n<name>Caf&#233; &#xE9;t&eacute;&nbsp;&amp; co\n</stmttrn>\n"
      // An aggregate this reader does not know, holding names of its own.
      "<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>20250106\n<TRNAMT>-4.00\n<FITID>D\n"
      "<XX.EXTRA>\n<NAME>NOT THE PARTY\n<MEMO>NOT THE MEMO\n</XX.EXTRA>\n<NAME>FOUR\n"
      "</STMTTRN>\n"));
  const Statement s = read(file);
  ASSERT_EQ(s.rows.size(), 4u) << reasons(s);
  EXPECT_TRUE(s.errors.empty()) << reasons(s);
  // In the third name the decimal 233 and the hexadecimal E9 both give é, &nbsp; gives U+00A0,
  // which is the bytes C2 A0, and &amp; gives an ampersand. &eacute; is expected to stay as
  // written.
  const std::vector<std::tuple<std::string, std::string, std::string, std::string>> want = {
      {"2025-01-03", "-1.00", "A", "ONE"},
      {"2025-01-04", "-2.00", "B", "TWO"},
      {"2025-01-05", "-3.00", "C", "Café ét&eacute;\xC2\xA0& co"},
      {"2025-01-06", "-4.00", "D", "FOUR"},
  };
  for (size_t i = 0; i < want.size(); ++i) {
    const auto& [date, amount, id, name] = want[i];
    EXPECT_EQ(s.rows[i].date, date);
    EXPECT_EQ(s.rows[i].amount, amount);
    EXPECT_EQ(s.rows[i].bankId, id);
    EXPECT_EQ(s.rows[i].party, name);
    // No entry has a memo to use: the second one's is empty and the fourth one's sits inside the
    // unknown aggregate. The name must therefore serve as the description as well.
    EXPECT_EQ(s.rows[i].description, name);
  }
  EXPECT_EQ(s.facts.accountId, "1234");
  EXPECT_EQ(s.facts.currency, "USD");
  EXPECT_EQ(s.facts.periodStart, "2025-01-01");
  EXPECT_EQ(s.facts.periodEnd, "2025-01-31");
  EXPECT_EQ(s.facts.closingBalance, "100.00");
  EXPECT_EQ(s.facts.closingDate, "2025-01-31");
}

TEST(OfxReader, DecodesTheDeclaredCharacterSet) {
  struct Case {
    const char* encoding;
    const char* charset;
    std::string written;
    std::string read;
  };
  // Byte E8 tells 1250 from the others: č there, è in 1252 and ISO-8859-1. Byte 80 tells those two
  // apart: € in 1252, but the control character U+0080, bytes C2 80, in ISO-8859-1.
  const Case cases[] = {
      {"USASCII", "1252", "Cr\xE8me \x80", "Crème €"},
      {"USASCII", "1250", "Cr\xE8me", "Crčme"},
      {"USASCII", "ISO-8859-1", "Cr\xE8me \x80", "Crème \xC2\x80"},
      {"USASCII", "NONE", "Cr\xE8me", "Crème"},
      {"UTF-8", "NONE", "Crème", "Crème"},
      // Valid UTF-8 is UTF-8 whatever the header claims; a claimed UTF-8 that is not is 1252.
      {"USASCII", "1252", "Crème", "Crème"},
      {"UTF-8", "NONE", "Cr\xE8me", "Crème"},
  };
  // A header whose lines end with a lone carriage return still names its character set.
  std::string header = sgmlHeader("USASCII", "1250");
  // Each "\r\n" turns into "\r\r", leaving no newline in the header, while the body keeps its own.
  // The set is 1250 because E8 reads as č only there, so the result shows that the CHARSET line
  // was found.
  std::replace(header.begin(), header.end(), '\n', '\r');
  const Statement lone = read(
      sgmlFile(bankResponse(entry("<DTPOSTED>20250103\n<TRNAMT>-1.00\n<NAME>Cr\xE8me\n")), header));
  ASSERT_EQ(lone.rows.size(), 1u) << reasons(lone);
  EXPECT_EQ(lone.rows[0].party, "Crčme");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.encoding) + " " + c.charset);
    const Statement s = read(sgmlFile(
        bankResponse(entry("<DTPOSTED>20250103\n<TRNAMT>-1.00\n<NAME>" + c.written + "\n")),
        sgmlHeader(c.encoding, c.charset)));
    ASSERT_EQ(s.rows.size(), 1u) << reasons(s);
    EXPECT_EQ(s.rows[0].party, c.read);
  }
}

TEST(OfxReader, AnXmlReferenceToNoCharacterReadsAsTheReplacementCharacter) {
  // A surrogate, a code point past U+10FFFF and one far past it, as a broken export writes them.
  const Statement s = read(asXml(sgmlFile(bankResponse(
      entry("<DTPOSTED>20250103\n<TRNAMT>-1.00\n<NAME>A&#xD800;B&#x110000;C&#00000686070000;\n"
            "<MEMO>&#xDFFF;\n")))));
  ASSERT_EQ(s.rows.size(), 1u) << reasons(s);
  for (const std::string& text : {*s.rows[0].party, s.rows[0].description}) {
    EXPECT_TRUE(csvimport::isValidUtf8(text)) << text;
  }
  EXPECT_EQ(withoutReplacements(*s.rows[0].party), "ABC");
  // The memo is a single bad reference. Being non-empty here and empty once the replacements are
  // removed means that nothing but U+FFFD came out, without fixing how many.
  EXPECT_NE(s.rows[0].description, "");
  EXPECT_EQ(withoutReplacements(s.rows[0].description), "");
}

TEST(OfxReader, ListsEachEntryItCannotReadAndReadsTheOthers) {
  struct Case {
    const char* fields;
    const char* reason;
  };
  // 20250231 has the right shape but names no real day. A missing date gives the same reason with
  // nothing after the colon, whereas a missing amount has a reason of its own. The last two
  // entries have a readable date and amount and are refused for what else they carry.
  const Case cases[] = {
      {"<DTPOSTED>20250231\n<TRNAMT>-1.00\n", "bad date: 20250231"},
      {"<TRNAMT>-1.00\n", "bad date: "},
      {"<DTPOSTED>20250103\n<TRNAMT>-1.234,00\n", "bad amount: -1.234,00"},
      {"<DTPOSTED>20250103\n", "row has no amount"},
      {"<DTPOSTED>20250103\n<TRNAMT>-1.00\n<CORRECTFITID>F0\n<CORRECTACTION>DELETE\n",
       "bank correction (DELETE) of entry F0: not imported"},
      {"<DTPOSTED>20250103\n<TRNAMT>-1.00\n<CURRENCY>\n<CURRATE>0.9\n<CURSYM>EUR\n</CURRENCY>\n",
       "amount in EUR while the statement is in USD"},
  };
  for (const auto& c : cases) {
    // The same entry stands before and after the bad one, so two rows show that reading resumes
    // after an error. Both carry the id OK, so this also expects a repeated id to be kept.
    const std::string good = entry("<DTPOSTED>20250110\n<TRNAMT>5.00\n<FITID>OK\n<NAME>FINE\n");
    const Statement s =
        read(sgmlFile(bankResponse(good + entry(std::string(c.fields) + "<NAME>SHOP\n") + good)));
    ASSERT_EQ(s.rows.size(), 2u) << c.reason << "\n" << reasons(s);
    ASSERT_EQ(s.errors.size(), 1u) << reasons(s);
    EXPECT_EQ(s.errors[0].reason, c.reason);
    EXPECT_EQ(s.errors[0].line, 36);  // the bad entry's first line
  }
  // The dashes make the date unreadable, which puts the entry among the errors. Its summary then
  // shows the texts as the file has them, in the order date, amount, name, memo, id.
  const Statement s = read(sgmlFile(bankResponse(
      entry("<DTPOSTED>2025-01-03\n<TRNAMT>-12.50\n<FITID>X9\n<NAME>SHOP\n<MEMO>CARD\n"))));
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_EQ(s.errors[0].summary, "2025-01-03 | -12.50 | SHOP | CARD | X9");
}

TEST(OfxReader, SaysWhenTheFileIsCutShort) {
  const std::string first = entry("<DTPOSTED>20250103\n<TRNAMT>-1.00\n<FITID>A\n<NAME>ONE\n");
  const std::string second = entry("<DTPOSTED>20250104\n<TRNAMT>-22.50\n<FITID>B\n<NAME>TWO\n");
  const std::string whole = sgmlFile(bankResponse(first + second));
  // Cuts right after the first place the text occurs, so the text must be in the file and its
  // first occurrence must be the one meant; "ONE" before the end tag picks out the first entry.
  const auto cutAfter = [&](std::string_view text) {
    return whole.substr(0, whole.find(text) + text.size());
  };
  struct Case {
    const char* name;
    std::string sgml;
    size_t rows;
    bool entryCutShort;  // the second entry is listed as cut short
    bool fileCutShort;   // the file is said to be cut short
    bool closingBalance;
  };
  // The first cut turns -22.50 into -22, which still looks like an amount, so the entry must be
  // refused for being unfinished and not for its number. The cut inside the balance keeps the
  // whole BALAMT line, yet no closing balance is expected because its aggregate never ends. A cut
  // after the last response loses no entry or balance but is still reported.
  const Case cases[] = {
      {"inside the second entry's amount", cutAfter("<TRNAMT>-22"), 1, true, true, false},
      {"between the entries", cutAfter("ONE\n</STMTTRN>\n"), 1, false, true, false},
      {"inside the balance", cutAfter("<BALAMT>100.00\n"), 2, false, true, false},
      {"before the file's end tag", cutAfter("</BANKMSGSRSV1>\n"), 2, false, true, true},
      {"whole", whole, 2, false, false, true},
  };
  for (const auto& c : cases) {
    for (const bool xml : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (xml ? " (XML)" : " (SGML)"));
      // asXml closes the values but not the open aggregates, so a cut text is malformed XML; the
      // rows read before the cut are still expected, as in SGML.
      const Statement s = read(xml ? asXml(c.sgml) : c.sgml);
      EXPECT_EQ(s.rows.size(), c.rows);
      // Fatal, since front and back need at least one error. Where both errors are expected, the
      // entry's comes first and the file's last.
      ASSERT_EQ(s.errors.size(), (c.entryCutShort ? 1u : 0u) + (c.fileCutShort ? 1u : 0u))
          << reasons(s);
      if (c.entryCutShort) {
        EXPECT_EQ(s.errors.front().reason, "entry cut short: the file ends inside it");
      }
      if (c.fileCutShort) {
        EXPECT_TRUE(s.errors.back().reason.ends_with(
            ": it is cut short, and entries after the cut are missing"))
            << reasons(s);
      }
      EXPECT_EQ(s.facts.closingBalance.has_value(), c.closingBalance);
    }
  }
}

TEST(OfxReader, ReadsTheFirstAccountsStatementsAndReportsOthers) {
  const std::string january =
      bankResponse(entry("<DTPOSTED>20250110\n<TRNAMT>-1.00\n<FITID>A\n"), "1234",
                   "<DTSTART>20250101\n<DTEND>20250131\n", "<BALAMT>80.00\n<DTASOF>20250131\n");
  // This account has no period, and its balance is dated after both of the others. If it were
  // mixed in, the closing figures would come out as 5.00 on 2025-03-01.
  const std::string other = bankResponse(entry("<DTPOSTED>20250115\n<TRNAMT>-9.00\n<FITID>Z\n"),
                                         "9999", "", "<BALAMT>5.00\n<DTASOF>20250301\n");
  const std::string february =
      bankResponse(entry("<DTPOSTED>20250210\n<TRNAMT>-2.00\n<FITID>B\n"), "1234",
                   "<DTSTART>20250201\n<DTEND>20250228\n", "<BALAMT>78.00\n<DTASOF>20250228\n");
  // February written before January: the period and balance still come out right.
  const Statement s = read(sgmlFile(february + other + january));
  ASSERT_EQ(s.rows.size(), 2u) << reasons(s);
  // Rows keep the order of the file, February before January, and are not sorted by date.
  EXPECT_EQ(s.rows[0].bankId, "B");
  EXPECT_EQ(s.rows[1].bankId, "A");
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_EQ(s.errors[0].reason, "statement of another account (9999) not read");
  EXPECT_EQ(s.facts.accountId, "1234");
  // The period runs from the earliest start to the latest end of the account's two statements. The
  // closing balance goes by its date, not its place in the file: 78.00 of 28 February wins over
  // 80.00 of 31 January, though January is written last.
  EXPECT_EQ(s.facts.periodStart, "2025-01-01");
  EXPECT_EQ(s.facts.periodEnd, "2025-02-28");
  EXPECT_EQ(s.facts.closingBalance, "78.00");
  EXPECT_EQ(s.facts.closingDate, "2025-02-28");
}

TEST(OfxReader, FailsForAFileWithoutAStatement) {
  struct Case {
    const char* name;
    std::string file;
    // Empty where only the beginning of the message is checked, as for XML that cannot be parsed.
    const char* message;
  };
  // The response holds a status but no statement inside it, so the expected message passes on the
  // bank's own text.
  const std::string failed =
      "<OFX>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n<TRNUID>1\n<STATUS>\n<CODE>2000\n<SEVERITY>ERROR\n"
      "<MESSAGE>Account not available\n</STATUS>\n</STMTTRNRS>\n</BANKMSGSRSV1>\n</OFX>\n";
  const Case cases[] = {
      {"no OFX element", sgmlHeader() + "<HTML><BODY>no</BODY></HTML>",
       "the file has no OFX element: not an OFX statement"},
      {"only a sign-on", sgmlHeader() + "<OFX>\n<SIGNONMSGSRSV1>\n</SIGNONMSGSRSV1>\n</OFX>\n",
       "the OFX file holds no bank or credit-card statement"},
      {"the bank's error", sgmlHeader() + failed,
       "the OFX file holds no statement; the bank says: Account not available"},
      {"XML that breaks before its root", "<?xml version=\"1.0\"?>\n<!-- ", ""},
      {"nested past reason",
       sgmlHeader() +
           [] {
             std::string deep;
             // 300 levels go past the limit of 256 named in the message. The text has no OFX
             // element either, so the depth must be reported ahead of that.
             for (int i = 0; i < 300; ++i) {
               deep += "<A>\n";
             }
             return deep;
           }(),
       "the OFX file nests its elements more than 256 deep"},
  };
  for (const auto& c : cases) {
    const auto s = statements::readOfx(c.file);
    // Fatal, because the error may be read only when there is no statement.
    ASSERT_FALSE(s.ok()) << c.name;
    EXPECT_TRUE(s.error().isPublic()) << c.name;
    if (*c.message != '\0') {
      EXPECT_EQ(s.error().text(), c.message) << c.name;
    } else {
      EXPECT_TRUE(s.error().text().starts_with("the OFX file is not readable XML: "))
          << s.error().text();
    }
  }
}

TEST(OfxReader, ReadsCreditCardStatements) {
  // Written out by hand because bankResponse produces the bank elements only. There is no bank id,
  // status or period here, and the row and facts are still expected.
  const std::string file =
      sgmlHeader() +
      "<OFX>\n<CREDITCARDMSGSRSV1>\n<CCSTMTTRNRS>\n<TRNUID>1\n<CCSTMTRS>\n<CURDEF>CAD\n"
      "<CCACCTFROM>\n<ACCTID>5500XXXX0004\n</CCACCTFROM>\n<BANKTRANLIST>\n" +
      entry("<DTPOSTED>20250103\n<TRNAMT>-30.00\n<FITID>C1\n<NAME>DINER\n") +
      "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>-30.00\n<DTASOF>20250131\n</LEDGERBAL>\n"
      "</CCSTMTRS>\n</CCSTMTTRNRS>\n</CREDITCARDMSGSRSV1>\n</OFX>\n";
  const Statement s = read(file);
  ASSERT_EQ(s.rows.size(), 1u) << reasons(s);
  // The charge and the balance owed both keep the minus sign the file gives them.
  EXPECT_EQ(s.rows[0].amount, "-30.00");
  EXPECT_EQ(s.facts.accountId, "5500XXXX0004");
  EXPECT_EQ(s.facts.currency, "CAD");
  EXPECT_EQ(s.facts.closingBalance, "-30.00");
}

}  // namespace
}  // namespace fernbook
