// Copies of the live database that never stand half-written under their final name and never
// hold the writer for long: SQLite's backup interface copies a batch of pages at a time through
// the program's own connection (a write between two batches is carried into the copy by SQLite
// itself, so the copy stays the database as it is when the last batch is taken). The pages go
// to a temporary file beside the target, which is flushed, checked and only then renamed to
// the target's name; a failed or stopped copy removes its temporary file.
#pragma once

#include <chrono>
#include <filesystem>
#include <stop_token>
#include <string>

#include "apperror/result.h"

namespace fernbook::db {

class Database;

struct CopyPacing {
  // Pages copied while the connection is held: at 4 KiB pages, half a megabyte, a millisecond
  // or two on a local disk.
  int pagesPerStep = 128;
  // The pause between batches, in which a waiting caller takes the connection.
  std::chrono::microseconds pause{500};
  // Every this many batches the copy's pages go to the disk (4 MiB at the sizes above).
  int batchesPerWriteBack = 8;
};

// Copies the database into `target`, which must not exist: it is never replaced. Fails with a
// Canceled error, leaving nothing behind, when `stop` is requested.
Result<void> copyDatabase(Database& source, const std::filesystem::path& target,
                          std::stop_token stop = {}, CopyPacing pacing = {});

// The mkstemp template of the temporary file a copy to `target` writes first, beside it.
std::string partialCopyTemplate(const std::filesystem::path& target);

// Whether a file name is one of the temporary names a copy writes to (".NAME.partial-XXXXXX"):
// leftovers of a copy that a crash cut short, which the owner of the folder may remove.
bool isPartialCopyName(const std::string& name);

// Removes the leftovers of interrupted copies from `folder` (errors are ignored: they are only
// untidy).
void removePartialCopies(const std::filesystem::path& folder);

}  // namespace fernbook::db
