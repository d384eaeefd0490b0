/*
 * Turns a blocking call on a worker thread into a GTK file chooser on the main thread and carries
 * the chosen path back. ask() records a request in the shared state, queues showChooser() on the
 * main loop and sleeps; onResponse() or cancelAll() stores the answer that wakes it. The mutex
 * guards the answers, the pending list and the closing flag, while the chooser pointers and the
 * parent window belong to the main thread and are used without it. An empty path stands for a
 * cancelled dialog.
 */
#include "window/gtk_dialogs.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "logging/logger.h"
#include "window/gtk_patterns.h"

namespace fernbook::window {

struct GtkDialogs::State {
  struct Request {
    Kind kind;
    service::DialogOptions options;
    std::optional<std::string> answer;        // guarded by mu
    GtkFileChooserNative* chooser = nullptr;  // main thread only
  };

  std::mutex mu;
  std::condition_variable answered;
  std::vector<std::shared_ptr<Request>> pending;
  bool closing = false;
  GtkWindow* parent = nullptr;  // main thread only

  // The first answer wins: once cancelAll() has stored an empty path, a later response cannot
  // replace it. The waiters share one condition variable, so notify_one() could wake a worker
  // whose own request is still open.
  void answer(Request& request, std::string path) {
    {
      std::lock_guard lock(mu);
      if (!request.answer) {
        request.answer = std::move(path);
      }
    }
    answered.notify_all();
  }

  // The result still holds on the main thread after the lock is dropped, because onResponse() and
  // cancelAll(), which store the answers, run there too.
  bool wanted(const Request& request) {
    std::lock_guard lock(mu);
    return !closing && !request.answer;
  }
};

namespace {

using Request = GtkDialogs::State::Request;
using ChooserKind = GtkDialogs::Kind;

// What a main-thread callback needs; both halves outlive the GtkDialogs object if they must.
struct Job {
  std::shared_ptr<GtkDialogs::State> state;
  std::shared_ptr<Request> request;
};

// Two parameters fit GClosureNotify for the signal connection. The default value does not change
// the function's type, so ask() wraps it in a lambda to get a one-argument GDestroyNotify.
void deleteJob(gpointer data, GClosure* /*closure*/ = nullptr) {
  delete static_cast<Job*>(data);
}

void addFilters(GtkFileChooser* chooser, const std::vector<service::FileFilter>& filters) {
  for (const auto& f : filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.name.c_str());
    for (const auto& pattern : chooserPatterns(f.pattern)) {
      gtk_file_filter_add_pattern(filter, pattern.c_str());
    }
    gtk_file_chooser_add_filter(chooser, filter);  // takes the floating reference
    // Compared by address, so just the first element is preselected, even if a later filter has
    // equal text. It is added before it is set, since GTK expects the current filter to be one of
    // those listed.
    if (&f == &filters.front()) {
      gtk_file_chooser_set_filter(chooser, filter);
    }
  }
}

// The native chooser is not a widget and has no floating reference: the caller gets a full one and
// has to unref it.
GtkFileChooserNative* makeChooser(GtkWindow* parent, const Request& request) {
  struct Look {
    GtkFileChooserAction action;
    const char* title;
    const char* accept;
  };
  const Look look = request.kind == ChooserKind::OpenFile
                        ? Look{GTK_FILE_CHOOSER_ACTION_OPEN, "Open File", "_Open"}
                    : request.kind == ChooserKind::SaveFile
                        ? Look{GTK_FILE_CHOOSER_ACTION_SAVE, "Save File", "_Save"}
                        : Look{GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "Choose Folder", "_Select"};
  const auto& options = request.options;
  const char* title = options.title.empty() ? look.title : options.title.c_str();
  GtkFileChooserNative* native =
      gtk_file_chooser_native_new(title, parent, look.action, look.accept, "_Cancel");
  auto* chooser = GTK_FILE_CHOOSER(native);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  if (request.kind == ChooserKind::SaveFile) {
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_create_folders(chooser, TRUE);
    if (!options.defaultName.empty()) {
      gtk_file_chooser_set_current_name(chooser, options.defaultName.c_str());
    }
  }
  if (!options.startFolder.empty()) {
    gtk_file_chooser_set_current_folder(chooser, options.startFolder.c_str());
  }
  if (request.kind == ChooserKind::ChooseFolder) {
    gtk_file_chooser_set_create_folders(chooser, TRUE);
  } else {
    addFilters(chooser, options.filters);
  }
  return native;
}

std::string chosenPath(GtkFileChooser* chooser) {
  gchar* path = gtk_file_chooser_get_filename(chooser);
  if (path == nullptr) {
    // Only files with a local path can be opened; anything else reads as cancelled.
    logging::line("dialog: the chosen item has no local path");
    return {};
  }
  std::string out(path);
  g_free(path);
  return out;
}

void onResponse(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto& job = *static_cast<Job*>(data);
  if (job.request->chooser == nullptr) {
    return;  // already answered at shutdown
  }
  const std::string path =
      response == GTK_RESPONSE_ACCEPT ? chosenPath(GTK_FILE_CHOOSER(dialog)) : std::string();
  // Passes the chooser's reference on to the idle callback below; cancelAll() then finds null here
  // and does not release it a second time.
  job.request->chooser = nullptr;
  job.state->answer(*job.request, path);
  // Dropped once the event that answered (say a key press) has been handled: destroying the
  // chooser in the middle of it leaves GTK delivering the rest to a dead widget.
  g_idle_add(
      [](gpointer chooser) {
        g_object_unref(chooser);
        return G_SOURCE_REMOVE;
      },
      dialog);
}

gboolean showChooser(gpointer data) {
  const auto& job = *static_cast<Job*>(data);
  if (!job.state->wanted(*job.request)) {
    return G_SOURCE_REMOVE;
  }
  GtkFileChooserNative* native = makeChooser(job.state->parent, *job.request);
  job.request->chooser = native;
  // The connection needs a Job of its own: the one in `data` is deleted when this idle source is
  // removed, while the response comes later. deleteJob() frees the copy when the connection goes
  // away with the chooser.
  g_signal_connect_data(native, "response", G_CALLBACK(onResponse), new Job(job), deleteJob,
                        GConnectFlags(0));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
  return G_SOURCE_REMOVE;
}

}  // namespace

