// SPDX-License-Identifier: MIT
#include "shell/browser_qt.h"

#include <QDesktopServices>

#include "platform/web_address.h"

namespace perchly {

std::optional<QUrl> QtBrowser::webAddress(const std::string& url) {
  if (!isWebAddress(url)) return std::nullopt;
  // Tolerant: a stored address with a space or a stray "%" still opens, percent-encoded
  // ("a b" becomes "a%20b"), as a browser's address bar would take it.
  const QUrl parsed(QString::fromStdString(url), QUrl::TolerantMode);
  if (!parsed.isValid() || parsed.isRelative() || parsed.host().isEmpty()) return std::nullopt;
  return parsed;
}

bool QtBrowser::openUrl(const std::string& url) {
  const std::optional<QUrl> address = webAddress(url);
  return address && QDesktopServices::openUrl(*address);
}

}  // namespace perchly
