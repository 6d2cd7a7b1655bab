#pragma once
// Small web fetches in the background: a bounded body, a time-out, redirects only to web
// addresses, the system's proxy settings.

#include <QHash>
#include <QObject>

#include "platform/ports.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace perchly {

class QtWebFetch final : public QObject, public WebFetch {
 public:
  QtWebFetch();
  ~QtWebFetch() override;

  void fetch(const std::string& address, std::function<void(std::optional<std::string>)> done) override;
  void cancelAll() override;

  static constexpr int kTimeoutMs = 15000;
  static constexpr qint64 kMaxBody = qint64{64} * 1024;

 private:
  void finished(QNetworkReply* reply);

  QNetworkAccessManager* manager_ = nullptr;  // made at the first fetch, not at start-up
  QHash<QNetworkReply*, std::function<void(std::optional<std::string>)>> pending_;
};

}  // namespace perchly
