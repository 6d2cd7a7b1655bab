// SPDX-License-Identifier: MIT
#pragma once
// Whether the session's desktop portal offers the global shortcuts, asked before their module
// is loaded: the system's dbus-send reads the interface's version property, bounded in time. A
// desktop without the interface (or without the portal) is told as Absent at once, and the
// module and its D-Bus connection never come into the program.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

namespace perchly {

enum class PortalOffer {
  Offered,  // the interface is there, at version 1 or later
  Absent,   // no portal, no such interface, or a version before 1
  Unknown,  // no usable answer (junk, silence, no dbus-send): the module asks for itself
};

// The answer dbus-send gave (its exit code, what it wrote to stdout and stderr), read.
PortalOffer portalOfferOf(int exitCode, const QByteArray& out, const QByteArray& err);

class PortalProbe final : public QObject {
 public:
  static constexpr const char* kDbusSend = "/usr/bin/dbus-send";
  // Longest the portal's answer is waited for; dbus-send is killed a little after.
  static constexpr int kAnswerMs = 2000;
  static constexpr int kKillAfterMs = kAnswerMs + 1000;
  // The most of dbus-send's output that is read.
  static constexpr qsizetype kMostRead = 4096;

  explicit PortalProbe(QString program = QString::fromLatin1(kDbusSend)) : program_(std::move(program)) {}

  // Asks once; `answered` runs from the event loop, never inside this call.
  void ask(std::function<void(PortalOffer)> answered);

 private:
  QString program_;
};

}  // namespace perchly
