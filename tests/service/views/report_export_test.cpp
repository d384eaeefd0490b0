// Reports.SaveCsv through the bridge in browser mode: the page draws the save dialog and
// answers with the chosen path while the call waits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "support/bridge_fixture.h"

namespace fernbook {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::Bridge;
using testing::HttpReply;
using testing::Json;

// Has no line break at the end, so one added by the save would show in the comparison.
constexpr const char* kCsv =
    "Category,Income,Spend,Net\nFood,0.00,12.50,-12.50\nTotal,0.00,12.50,-12.50";

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The mask drops the file type from st_mode and keeps the permission bits with setuid, setgid and
// sticky. If stat fails, the zeroed struct gives 0.
mode_t permissionsOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Sets the process's umask for one test.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old_); }
  // A copy would restore the mask a second time, perhaps after another scope had set its own.
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t old_;
};

class SaveCsv : public ::testing::Test {
 protected:
  // Must stay ahead of `folder`, whose initialiser asks the bridge for its directory; members are
  // initialised in the order they are declared.
  Bridge bridge;
  std::string folder = bridge.dir().file("exports");

  void SetUp() override { fs::create_directory(folder); }

  // Calls SaveCsv, checks the dialog the page is asked to draw, answers it with `answer`
  // ("" cancels) and returns the call's reply.
  HttpReply saveAnswering(const std::string& answer) {
    // Subscribed before the call starts, so that the dialog event can't go out while nobody
    // listens.
    auto events = bridge.host().hub().subscribe();
    // The call does not return until the dialog is answered, so it runs on a thread of its own
    // while this one plays the page.
    auto reply = std::async(std::launch::async, [&] {
      return bridge.call("Reports", "SaveCsv",
                         Json::array({"household-2025-01-01-to-2025-03-31.csv", kCsv}));
    });
    bridge::Event event;
    EXPECT_EQ(events->next(5s, event), bridge::EventHub::Subscription::Wait::Event);
    EXPECT_EQ(event.name, "shell:dialog");
    const Json shown = Json::parse(event.data);
    EXPECT_EQ(shown["kind"], "save_file");
    EXPECT_EQ(shown["title"], "Export report");
    EXPECT_EQ(shown["filters"], (Json::array({Json{{"name", "CSV files"}, {"pattern", "*.csv"}}})));
    EXPECT_EQ(shown["default_name"], "household-2025-01-01-to-2025-03-31.csv");
    const auto auth = httplib::Headers{{"Authorization", std::string("Bearer ") + Bridge::kToken}};
    const Json body{{"path", answer}};
    // The id from the event ties the answer to the waiting call. Once it is posted, SaveCsv can go
    // on and the future below gets its reply.
    EXPECT_EQ(bridge
                  .request("POST", "/api/shell/dialog/" + shown["id"].get<std::string>(), auth,
                           body.dump())
                  .status,
              200);
    return reply.get();
  }

  // Counts all entries, so a temporary file left beside the report shows up as one too many.
  size_t filesInFolder() {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
  }
};

TEST_F(SaveCsv, WritesTheTextUnchangedWithThePermissionsOfAPlainWrite) {
  // The umask belongs to the whole process, so it also holds on the threads that do the save. 0666
  // without 027 is 0640.
  const ScopedUmask mask(027);
  const std::string path = folder + "/report.csv";
  const HttpReply reply = saveAnswering(path);
  ASSERT_EQ(reply.body["ok"], true) << reply.text;
  EXPECT_EQ(reply.body["result"], path);
  EXPECT_EQ(contentOf(path), kCsv);
  EXPECT_EQ(permissionsOf(path), 0640u);  // 0666 less the umask, not the temporary file's 0600
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(SaveCsv, ReplacingAFileKeepsItsPermissions) {
  const std::string path = folder + "/report.csv";
  std::ofstream(path) << "an older and much longer report than the new one";
  // 0600 is narrower than a new file would get under a common umask such as 022, so a replacement
  // that lost the old bits would be noticed.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  const HttpReply reply = saveAnswering(path);
  ASSERT_EQ(reply.body["ok"], true) << reply.text;
  EXPECT_EQ(contentOf(path), kCsv);
  EXPECT_EQ(permissionsOf(path), 0600u);
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(SaveCsv, ACancelledDialogWritesNothing) {
  const HttpReply reply = saveAnswering("");
  ASSERT_EQ(reply.body["ok"], true) << reply.text;
  // Cancelling is a success with an empty path, not an error.
  EXPECT_EQ(reply.body["result"], "");
  EXPECT_EQ(filesInFolder(), 0u);
}

TEST_F(SaveCsv, AFailedWriteIsReportedAndLeavesNothing) {
  // The folder `missing` does not exist. A count of 0 shows both that no partial file was left in
  // `exports` and that the save did not create the folder.
  const HttpReply reply = saveAnswering(folder + "/missing/report.csv");
  EXPECT_EQ(reply.body["ok"], false) << reply.text;
  EXPECT_EQ(reply.body["error"], "Something went wrong. Please try again.");
  EXPECT_EQ(filesInFolder(), 0u);
}

}  // namespace
}  // namespace fernbook
