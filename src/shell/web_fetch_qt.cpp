#include "shell/web_fetch_qt.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "platform/web_address.h"

namespace perchly {

QtWebFetch::QtWebFetch() = default;

QtWebFetch::~QtWebFetch() { cancelAll(); }

void QtWebFetch::fetch(const std::string& address, std::function<void(std::optional<std::string>)> done) {
  if (!isWebAddress(address)) {
    done(std::nullopt);
    return;
  }
  if (!manager_) {
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    manager_ = new QNetworkAccessManager(this);
  }
  QNetworkRequest request(QUrl(QString::fromStdString(address), QUrl::TolerantMode));
  request.setTransferTimeout(kTimeoutMs);
  // Redirects are followed only to other web addresses.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  QNetworkReply* reply = manager_->get(request);
  pending_.emplace(reply, std::move(done));
  connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& url) {
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
      emit reply->redirectAllowed();
    else
      reply->abort();
  });
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
    if (received > kMaxBody) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void QtWebFetch::finished(QNetworkReply* reply) {
  auto done = pending_.take(reply);
  reply->deleteLater();
  if (!done) return;
  int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // An error page still carries a body: only a good answer counts.
  if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
    done(std::nullopt);
    return;
  }
  QByteArray body = reply->read(kMaxBody + 1);
  if (body.size() > kMaxBody) {
    done(std::nullopt);
    return;
  }
  done(body.toStdString());
}

void QtWebFetch::cancelAll() {
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto it = pending.begin(); it != pending.end(); ++it) {
    it.key()->disconnect(this);
    it.key()->abort();
    it.key()->deleteLater();
  }
}

}  // namespace perchly
