// SPDX-License-Identifier: MIT
#include "shell/web_fetch_helper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <variant>

#include "shell/fetch_helper.h"
#include "shell/trusted_file.h"
#include "shell/web_fetch_qt.h"

namespace perchly {

namespace {

// How long a killed helper is waited for.
constexpr int kReapMs = 1000;

const qsizetype kGreetingSize = static_cast<qsizetype>(kFetchHelperGreeting.size());
// The most the helper's output is read: its greeting, and one byte past the largest answer.
const qsizetype kMostRead = kGreetingSize + QtWebFetch::kMaxBody + 1;

}  // namespace

struct HelperWebFetch::Attempt {
  Done done;
  UniqueFd file;  // the checked file, open until the helper has been started from it
  QByteArray out;
  bool refused = false;  // killed at the deadline or past the bound
};

QString HelperWebFetch::besideProgram() {
  return QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(kFetchHelperFile);
}

HelperWebFetch::HelperWebFetch(QString helperPath, int deadlineMs)
    : path_(std::move(helperPath)), deadlineMs_(deadlineMs) {}

HelperWebFetch::~HelperWebFetch() { cancelAll(); }

void HelperWebFetch::skipped(const QString& why) {
  if (why == lastSkip_) return;
  lastSkip_ = why;
  std::fprintf(
      stderr, "Perchly-Blue: %s.\n",
      QCoreApplication::translate("UpdateCheck", "the update check is skipped: %1 cannot be used (%2)")
          .arg(path_, why)
          .toLocal8Bit()
          .constData());
}

void HelperWebFetch::fetch(const std::string& address, std::function<void(std::optional<std::string>)> done) {
  auto opened = openTrustedFile(path_);
  if (const QString* why = std::get_if<QString>(&opened)) {
    skipped(*why);
    failLater(std::move(done));
    return;
  }
  auto attempt = std::make_unique<Attempt>();
  attempt->done = std::move(done);
  attempt->file = std::move(std::get<UniqueFd>(opened));
  auto* process = new QProcess(this);
  // The checked file itself is started, through its descriptor, not whatever its name means now.
  process->setProgram(QStringLiteral("/proc/self/fd/") + QString::number(attempt->file.get()));
  process->setArguments({QString::fromStdString(address)});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  connect(process, &QProcess::started, this, [this, process] {
    if (auto it = running_.find(process); it != running_.end()) it->second->file = UniqueFd();
  });
  connect(process, &QProcess::readyReadStandardOutput, this, [this, process] { take(process); });
  connect(process, &QProcess::finished, this, [this, process] { ended(process, true); });
  // From the loop, and gone with the process: a start that fails is told like a failed download.
  connect(
      process, &QProcess::errorOccurred, process,
      [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) ended(process, false);
      },
      Qt::QueuedConnection);
  // One deadline for the whole attempt: a helper that hangs ends as surely as silence.
  auto* deadline = new QTimer(process);
  deadline->setSingleShot(true);
  connect(deadline, &QTimer::timeout, process, [this, process] {
    if (auto it = running_.find(process); it != running_.end()) it->second->refused = true;
    process->kill();
  });
  running_.emplace(process, std::move(attempt));
  process->start(QIODevice::ReadOnly);
  deadline->start(deadlineMs_);
}

void HelperWebFetch::take(QProcess* process) {
  auto it = running_.find(process);
  if (it == running_.end()) return;
  Attempt& attempt = *it->second;
  attempt.out += process->read(kMostRead - attempt.out.size());
  // Past the bound the answer is refused: the helper ends here, not at its end.
  if (attempt.out.size() >= kMostRead) {
    attempt.refused = true;
    process->kill();
  }
}

void HelperWebFetch::ended(QProcess* process, bool started) {
  auto it = running_.find(process);
  if (it == running_.end()) return;
  std::unique_ptr<Attempt> attempt = std::move(it->second);
  running_.erase(it);
  process->disconnect(this);
  process->deleteLater();
  if (!started) {
    skipped(
        QCoreApplication::translate("UpdateCheck", "it cannot be started: %1").arg(process->errorString()));
    attempt->done(std::nullopt);
    return;
  }
  if (!attempt->refused) {
    attempt->out += process->read(kMostRead - attempt->out.size());
    attempt->refused = attempt->out.size() >= kMostRead;
  }
  const bool exited = process->exitStatus() == QProcess::NormalExit && !attempt->refused;
  const bool greeted =
      attempt->out.startsWith(QByteArray::fromRawData(kFetchHelperGreeting.data(), kGreetingSize));
  if (exited && !greeted) {
    skipped(attempt->out.startsWith("perchly-fetch ")
                ? QCoreApplication::translate("UpdateCheck", "a fetch helper of another build")
                : QCoreApplication::translate("UpdateCheck", "not a fetch helper of this program"));
  }
  if (!exited || !greeted || process->exitCode() != kFetchHelperAnswered) {
    attempt->done(std::nullopt);
    return;
  }
  attempt->done(attempt->out.mid(kGreetingSize).toStdString());
}

void HelperWebFetch::failLater(Done done) {
  if (failing_.empty()) QTimer::singleShot(0, this, &HelperWebFetch::answerFailures);
  failing_.push_back(std::move(done));
}

void HelperWebFetch::answerFailures() {
  // A handler may fetch again (that one waits for the next turn of the loop) or cancel the rest.
  std::vector<Done> failing = std::exchange(failing_, {});
  const unsigned cancels = cancels_;
  for (Done& done : failing) {
    if (cancels_ != cancels) return;
    done(std::nullopt);
  }
}

void HelperWebFetch::cancelAll() {
  ++cancels_;
  failing_.clear();
  auto running = std::exchange(running_, {});
  for (auto& [process, attempt] : running) {
    process->disconnect(this);
    process->kill();
    // Reaped here: the program may be ending, and a killed helper goes at once.
    process->waitForFinished(kReapMs);
    process->deleteLater();
  }
}

}  // namespace perchly
