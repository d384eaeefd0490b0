// The GTK file choosers themselves. They need a display, so they run only when asked for with
// FERNBOOK_DISPLAY_TESTS=1 (tests/e2e/window-test does so under Xvfb). The test thread plays
// the GTK main thread while the call waits on a worker, as a bound operation's request does.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "support/temp_dir.h"
#include "window/gtk_dialogs.h"

namespace fernbook::window {
namespace {

using namespace std::chrono_literals;
using Answer = std::future<Result<std::string>>;

// Googletest builds a new fixture for each test, so the cancelAll in one test cannot affect the
// dialogs_ of another. The helpers that run the main loop must be called on the test thread, since
// that thread stands in for the GTK one.
class GtkDialogsOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* wanted = std::getenv("FERNBOOK_DISPLAY_TESTS");
    // The order matters: the null check guards the std::string, and GTK is initialised only once
    // the variable has asked for it. Skipping here in SetUp also keeps the test body from running.
    if (wanted == nullptr || std::string(wanted) != "1" || !gtk_init_check(nullptr, nullptr)) {
      GTEST_SKIP() << "needs FERNBOOK_DISPLAY_TESTS=1 and a display";
    }
  }

  // Handles the events that are ready and returns without blocking, so callers can check a
  // deadline between passes.
  static void drain() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
  }

  // The chooser on screen, if any.
  static GtkFileChooserDialog* visibleChooser() {
    GList* windows = gtk_window_list_toplevels();
    GtkFileChooserDialog* found = nullptr;
    // There is no early exit, so with several visible choosers the last one in the list is
    // returned.
    for (GList* w = windows; w != nullptr; w = w->next) {
      if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data))) {
        found = GTK_FILE_CHOOSER_DIALOG(w->data);
      }
    }
    // Only the list is freed; the windows in it belong to GTK, so the returned pointer is borrowed
    // and ends with its dialog.
    g_list_free(windows);
    return found;
  }

  // Runs the main loop until a chooser is shown; null after 10 seconds.
  static GtkFileChooserDialog* shownChooser() {
    for (auto until = std::chrono::steady_clock::now() + 10s;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(10ms)) {
      // The chooser is created on this thread's main loop while the worker waits, so without this
      // call none would appear.
      drain();
      if (GtkFileChooserDialog* found = visibleChooser()) {
        return found;
      }
    }
    return nullptr;
  }

  // Runs the main loop until the call has answered; the answer, or "(no answer)".
  static std::string answerOf(Answer& answer) {
    for (auto until = std::chrono::steady_clock::now() + 10s;
         std::chrono::steady_clock::now() < until;) {
      drain();
      // The short wait also paces the loop. It must stay short, because the worker may need
      // another drain before it can answer.
      if (answer.wait_for(10ms) == std::future_status::ready) {
        // get() empties the future, so answerOf can take an answer only once.
        auto result = answer.get();
        // The prefix keeps a failure distinct from a cancelled dialog, whose answer is the empty
        // string.
        return result ? *result : "(error) " + result.error().text();
      }
    }
    return "(no answer)";
  }

  static std::vector<std::string> filterNames(GtkFileChooser* chooser) {
    std::vector<std::string> names;
    GSList* filters = gtk_file_chooser_list_filters(chooser);
    for (GSList* f = filters; f != nullptr; f = f->next) {
      names.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(f->data)));
    }
    // The chooser still owns the filters; the names were copied into strings above.
    g_slist_free(filters);
    return names;
  }

  static bool passes(GtkFileFilter* filter, const char* name) {
    GtkFileFilterInfo info{};
    // GTK skips filter rules that need a field not flagged here, so this tests name patterns alone
    // and needs no real file.
    info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
    info.display_name = name;
    return gtk_file_filter_filter(filter, &info) != FALSE;
  }

  GtkDialogs dialogs_;
};

