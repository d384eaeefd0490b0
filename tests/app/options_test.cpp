/*
 * Feeds parseOptions a table of argument lists, which leave out the program's own name, and
 * compares either the parsed command, serve flag and port or the exact error text. The rows also
 * fix the precedence: --help and --version win even when an unknown option stands before them. A
 * port is accepted from 0 to 65535 as a whole number with nothing after it, so "80x" is refused
 * and not read as 80.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace fernbook::app {
namespace {

using Command = Options::Command;

TEST(CommandLine, OptionsAndTheirErrors) {
  const struct Case {
    std::vector<std::string> args;
    Command command;
    bool serve;
    int port;
    const char* error;  // null: parses
  } cases[] = {
      {{}, Command::Run, false, 0, nullptr},
      {{"--serve"}, Command::Run, true, 0, nullptr},
      {{"--serve", "--port", "8080"}, Command::Run, true, 8080, nullptr},
      {{"--port", "0"}, Command::Run, false, 0, nullptr},
      {{"--port", "65535", "--serve"}, Command::Run, true, 65535, nullptr},
      {{"--help"}, Command::Help, false, 0, nullptr},
      {{"-h"}, Command::Help, false, 0, nullptr},
      {{"--serve", "--bogus", "--help"}, Command::Help, false, 0, nullptr},
      {{"--version"}, Command::Version, false, 0, nullptr},
      {{"--bogus", "--version"}, Command::Version, false, 0, nullptr},
      {{"--bogus"}, Command::Run, false, 0, "unknown option \"--bogus\""},
      {{"serve"}, Command::Run, false, 0, "unknown option \"serve\""},
      {{"--port"}, Command::Run, false, 0, "--port needs a number from 0 to 65535"},
      {{"--port", "65536"}, Command::Run, false, 0, "--port needs a number from 0 to 65535"},
      {{"--port", "-1"}, Command::Run, false, 0, "--port needs a number from 0 to 65535"},
      {{"--port", "80x"}, Command::Run, false, 0, "--port needs a number from 0 to 65535"},
      {{"--port", ""}, Command::Run, false, 0, "--port needs a number from 0 to 65535"},
  };
  for (const auto& c : cases) {
    // The rows carry no names, so the joined arguments identify the failing one.
    std::string shown;
    for (const auto& a : c.args) {
      shown += a + " ";
    }
    auto parsed = parseOptions(c.args);
    // For a refused row only the error text counts; its command, serve and port columns are
    // fillers.
    if (c.error != nullptr) {
      ASSERT_FALSE(parsed.ok()) << shown;
      EXPECT_EQ(parsed.error().text(), c.error) << shown;
      continue;
    }
    ASSERT_TRUE(parsed.ok()) << shown << parsed.error().text();
    EXPECT_EQ(parsed->command, c.command) << shown;
    EXPECT_EQ(parsed->serve, c.serve) << shown;
    EXPECT_EQ(parsed->port, c.port) << shown;
  }
}

}  // namespace
}  // namespace fernbook::app
