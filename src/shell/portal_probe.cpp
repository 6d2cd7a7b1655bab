// SPDX-License-Identifier: MIT
#include "shell/portal_probe.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <memory>
#include <utility>
#include <variant>

#include "shell/portal_names.h"
#include "shell/trusted_file.h"

namespace perchly {

namespace {

// The errors that say the desktop has no such service, as the module judges them too.
constexpr const char* kAbsentErrors[] = {
    "org.freedesktop.DBus.Error.ServiceUnknown",   "org.freedesktop.DBus.Error.NameHasNoOwner",
    "org.freedesktop.DBus.Error.UnknownInterface", "org.freedesktop.DBus.Error.UnknownProperty",
    "org.freedesktop.DBus.Error.UnknownObject",    "org.freedesktop.DBus.Error.UnknownMethod",
    "org.freedesktop.DBus.Error.InvalidArgs",
};
constexpr uint kLeastVersion = 1;

}  // namespace

PortalOffer portalOfferOf(int exitCode, const QByteArray& out, const QByteArray& err) {
  if (exitCode != 0) {
    // "Error NAME: message", on a line of its own.
    static const QRegularExpression kError(QStringLiteral("^Error ([A-Za-z0-9_.]+):"),
                                           QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = kError.match(QString::fromLatin1(err));
    if (!m.hasMatch()) return PortalOffer::Unknown;
    for (const char* name : kAbsentErrors)
      if (m.captured(1) == QLatin1String(name)) return PortalOffer::Absent;
    return PortalOffer::Unknown;
  }
  // --print-reply=literal writes the variant as "variant uint32 N" and nothing else.
  static const QRegularExpression kVersion(QStringLiteral("^\\s*variant\\s+uint32\\s+([0-9]{1,10})\\s*$"));
  const QRegularExpressionMatch m = kVersion.match(QString::fromLatin1(out));
  if (!m.hasMatch()) return PortalOffer::Unknown;
  bool number = false;
  const qulonglong version = m.captured(1).toULongLong(&number);
  if (!number || version > 0xffffffffULL) return PortalOffer::Unknown;
  return version >= kLeastVersion ? PortalOffer::Offered : PortalOffer::Absent;
}

void PortalProbe::ask(std::function<void(PortalOffer)> answered) {
  auto opened = openTrustedFile(program_);
  if (std::holds_alternative<QString>(opened)) {
    QTimer::singleShot(0, this, [answered = std::move(answered)] { answered(PortalOffer::Unknown); });
    return;
  }
  auto file = std::make_shared<UniqueFd>(std::move(std::get<UniqueFd>(opened)));
  auto* process = new QProcess(this);
  // The checked file itself is started, through its descriptor.
  process->setProgram(QStringLiteral("/proc/self/fd/") + QString::number(file->get()));
  process->setArguments({QStringLiteral("--session"), QStringLiteral("--print-reply=literal"),
                         QStringLiteral("--reply-timeout=%1").arg(kAnswerMs),
                         QStringLiteral("--dest=") + QLatin1String(portal::kService),
                         QLatin1String(portal::kPath), QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                         QStringLiteral("string:") + QLatin1String(portal::kGlobalShortcuts),
                         QStringLiteral("string:version")});
  process->setStandardInputFile(QProcess::nullDevice());
  auto done = std::make_shared<std::function<void(PortalOffer)>>(std::move(answered));
  const auto finish = [process, done](PortalOffer offer) {
    if (!*done) return;
    auto answer = std::move(*done);
    *done = nullptr;
    process->deleteLater();
    answer(offer);
  };
  connect(process, &QProcess::started, process, [file] { *file = UniqueFd(); });
  connect(process, &QProcess::finished, process, [process, finish](int code, QProcess::ExitStatus status) {
    if (status != QProcess::NormalExit) {
      finish(PortalOffer::Unknown);
      return;
    }
    finish(portalOfferOf(code, process->read(kMostRead), process->readAllStandardError().left(kMostRead)));
  });
  connect(
      process, &QProcess::errorOccurred, process,
      [finish](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) finish(PortalOffer::Unknown);
      },
      Qt::QueuedConnection);
  // An answer past the bound is no answer of a portal's.
  const auto bounded = [process] {
    if (process->bytesAvailable() > kMostRead) process->kill();
  };
  connect(process, &QProcess::readyReadStandardOutput, process, bounded);
  connect(process, &QProcess::readyReadStandardError, process, [process] {
    process->setReadChannel(QProcess::StandardError);
    const bool tooMuch = process->bytesAvailable() > kMostRead;
    process->setReadChannel(QProcess::StandardOutput);
    if (tooMuch) process->kill();
  });
  auto* deadline = new QTimer(process);
  deadline->setSingleShot(true);
  connect(deadline, &QTimer::timeout, process, [process] { process->kill(); });
  process->start(QIODevice::ReadOnly);
  deadline->start(kKillAfterMs);
}

}  // namespace perchly
