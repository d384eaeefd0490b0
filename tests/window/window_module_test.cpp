// Finding and loading the window module. Its success is shown by the window test and the
// package test, which start the real program; here, the failures it must report so the program
// can fall back to browser mode.
#include "window/window_module.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace fernbook::window {
namespace {

TEST(WindowModule, LooksBesideTheProgramThenInItsLibraryFolder) {
  EXPECT_EQ(windowModuleCandidates("/opt/fernbook/bin"),
            (std::vector<std::string>{"/opt/fernbook/bin/fernbook-window.so",
                                      "/opt/fernbook/lib/fernbook/fernbook-window.so"}));
}

TEST(WindowModule, ReportsAMissingOrUnloadableModule) {
  testing::TempDir dir;
  const std::string missing = dir.file("missing.so");
  const std::string notALibrary = dir.file("text.so");
  std::ofstream(notALibrary) << "not a library\n";

  auto none = loadWindowModule({missing, dir.file("also-missing.so")});
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().kind(), apperror::Kind::NotFound);
  EXPECT_EQ(none.error().text(), "no " + missing + " or " + dir.file("also-missing.so"));

  // The first file that exists is the one loaded: a broken module is reported, not skipped.
  auto broken = loadWindowModule({missing, notALibrary, FERNBOOK_BINARY});
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error().text().rfind("load " + notALibrary + ": ", 0), 0u)
      << broken.error().text();
}

}  // namespace
}  // namespace fernbook::window
