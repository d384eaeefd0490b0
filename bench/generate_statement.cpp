// Writes the import benchmarks' bank statement, as the CSV export or in one of the banks' own
// formats:
//   generate_statement --out FILE [--rows N] [--seed N] [--format csv|ofx|ofx-xml|camt053]
#include <cstdio>
#include <cstring>
#include <string>

#include "statement_formats.h"
#include "statement_generator.h"

int main(int argc, char** argv) {
  fernbook::bench::StatementShape shape;
  std::string out;
  std::string format = "csv";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--out") == 0) {
      out = argv[i + 1];
    } else if (std::strcmp(argv[i], "--rows") == 0) {
      shape.rows = std::stoll(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--seed") == 0) {
      shape.seed = std::stoull(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--format") == 0) {
      format = argv[i + 1];
    } else {
      out.clear();
      break;
    }
  }
  using fernbook::bench::StatementFormat;
  const auto write = [&]() -> fernbook::Result<fernbook::bench::GeneratedStatement> {
    if (format == "ofx") {
      return fernbook::bench::writeStatementAs(out, shape, StatementFormat::kOfxSgml);
    }
    if (format == "ofx-xml") {
      return fernbook::bench::writeStatementAs(out, shape, StatementFormat::kOfxXml);
    }
    if (format == "camt053") {
      return fernbook::bench::writeStatementAs(out, shape, StatementFormat::kCamt053);
    }
    return fernbook::bench::writeStatement(out, shape);
  };
  const bool knownFormat =
      format == "csv" || format == "ofx" || format == "ofx-xml" || format == "camt053";
  if (out.empty() || !knownFormat) {
    std::fprintf(stderr,
                 "usage: generate_statement --out FILE [--rows N] [--seed N] "
                 "[--format csv|ofx|ofx-xml|camt053]\n");
    return 2;
  }
  const auto written = write();
  if (!written) {
    std::fprintf(stderr, "generate_statement: %s\n", written.error().text().c_str());
    return 1;
  }
  std::printf("%lld rows (%lld repeating the row before) in %s\n",
              static_cast<long long>(written->rows), static_cast<long long>(written->repeatedRows),
              out.c_str());
  return 0;
}
