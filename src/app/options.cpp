/*
 * Reads the command line in two passes and supplies the usage and version texts. The first pass
 * looks only for help and version, so they win even beside arguments the second pass would refuse.
 * The second pass reads the remaining options strictly and stops at the first error.
 */
#include "app/options.h"

#include <charconv>

#include "text/quote.h"
#include "version/version.h"

namespace fernbook::app {
namespace {

// A decimal port number, 0 to 65535, and nothing else.
bool parsePort(const std::string& text, int& port) {
  int value = -1;
  // from_chars skips no spaces and takes no plus sign. It stops at the first character that is not
  // a digit, so "80a" leaves the end short of the text and is refused, "-1" parses but fails the
  // range check, and a number too large for an int sets the error code.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) {
    return false;
  }
  // Written only on success, so a refused text leaves the caller's port as it was.
  port = value;
  return true;
}

}  // namespace

Result<Options> parseOptions(const std::vector<std::string>& args) {
  Options options;
  for (const auto& arg : args) {
    if (arg == "--help" || arg == "-h") {
      options.command = Options::Command::Help;
      // Help returns at once while version only sets the command and scans on, so "--version
      // --help" shows the help.
      return options;
    }
    if (arg == "--version") {
      options.command = Options::Command::Version;
    }
  }
  if (options.command == Options::Command::Version) {
    return options;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--serve") {
      options.serve = true;
    } else if (arg == "--port") {
      // The bounds test comes first, so a trailing "--port" is refused without reading past the
      // end. When the option is repeated, the last port stays.
      if (i + 1 == args.size() || !parsePort(args[i + 1], options.port)) {
        return Error("--port needs a number from 0 to 65535");
      }
      // Steps over the number just read, which would otherwise be refused as an unknown option.
      // For "--port 8080 --serve", i goes from 0 to 1 here and the loop then moves on to "--serve"
      // at 2.
      ++i;
    } else {
      return Error("unknown option " + text::quote(arg));
    }
  }
  return options;
}

std::string usageText() {
  return R"(usage: fernbook [--serve] [--port N]
       fernbook --help | --version

Keeps your books in one database file and shows them in a window, or in your browser.

Options:
  --serve      serve the interface to your browser on 127.0.0.1 instead of opening a window
               (also the choice when there is no display); prints the address to open
  --port N     the port of browser mode (none or 0: a free one)
  --help, -h   show this text and exit
  --version    show the version and exit

Environment:
  FERNBOOK_PROFILE  a separate installation ([a-z0-9-]+), e.g. demo: its own folder, database
                    and log; the profile demo never fetches exchange rates
  FERNBOOK_DB       use this database file, whatever else is configured
  FERNBOOK_API      replace the vendor service base URL (exchange rates, update check)
  FERNBOOK_TOKEN    use this bridge token instead of a random one (scripts and tests)
)";
}

std::string versionText() {
  // An empty number means that no version could be read from the build's text.
  const std::string number = version::versionFrom(version::versionText());
  return number.empty() ? "fernbook (development build)" : "fernbook " + number;
}

}  // namespace fernbook::app