TEST_F(GtkDialogsOnDisplay, OpenFileFiltersIgnoreCaseAndCancelAnswersEmpty) {
  service::DialogOptions options;
  options.title = "Choose a CSV file";
  options.filters = {{"CSV / text files", "*.csv;*.txt"}, {"All files", "*.*"}};
  // The call blocks until the dialog is answered, so it runs on a worker. The lambda reads options
  // by reference, and options is declared first so that it outlives the task.
  Answer answer = std::async(std::launch::async, [&] { return dialogs_.openFile(options); });

  GtkFileChooserDialog* shown = shownChooser();
  ASSERT_NE(shown, nullptr);
  auto* chooser = GTK_FILE_CHOOSER(shown);
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(shown)), "Choose a CSV file");
  EXPECT_EQ(gtk_file_chooser_get_action(chooser), GTK_FILE_CHOOSER_ACTION_OPEN);
  EXPECT_FALSE(gtk_file_chooser_get_select_multiple(chooser));
  EXPECT_EQ(filterNames(chooser), (std::vector<std::string>{"CSV / text files", "All files"}));
  // The first filter in the options must be the one selected when the dialog opens.
  GtkFileFilter* csv = gtk_file_chooser_get_filter(chooser);
  ASSERT_NE(csv, nullptr);
  EXPECT_STREQ(gtk_file_filter_get_name(csv), "CSV / text files");
  for (const char* name : {"march.csv", "MARCH.CSV", "Notes.Txt"}) {
    EXPECT_TRUE(passes(csv, name)) << name;
  }
  // "csv" lacks the dot that "*.csv" needs, and "march.csv.bak" goes on after the extension, so
  // the pattern has to match the whole name.
  for (const char* name : {"scan.pdf", "csv", "march.csv.bak"}) {
    EXPECT_FALSE(passes(csv, name)) << name;
  }
  GSList* filters = gtk_file_chooser_list_filters(chooser);
  // Index 1 is "All files". "README" has no dot, so it passes only if "*.*" is taken to mean every
  // name.
  EXPECT_TRUE(passes(GTK_FILE_FILTER(g_slist_nth_data(filters, 1)), "README"));
  g_slist_free(filters);

  // Emits the response signal directly, in place of a user pressing the button.
  gtk_dialog_response(GTK_DIALOG(shown), GTK_RESPONSE_CANCEL);
  EXPECT_EQ(answerOf(answer), "");
}

TEST_F(GtkDialogsOnDisplay, SaveFileOffersTheNameAndConfirmsOverwriting) {
  testing::TempDir dir;
  service::DialogOptions options;
  options.title = "Export report";
  options.defaultName = "spending.csv";
  Answer answer = std::async(std::launch::async, [&] { return dialogs_.saveFile(options); });

  GtkFileChooserDialog* shown = shownChooser();
  ASSERT_NE(shown, nullptr);
  auto* chooser = GTK_FILE_CHOOSER(shown);
  EXPECT_EQ(gtk_file_chooser_get_action(chooser), GTK_FILE_CHOOSER_ACTION_SAVE);
  EXPECT_TRUE(gtk_file_chooser_get_do_overwrite_confirmation(chooser));
  EXPECT_TRUE(gtk_file_chooser_get_create_folders(chooser));
  gchar* name = gtk_file_chooser_get_current_name(chooser);
  EXPECT_STREQ(name, "spending.csv");
  g_free(name);

  // Points the chooser at the temporary folder so the accepted path is known in advance: that
  // folder joined with the suggested name.
  gtk_file_chooser_set_current_folder(chooser, dir.path().c_str());
  // GTK does part of a folder change from the main loop, so pending work is handled before the
  // dialog is accepted.
  drain();
  gtk_dialog_response(GTK_DIALOG(shown), GTK_RESPONSE_ACCEPT);
  EXPECT_EQ(answerOf(answer), dir.file("spending.csv"));
}

TEST_F(GtkDialogsOnDisplay, ChooseFolderAllowsNewFoldersAndShutdownCancelsIt) {
  Answer answer = std::async(std::launch::async, [&] { return dialogs_.chooseFolder({}); });

  GtkFileChooserDialog* shown = shownChooser();
  ASSERT_NE(shown, nullptr);
  auto* chooser = GTK_FILE_CHOOSER(shown);
  EXPECT_EQ(gtk_file_chooser_get_action(chooser), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER);
  EXPECT_TRUE(gtk_file_chooser_get_create_folders(chooser));

  // Quitting with the dialog open: the call answers "cancelled" and the chooser goes away.
  dialogs_.cancelAll();
  EXPECT_EQ(answerOf(answer), "");
  // Runs what is still queued for the main loop, so a removal posted there has happened before the
  // check.
  drain();
  EXPECT_EQ(visibleChooser(), nullptr);
}

}  // namespace
}  // namespace fernbook::window
