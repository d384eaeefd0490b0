// Choosing between the native window and browser mode, and the GTK chooser's patterns.
#include "window/window_mode.h"

#include <gtest/gtest.h>

#include "window/gtk_patterns.h"

namespace fernbook::window {
namespace {

// Either display variable is enough for a window, but serve overrides both: the last case has two
// displays and still expects the browser.
TEST(ShellMode, WindowOnlyWithADisplayAndWithoutServe) {
  struct Case {
    bool serve;
    const char* display;
    const char* wayland;
    ShellMode expected;
  };
  const Case cases[] = {
      {false, ":0", nullptr, ShellMode::Window},
      {false, nullptr, "wayland-0", ShellMode::Window},
      {false, ":1", "wayland-0", ShellMode::Window},
      {false, nullptr, nullptr, ShellMode::Browser},
      {false, "", "", ShellMode::Browser},  // set but empty counts as unset
      {true, ":0", "wayland-0", ShellMode::Browser},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chooseShellMode(c.serve, c.display, c.wayland), c.expected)
        << "serve=" << c.serve << " DISPLAY=" << (c.display ? c.display : "(unset)")
        << " WAYLAND_DISPLAY=" << (c.wayland ? c.wayland : "(unset)");
  }
}

// Patterns are split at semicolons, trimmed, and dropped when empty, so " *.csv ; ;*.tsv;" gives
// two. Letters become two-case sets, as in "*.[cC][sS][vV]", while digits, hyphens and wildcards
// stay as they are. "*.*" turns into "*" because a glob with a dot would miss names such as
// README.
TEST(ChooserPatterns, MatchEitherCaseAndKeepAllFilesWhole) {
  struct Case {
    const char* pattern;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"*.csv;*.txt", {"*.[cC][sS][vV]", "*.[tT][xX][tT]"}},
      {"*.CSV", {"*.[cC][sS][vV]"}},
      {"*.*", {"*"}},
      {"*", {"*"}},
      {" *.csv ; ;*.tsv;", {"*.[cC][sS][vV]", "*.[tT][sS][vV]"}},
      {"report-202?.csv", {"[rR][eE][pP][oO][rR][tT]-202?.[cC][sS][vV]"}},
      {"*.ä1", {"*.ä1"}},  // only ASCII letters are widened
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chooserPatterns(c.pattern), c.expected) << c.pattern;
  }
}

}  // namespace
}  // namespace fernbook::window
