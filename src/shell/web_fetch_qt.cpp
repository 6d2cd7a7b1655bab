// SPDX-License-Identifier: MIT
#include "shell/web_fetch_qt.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "platform/web_address.h"

namespace perchly {

QtWebFetch::QtWebFetch(int deadlineMs) : deadlineMs_(deadlineMs) {}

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
  // Redirects are followed only to other web addresses.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  QNetworkReply* reply = manager_->get(request);
  // The network library reads ahead only this far, so a bigger answer is never taken in whole.
  reply->setReadBufferSize(kMaxBody + 1);
  pending_.insert(reply, Attempt{std::move(done), {}});
  connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& url) {
    if (auto it = pending_.find(reply); it != pending_.end()) it->body.clear();
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
      emit reply->redirectAllowed();
    else
      reply->abort();
  });
  connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
    if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kMaxBody) reply->abort();
  });
  connect(reply, &QNetworkReply::readyRead, this, [this, reply] { take(reply); });
  connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
  // One deadline for the whole attempt: an answer that trickles in ends as surely as silence.
  auto* deadline = new QTimer(reply);
  deadline->setSingleShot(true);
  connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
  deadline->start(deadlineMs_);
}

void QtWebFetch::take(QNetworkReply* reply) {
  auto it = pending_.find(reply);
  if (it == pending_.end()) return;
  it->body += reply->read(kMaxBody + 1 - it->body.size());
  // Past the bound the answer is refused: the transfer ends here, not at its end.
  if (it->body.size() > kMaxBody) reply->abort();
}

void QtWebFetch::finished(QNetworkReply* reply) {
  reply->deleteLater();
  Attempt attempt = pending_.take(reply);
  if (!attempt.done) return;
  int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // An error page still carries a body: only a good answer counts. An aborted reply is closed.
  if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
    attempt.done(std::nullopt);
    return;
  }
  attempt.body += reply->read(kMaxBody + 1 - attempt.body.size());
  if (attempt.body.size() > kMaxBody) {
    attempt.done(std::nullopt);
    return;
  }
  attempt.done(attempt.body.toStdString());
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
