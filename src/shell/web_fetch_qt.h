// SPDX-License-Identifier: MIT
#pragma once
// Small web fetches in the background: a bounded body, one deadline for each whole attempt,
// redirects only to web addresses, the system's proxy settings.

#include <QByteArray>
#include <QHash>
#include <QObject>

#include "core/numbers.h"
#include "platform/ports.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace perchly {

class QtWebFetch final : public QObject, public WebFetch {
 public:
  explicit QtWebFetch(int deadlineMs = update::kAttemptDeadlineMs);
  ~QtWebFetch() override;

  void fetch(const std::string& address, std::function<void(std::optional<std::string>)> done) override;
  void cancelAll() override;

  static constexpr qint64 kMaxBody = qint64{64} * 1024;

 private:
  struct Attempt {
    std::function<void(std::optional<std::string>)> done;
    QByteArray body;  // what has come so far, never more than kMaxBody + 1
  };
  void take(QNetworkReply* reply);
  void finished(QNetworkReply* reply);

  int deadlineMs_;
  QNetworkAccessManager* manager_ = nullptr;  // made at the first fetch, not at start-up
  QHash<QNetworkReply*, Attempt> pending_;
};

}  // namespace perchly
