// A runtime directory of the test run's own where the session gives none (CI, a bare shell), as a
// desktop session does: Qt would make one in /tmp and say so on every run. Held for the run.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <optional>

class OwnRuntimeDirectory {
 public:
  OwnRuntimeDirectory() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    directory_.emplace();
    if (directory_->isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(directory_->path()));
  }

 private:
  std::optional<QTemporaryDir> directory_;
};
