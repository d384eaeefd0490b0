// Writes the import benchmarks' bank statement:
//   generate_statement --out FILE [--rows N] [--seed N]
#include <cstdio>
#include <cstring>
#include <string>

#include "statement_generator.h"

// Reads pairs of flag and value into a statement shape, writes the statement and prints how many
// rows it holds. Flags left out keep the shape's defaults. The exit code is 2 for a bad command
// line, 1 when writing fails and 0 on success.
int main(int argc, char** argv) {
  fernbook::bench::StatementShape shape;
  std::string out;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--out") == 0) {
      out = argv[i + 1];
    } else if (std::strcmp(argv[i], "--rows") == 0) {
      shape.rows = std::stoll(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--seed") == 0) {
      shape.seed = std::stoull(argv[i + 1]);
    } else {
      // An unknown flag drops even a path already given, so the check after the loop prints the
      // usage.
      out.clear();
      break;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: generate_statement --out FILE [--rows N] [--seed N]\n");
    return 2;
  }
  const auto written = fernbook::bench::writeStatement(out, shape);
  if (!written) {
    std::fprintf(stderr, "generate_statement: %s\n", written.error().text().c_str());
    return 1;
  }
  std::printf("%lld rows (%lld repeating the row before) in %s\n",
              static_cast<long long>(written->rows), static_cast<long long>(written->repeatedRows),
              out.c_str());
  return 0;
}
