// Recognising a statement's format by how the file begins: every golden statement as its own
// format, every CSV export as none, and the edges of each format's opening.
#include "statements/format.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "csvimport/reader.h"

namespace fernbook {
namespace {

namespace fs = std::filesystem;
using statements::Format;

// Tests recognizeFormat in two ways. One test walks the whole statements folder and derives the
// format it expects from each file's extension; the other runs a table of short openings, each
// with its expected format beside it. Whole byte strings go in undecoded in the table, so
// byte-order marks and UTF-16 are left to the function itself. The two tests share no state.
const fs::path kStatements = fs::path(FERNBOOK_TEST_DATA) / "statements";

// ASCII text as UTF-16 with its little-endian byte-order mark.
std::string utf16le(std::string_view ascii) {
  // Neither byte of the mark is zero, so building the string from a C literal keeps both.
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    // The low byte goes first: '<' becomes 3C 00. This holds for ASCII only, since each byte of a
    // longer UTF-8 sequence would turn into a character of its own.
    out += c;
    out += '\0';
  }
  return out;
}

TEST(StatementFormat, EveryGoldenFileIsItsFormatAndEveryCsvExportIsNone) {
  int csv = 0;
  int statements = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kStatements)) {
    const std::string name = entry.path().filename().string();
    // The recursive iterator also yields the directories, and the expected files are results
    // rather than statements; neither may reach the counts.
    if (!entry.is_regular_file() || name.ends_with(".expected.json")) {
      continue;
    }
    auto bytes = csvimport::readFileBytes(entry.path().string());
    ASSERT_TRUE(bytes.ok());
    const Format format = statements::recognizeFormat(*bytes);
    const std::string ext = entry.path().extension().string();
    if (ext == ".csv" || ext == ".txt") {
      ++csv;
      EXPECT_EQ(format, Format::kNone) << name;
    } else {
      ++statements;
      // An extension other than .qif and .xml falls through to OFX, so a stray file of another
      // kind in the folder is expected to be OFX and is counted too.
      const Format expected = ext == ".qif"   ? Format::kQif
                              : ext == ".xml" ? Format::kCamt053
                                              : Format::kOfx;
      EXPECT_EQ(format, expected) << name;
    }
  }
  // The fixed counts catch a folder that is found only in part, where the loop alone would pass
  // with little checked. Adding or removing a data file means changing them.
  EXPECT_EQ(csv, 6);
  EXPECT_EQ(statements, 8);
}

TEST(StatementFormat, LooksOnlyAtTheFilesOpening) {
  struct Case {
    const char* name;
    // A std::string because the UTF-16 case holds zero bytes; a C string would end at the first
    // one.
    std::string bytes;
    Format format;
  };
  const Case cases[] = {
      {"OFX 1 header", "OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n<OFX>", Format::kOfx},
      {"OFX 1 header after a mark and blank lines", "\xEF\xBB\xBF\r\n\r\nOFXHEADER:100\n",
       Format::kOfx},
      {"OFX 1 without its header", "<OFX>\n<SIGNONMSGSRSV1>", Format::kOfx},
      {"OFX 1 in lower case", "<ofx><signonmsgsrsv1>", Format::kOfx},
      {"OFX 2 header", "<?xml version=\"1.0\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n<OFX>",
       Format::kOfx},
      {"OFX 2 without its header", "<?xml version=\"1.0\"?><!-- bank --><OFX></OFX>", Format::kOfx},
      {"OFX 2 in UTF-16", utf16le("<?xml version=\"1.0\"?><OFX>"), Format::kOfx},
      {"CAMT.053.001.02",
       "<?xml version=\"1.0\"?>\n<Document "
       "xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt>",
       Format::kCamt053},
      {"CAMT.053 with a prefix and a document type",
       "<?xml version='1.0'?><!DOCTYPE x [<!ENTITY a 'b'>]><ns2:Document "
       "xmlns:ns2='urn:iso:std:iso:20022:tech:xsd:camt.053.001.08'>",
       Format::kCamt053},
      {"an account report (CAMT.052)",
       "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.052.001.02\">", Format::kNone},
      {"a notification (CAMT.054)",
       "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.054.001.08\">", Format::kNone},
      {"a payment order (pain.001)",
       "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.001.001.03\">", Format::kNone},
      {"another XML document", "<?xml version=\"1.0\"?><html><body>OFX</body></html>",
       Format::kNone},
      {"QIF list", "!Type:Bank\r\nD1/ 5'25\r\n", Format::kQif},
      {"QIF list in lower case", "!type:ccard\n", Format::kQif},
      {"QIF account list", "!Account\nNChecking\n^\n", Format::kQif},
      {"QIF switch", "!Option:AutoSwitch\n!Account\n", Format::kQif},
      {"a CSV export naming the formats in its cells",
       "Date,Description,Amount\n2025-01-03,<OFX> !Type:Bank,-5.00\n", Format::kNone},
      {"a CSV export with a tag in its first cell later on",
       "Date;Text\n2025-01-03;<Document "
       "xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">\n",
       Format::kNone},
      {"a CSV export starting with an exclamation mark", "!Important,Amount\n", Format::kNone},
      {"an unfinished declaration", "<?xml version=\"1.0\"", Format::kNone},
      {"an unfinished comment", "<!-- <OFX>", Format::kNone},
      {"empty", "", Format::kNone},
  };
  // A mismatch does not stop the loop, so one run shows each failing case by its name.
  for (const auto& c : cases) {
    EXPECT_EQ(statements::recognizeFormat(c.bytes), c.format) << c.name;
  }
}

}  // namespace
}  // namespace fernbook
