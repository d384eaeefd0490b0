// CsvImport.PickFile through the bridge, answered by the page-drawn dialog of browser mode.
#include <gtest/gtest.h>

#include <future>

#include "support/bridge_fixture.h"

namespace fernbook {
namespace {

using namespace std::chrono_literals;
using testing::Bridge;
using testing::Json;

// Plays both sides of a file dialog. PickFile runs on a second thread and waits, while the test
// thread takes the dialog event from the hub, checks what it offers, and posts a path back under
// the event's id. That post is what lets the call return.
TEST(CsvImportPickFile, AsksForAStatementFileAndReturnsTheAnswer) {
  Bridge bridge;
  auto events = bridge.host().hub().subscribe();
  const auto auth = httplib::Headers{{"Authorization", std::string("Bearer ") + Bridge::kToken}};

  struct Case {
    std::string answer;
  };
  for (const Case& c : {Case{"/home/me/statements/march.CSV"}, Case{""}}) {
    // PickFile returns only once the dialog is answered, so calling it on this thread would block
    // before the answer could be posted below.
    auto picked =
        std::async(std::launch::async, [&] { return bridge.ok("CsvImport", "PickFile"); });
    bridge::Event event;
    ASSERT_EQ(events->next(5s, event), bridge::EventHub::Subscription::Wait::Event);
    ASSERT_EQ(event.name, "shell:dialog");
    const Json shown = Json::parse(event.data);
    EXPECT_EQ(shown["kind"], "open_file");
    EXPECT_EQ(shown["title"], "Choose a statement file");
    EXPECT_EQ(shown["filters"],
              (Json::array({{{"name", "Statements (*.csv, *.txt, *.ofx, *.qfx, *.qif, *.xml)"},
                             {"pattern", "*.csv;*.txt;*.ofx;*.qfx;*.qif;*.xml"}},
                            {{"name", "CSV / text files"}, {"pattern", "*.csv;*.txt"}},
                            {{"name", "All files"}, {"pattern", "*.*"}}})));
    EXPECT_EQ(shown["default_name"], "");
    const std::string id = shown["id"];
    bridge.request("POST", "/api/shell/dialog/" + id, auth, Json{{"path", c.answer}}.dump());
    // The empty path, like a real one, comes back as an ordinary result and not as an error.
    EXPECT_EQ(picked.get(), c.answer);
  }
}

}  // namespace
}  // namespace fernbook