GtkDialogs::GtkDialogs() : state_(std::make_shared<State>()) {}

GtkDialogs::~GtkDialogs() {
  cancelAll();
}

void GtkDialogs::setParent(GtkWindow* parent) {
  state_->parent = parent;
}

Result<std::string> GtkDialogs::openFile(const service::DialogOptions& options) {
  return ask(Kind::OpenFile, options);
}

Result<std::string> GtkDialogs::saveFile(const service::DialogOptions& options) {
  return ask(Kind::SaveFile, options);
}

Result<std::string> GtkDialogs::chooseFolder(const service::DialogOptions& options) {
  return ask(Kind::ChooseFolder, options);
}

// Must not run on the main thread: the wait would stop the loop that has to show the chooser, so
// no answer could come.
Result<std::string> GtkDialogs::ask(Kind kind, const service::DialogOptions& options) {
  auto request = std::make_shared<Request>(Request{kind, options, std::nullopt, nullptr});
  {
    std::lock_guard lock(state_->mu);
    if (state_->closing) {
      return std::string();
    }
    // Listed under the same lock as the closing check, so cancelAll() either finds this request or
    // has already made the check return.
    state_->pending.push_back(request);
  }
  // Always queued, never run here: an idle source runs only where the main loop iterates.
  g_idle_add_full(G_PRIORITY_DEFAULT, showChooser, new Job{state_, request},
                  [](gpointer data) { deleteJob(data); });
  std::unique_lock lock(state_->mu);
  // An answer stored before this point is not missed, as the predicate is tested before sleeping.
  state_->answered.wait(lock, [&] { return request->answer.has_value(); });
  std::erase(state_->pending, request);
  return *request->answer;
}

void GtkDialogs::cancelAll() {
  std::vector<std::shared_ptr<Request>> open;
  {
    std::lock_guard lock(state_->mu);
    state_->closing = true;
    for (const auto& request : state_->pending) {
      if (!request->answer) {
        request->answer = std::string();
      }
    }
    // Copied because woken workers erase their requests from `pending` while the loop below runs
    // without the lock.
    open = state_->pending;
  }
  state_->answered.notify_all();
  for (const auto& request : open) {
    if (GtkFileChooserNative* native = std::exchange(request->chooser, nullptr)) {
      gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(native));
      g_object_unref(native);
    }
  }
}

}  // namespace fernbook::window
