#include "shell/browser_qt.h"

#include <QDesktopServices>

namespace perchly {

std::optional<QUrl> QtBrowser::webAddress(const std::string& url) {
  const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  if (!parsed.isValid() || parsed.isRelative()) return std::nullopt;
  // QUrl keeps the scheme in lower case, so "HTTP://" passes too.
  const QString scheme = parsed.scheme();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
  if (parsed.host().isEmpty()) return std::nullopt;
  return parsed;
}

void QtBrowser::openUrl(const std::string& url) {
  if (const std::optional<QUrl> address = webAddress(url)) QDesktopServices::openUrl(*address);
}

}  // namespace perchly
