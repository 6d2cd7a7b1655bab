// SPDX-License-Identifier: MIT
#include "shell/portal_probe.h"

#include <QProcess>
#include <QTimer>

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <variant>

#include "shell/portal_names.h"
#include "shell/trusted_file.h"

namespace perchly {

namespace {

constexpr bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isNameChar(char c) {
  return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.';
}

std::string_view view(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// NAME of the first line "Error NAME: message"; empty when no line says so.
std::string_view errorName(std::string_view text) {
  constexpr std::string_view kLead = "Error ";
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (line.starts_with(kLead)) {
      std::size_t n = kLead.size();
      while (n < line.size() && isNameChar(line[n])) ++n;
      if (n > kLead.size() && n < line.size() && line[n] == ':')
        return line.substr(kLead.size(), n - kLead.size());
    }
    start = end + 1;
  }
  return {};
}

// Takes `word` and the blanks after it off the front of `text`; the word ends the text or a
// blank follows it.
bool take(std::string_view& text, std::string_view word) {
  if (!text.starts_with(word)) return false;
  text.remove_prefix(word.size());
  if (text.empty()) return true;
  if (!isSpace(text.front())) return false;
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  return true;
}

}  // namespace

// What dbus-send writes is read by hand, not by a regular expression: the expression library
// would stay in the tab's memory (some 0.4 MB) for the sake of two lines.
PortalOffer portalOfferOf(int exitCode, const QByteArray& out, const QByteArray& err) {
  if (exitCode != 0) {
    const std::string_view name = errorName(view(err));
    return !name.empty() && portal::meansNoPortal(name) ? PortalOffer::Absent : PortalOffer::Unknown;
  }
  // --print-reply=literal writes the variant as "variant uint32 N" and nothing else.
  std::string_view text = view(out);
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  if (!take(text, "variant") || text.empty() || !take(text, "uint32")) return PortalOffer::Unknown;
  if (text.empty() || text.size() > 10) return PortalOffer::Unknown;
  unsigned long long version = 0;
  for (char c : text) {
    if (!isDigit(c)) return PortalOffer::Unknown;
    version = version * 10 + static_cast<unsigned>(c - '0');
  }
  if (version > 0xffffffffULL) return PortalOffer::Unknown;
  return version >= portal::kLeastVersion ? PortalOffer::Offered : PortalOffer::Absent;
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
