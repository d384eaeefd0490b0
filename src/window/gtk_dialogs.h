// Native dialogs in window mode: GTK file choosers (through the desktop portal when one runs).
// A bound operation asks from its HTTP worker thread; the chooser is created and shown on the
// GTK main thread while that worker waits, so a dialog blocks only its own request.
#pragma once

#include <memory>

#include "service/context.h"

typedef struct _GtkWindow GtkWindow;

namespace fernbook::window {

class GtkDialogs : public service::Dialogs {
 public:
  GtkDialogs();
  ~GtkDialogs() override;
  GtkDialogs(const GtkDialogs&) = delete;
  GtkDialogs& operator=(const GtkDialogs&) = delete;

  // Main thread: the window the choosers belong to (null when it is gone).
  void setParent(GtkWindow* parent);

  Result<std::string> openFile(const service::DialogOptions& options) override;
  Result<std::string> saveFile(const service::DialogOptions& options) override;
  Result<std::string> chooseFolder(const service::DialogOptions& options) override;

  // Main thread, at shutdown: answers every waiting call as cancelled, closes the open
  // choosers, and answers later calls as cancelled at once.
  void cancelAll();

  enum class Kind { OpenFile, SaveFile, ChooseFolder };
  struct State;

 private:
  Result<std::string> ask(Kind kind, const service::DialogOptions& options);

  std::shared_ptr<State> state_;
};

}  // namespace fernbook::window
