// Reading a statement file of any of the formats: what is common to them all.
#include "statements/read_statement.h"

#include <gtest/gtest.h>

#include "csvimport/reader.h"
#include "support/temp_dir.h"

namespace fernbook {
namespace {

constexpr csvimport::TwoDigitYears k2025(2025);

// Three transactions posted on the 9th, 2nd and 5th, with no period stated; only the first carries
// a name, so a test of the name looks at rows[0].
std::string xmlOfx(std::string_view declaration, std::string_view name) {
  return std::string(declaration) +
         "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>EUR</CURDEF><BANKACCTFROM><ACCTID>1"
         "</ACCTID></BANKACCTFROM><BANKTRANLIST>"
         "<STMTTRN><DTPOSTED>20250109</DTPOSTED><TRNAMT>-1</TRNAMT><NAME>" +
         std::string(name) +
         "</NAME></STMTTRN><STMTTRN><DTPOSTED>20250102</DTPOSTED><TRNAMT>-2</TRNAMT></STMTTRN>"
         "<STMTTRN><DTPOSTED>20250105</DTPOSTED><TRNAMT>-3</TRNAMT></STMTTRN>"
         "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>";
}

// Puts the byte order mark FF FE first, then each character's low byte and a zero high byte, so C
// becomes 43 00. This holds for ASCII input only.
std::string utf16le(std::string_view utf8Ascii) {
  std::string out = "\xFF\xFE";
  for (char c : utf8Ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

TEST(ReadStatement, APeriodTheFileDoesNotStateIsItsRowsFirstAndLastDates) {
  const auto s = statements::readStatement(xmlOfx("<?xml version=\"1.0\"?>", "SHOP"), k2025);
  ASSERT_TRUE(s.ok()) << s.error().text();
  // The earliest and latest dates, not those of the first and last rows, which are the 9th and the
  // 5th.
  EXPECT_EQ(s->facts.periodStart, "2025-01-02");
  EXPECT_EQ(s->facts.periodEnd, "2025-01-09");
}

TEST(ReadStatement, XmlIsDecodedByItsDeclaration) {
  struct Case {
    const char* name;
    // A std::string, as the UTF-16 bytes hold zeros that would end a plain C string.
    std::string bytes;
    std::string party;
  };
  // E9 and 80 do not form valid UTF-8 here, so with no encoding declared or an unknown one the
  // bytes are read as Windows-1252. A declared ISO-8859-1 is taken at its word: 80 becomes U+0080,
  // written C2 80 in UTF-8.
  const Case cases[] = {
      {"UTF-8", xmlOfx("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Caf\xC3\xA9 \xE2\x82\xAC"),
       "Café €"},
      // 0x80 is the euro sign in Windows-1252 and a control character in Latin-1.
      {"Latin-1", xmlOfx("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "Caf\xE9 \x80"),
       "Café \xC2\x80"},
      {"no declaration, not UTF-8", xmlOfx("<?xml version=\"1.0\"?>", "Caf\xE9 \x80"), "Café €"},
      {"a name this system does not know",
       xmlOfx("<?xml version=\"1.0\" encoding=\"x-unknown\"?>", "Caf\xE9 \x80"), "Café €"},
      {"UTF-16", utf16le(xmlOfx("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", "Cafe")), "Cafe"},
  };
  for (const auto& c : cases) {
    const auto s = statements::readStatement(c.bytes, k2025);
    ASSERT_TRUE(s.ok()) << c.name << ": " << s.error().text();
    ASSERT_EQ(s->rows.size(), 3u) << c.name;
    EXPECT_EQ(s->rows[0].party, c.party) << c.name;
  }
}

TEST(ReadStatement, RefusesOtherFilesAndNamesAFileThatCannotBeRead) {
  const auto csv = statements::readStatement("Date,Amount\n2025-01-03,-5.00\n", k2025);
  ASSERT_FALSE(csv.ok());
  EXPECT_TRUE(csv.error().isPublic());
  EXPECT_EQ(csv.error().text(), "not an OFX, QIF or CAMT.053 statement");

  testing::TempDir dir;
  const auto missing = statements::readStatementFile(dir.file("gone.ofx"), k2025);
  ASSERT_FALSE(missing.ok());
  // Unlike the refusal above, a failed file read is kept as a filesystem error and is not public.
  EXPECT_TRUE(missing.error().holds(apperror::Kind::Filesystem));
  EXPECT_FALSE(missing.error().isPublic());
  // Held to the limits of every statement file: a folder is no file to import.
  const auto folder = statements::readStatementFile(dir.path(), k2025);
  ASSERT_FALSE(folder.ok());
  EXPECT_EQ(folder.error().text(), csvimport::kNotAFileMessage);
}

}  // namespace
}  // namespace fernbook
