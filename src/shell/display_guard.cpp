// SPDX-License-Identifier: MIT
#include "shell/display_guard.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/texts.h"
#include "shell/command_line.h"

namespace perchly {
namespace {

struct HeldMessage {
  QtMsgType type;
  QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage>& held() {
  static std::vector<HeldMessage> messages;
  return messages;
}

void holdOrEnd(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtFatalMsg) {
    held().push_back({type, text});
    return;
  }
  const QByteArray display = qgetenv("DISPLAY");
  if (display.isEmpty()) {
    std::fprintf(stderr, "%s\n",
                 localized(PERCHLY_TEXT("DisplayGuard",
                                        "Perchly-Blue needs an X display (or Xwayland in a Wayland "
                                        "session): DISPLAY is not set"))
                     .c_str());
  } else {
    std::fprintf(stderr, "%s\n",
                 localized(PERCHLY_TEXT("DisplayGuard",
                                        "Perchly-Blue needs an X display (or Xwayland in a Wayland "
                                        "session): cannot open %1"),
                           {display.constData()})
                     .c_str());
  }
  std::fflush(stderr);
  ::_exit(kExitFailed);
}

}  // namespace

DisplayGuard::DisplayGuard() { previousHandler = qInstallMessageHandler(holdOrEnd); }

DisplayGuard::~DisplayGuard() {
  qInstallMessageHandler(previousHandler);
  for (const HeldMessage& message : held()) {
    if (previousHandler != nullptr) {
      previousHandler(message.type, QMessageLogContext(), message.text);
    } else {
      std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
    }
  }
  held().clear();
}

}  // namespace perchly
