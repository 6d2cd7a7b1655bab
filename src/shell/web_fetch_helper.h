// SPDX-License-Identifier: MIT
#pragma once
// The program's web fetch: each attempt runs the fetch helper beside the program
// (fetch_helper.h) as a process of its own, so the network library never comes into the
// program and a crash or a hostile answer stays in the helper. The helper is started only when
// it and its folder (and, for a symlink, the file it leads to and that file's folder) belong to
// root or the user and no one else may write them, and it is started from the very file
// checked. Its output is read up to the greeting and the largest answer, and the helper is
// killed at the attempt's deadline. When the helper is missing, not theirs alone or cannot be
// used, one line says why on stderr (once for each reason) and the fetch ends as a failed
// download does: without an answer, from the event loop.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "platform/ports.h"

class QProcess;

namespace perchly {

class HelperWebFetch final : public QObject, public WebFetch {
 public:
  // The helper in the program's own folder.
  static QString besideProgram();

  // `helperPath` must be absolute: the helper is never looked for on a search path.
  explicit HelperWebFetch(QString helperPath = besideProgram(), int deadlineMs = update::kAttemptDeadlineMs);
  ~HelperWebFetch() override;
  HelperWebFetch(const HelperWebFetch&) = delete;
  HelperWebFetch& operator=(const HelperWebFetch&) = delete;

  void fetch(const std::string& address, std::function<void(std::optional<std::string>)> done) override;
  void cancelAll() override;

 private:
  using Done = std::function<void(std::optional<std::string>)>;
  struct Attempt;
  void take(QProcess* process);
  void ended(QProcess* process, bool started);
  void skipped(const QString& why);
  void failLater(Done done);
  void answerFailures();

  QString path_;
  int deadlineMs_;
  std::map<QProcess*, std::unique_ptr<Attempt>> running_;
  // Fetches that end without an answer once control is back in the event loop.
  std::vector<Done> failing_;
  // Counts the cancels, so a batch being answered stops at one.
  unsigned cancels_ = 0;
  QString lastSkip_;
};

}  // namespace perchly
