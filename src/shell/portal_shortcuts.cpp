// SPDX-License-Identifier: MIT
#include "shell/portal_shortcuts.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QList>
#include <QRegularExpression>
#include <QTimer>
#include <QVariantMap>

#include <utility>

#include "shell/portal_names.h"

namespace perchly {

struct PortalShortcut {
  QString id;
  QVariantMap properties;
};

// As the portal writes a shortcut: (sa{sv}).
QDBusArgument& operator<<(QDBusArgument& out, const PortalShortcut& s) {
  out.beginStructure();
  out << s.id << s.properties;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, PortalShortcut& s) {
  in.beginStructure();
  in >> s.id >> s.properties;
  in.endStructure();
  return in;
}

}  // namespace perchly

Q_DECLARE_METATYPE(perchly::PortalShortcut)

namespace perchly {

namespace {

const QString kService = QLatin1String(portal::kService);
const QString kPath = QLatin1String(portal::kPath);
const QString kPortalInterface = QLatin1String(portal::kGlobalShortcuts);
const QString kRegistryInterface = QStringLiteral("org.freedesktop.host.portal.Registry");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
// A call is answered at once; a request's response may wait for the user's consent.
constexpr int kCallMs = 5000;
constexpr int kResponseMs = 60000;

QDBusConnection bus() { return QDBusConnection::sessionBus(); }

bool meansNoPortal(const QDBusError& error) { return portal::meansNoPortal(error.name().toStdString()); }

// A D-Bus object path: "/" or "/"-separated names of letters, digits and "_".
bool isObjectPath(const QString& path) {
  static const QRegularExpression kPathRule(QStringLiteral("^/([A-Za-z0-9_]+(/[A-Za-z0-9_]+)*)?$"));
  return kPathRule.match(path).hasMatch();
}

// A variant's text when it holds a string or an object path, else empty.
QString pathOrText(const QVariant& v) {
  if (v.typeId() == QMetaType::QString) return v.toString();
  if (v.typeId() == qMetaTypeId<QDBusObjectPath>()) return v.value<QDBusObjectPath>().path();
  return {};
}

}  // namespace

PortalShortcuts::PortalShortcuts() : timeout_(new QTimer(this)) {
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<QList<PortalShortcut>>();
  timeout_->setSingleShot(true);
  connect(timeout_, &QTimer::timeout, this,
          [this] { fail(QCoreApplication::translate("GlobalKeys", "it did not answer")); });
}

PortalShortcuts::~PortalShortcuts() = default;

void PortalShortcuts::bind(const std::string& appId, const std::vector<ShortcutSpec>& shortcuts,
                           ShortcutEvents events) {
  appId_ = appId;
  shortcuts_ = shortcuts;
  events_ = std::move(events);
  if (!bus().isConnected()) {
    step_ = Step::Over;
    QTimer::singleShot(0, this, [this] { events_.ready(false, {}); });
    return;
  }
  watcher_ = new QDBusServiceWatcher(kService, bus(), QDBusServiceWatcher::WatchForUnregistration, this);
  connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
    if (step_ == Step::Bound) {
      step_ = Step::Over;
      events_.lost(QCoreApplication::translate("GlobalKeys", "the desktop's shortcut service went away")
                       .toStdString());
    } else {
      fail(QCoreApplication::translate("GlobalKeys", "it went away"));
    }
  });
  askVersion();
}

void PortalShortcuts::askVersion() {
  step_ = Step::Version;
  QDBusMessage call = QDBusMessage::createMethodCall(
      kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  call << kPortalInterface << QStringLiteral("version");
  auto* watch = new QDBusPendingCallWatcher(bus().asyncCall(call, kCallMs), this);
  connect(watch, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    if (step_ != Step::Version) return;
    const QDBusPendingReply<QDBusVariant> reply = *w;
    if (reply.isError()) {
      if (meansNoPortal(reply.error())) {
        step_ = Step::Over;
        events_.ready(false, {});
      } else {
        fail(reply.error().message());
      }
      return;
    }
    const QVariant version = reply.value().variant();
    if (version.typeId() != QMetaType::UInt) {
      fail(QCoreApplication::translate("GlobalKeys", "its version is no number"));
      return;
    }
    if (version.toUInt() < portal::kLeastVersion) {
      step_ = Step::Over;
      events_.ready(false, {});
      return;
    }
    registerApp();
  });
}

void PortalShortcuts::registerApp() {
  step_ = Step::Register;
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kRegistryInterface, QStringLiteral("Register"));
  call << QString::fromStdString(appId_) << QVariantMap();
  auto* watch = new QDBusPendingCallWatcher(bus().asyncCall(call, kCallMs), this);
  // Without a registry the desktop knows the program otherwise; either way the session is next.
  connect(watch, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    if (step_ == Step::Register) createSession();
  });
}

QString PortalShortcuts::newToken() { return QStringLiteral("perchly%1").arg(++tokens_); }

bool PortalShortcuts::awaitRequest(const QString& token) {
  QString sender = bus().baseService().mid(1);
  sender.replace(u'.', u'_');
  requestPath_ = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
  timeout_->start(kResponseMs);
  return bus().connect(kService, requestPath_, kRequestInterface, QStringLiteral("Response"), this,
                       SLOT(response(QDBusMessage)));
}

void PortalShortcuts::createSession() {
  step_ = Step::Session;
  const QString handle = newToken();
  if (!awaitRequest(handle)) {
    fail(QCoreApplication::translate("GlobalKeys", "its answers cannot be heard"));
    return;
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kPortalInterface, QStringLiteral("CreateSession"));
  call << QVariantMap{{QStringLiteral("handle_token"), handle},
                      {QStringLiteral("session_handle_token"), newToken()}};
  auto* watch = new QDBusPendingCallWatcher(bus().asyncCall(call, kCallMs), this);
  connect(watch, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> reply = *w;
    if (step_ != Step::Session) return;
    if (reply.isError())
      fail(QCoreApplication::translate("GlobalKeys", "it refused the session (%1)")
               .arg(reply.error().message()));
  });
}

void PortalShortcuts::bindShortcuts() {
  step_ = Step::Bind;
  const QString handle = newToken();
  if (!awaitRequest(handle)) {
    fail(QCoreApplication::translate("GlobalKeys", "its answers cannot be heard"));
    return;
  }
  QList<PortalShortcut> list;
  for (const ShortcutSpec& s : shortcuts_)
    list.push_back({QString::fromStdString(s.id),
                    {{QStringLiteral("description"), QString::fromStdString(s.description)},
                     {QStringLiteral("preferred_trigger"), QString::fromStdString(s.trigger)}}});
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kPortalInterface, QStringLiteral("BindShortcuts"));
  call << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(list) << QString()
       << QVariantMap{{QStringLiteral("handle_token"), handle}};
  auto* watch = new QDBusPendingCallWatcher(bus().asyncCall(call, kCallMs), this);
  connect(watch, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> reply = *w;
    if (step_ != Step::Bind) return;
    if (reply.isError())
      fail(QCoreApplication::translate("GlobalKeys", "it refused the shortcuts (%1)")
               .arg(reply.error().message()));
  });
}

void PortalShortcuts::response(const QDBusMessage& message) {
  if (message.path() != requestPath_ || (step_ != Step::Session && step_ != Step::Bind)) return;
  bus().disconnect(kService, requestPath_, kRequestInterface, QStringLiteral("Response"), this,
                   SLOT(response(QDBusMessage)));
  timeout_->stop();
  const QList<QVariant> args = message.arguments();
  if (args.size() != 2 || args[0].typeId() != QMetaType::UInt ||
      args[1].typeId() != qMetaTypeId<QDBusArgument>()) {
    fail(QCoreApplication::translate("GlobalKeys", "it answered nonsense"));
    return;
  }
  if (const uint code = args[0].toUInt(); code != 0) {
    fail((step_ == Step::Session
              ? QCoreApplication::translate("GlobalKeys", "it refused the session (response %1)")
              : QCoreApplication::translate("GlobalKeys", "it refused the shortcuts (response %1)"))
             .arg(code));
    return;
  }
  const auto results = qdbus_cast<QVariantMap>(args[1].value<QDBusArgument>());
  if (step_ == Step::Session) {
    session_ = pathOrText(results.value(QStringLiteral("session_handle")));
    if (!isObjectPath(session_)) {
      fail(QCoreApplication::translate("GlobalKeys", "it answered nonsense"));
      return;
    }
    bindShortcuts();
    return;
  }
  ready();
}

void PortalShortcuts::ready() {
  step_ = Step::Bound;
  bus().connect(kService, kPath, kPortalInterface, QStringLiteral("Activated"), this,
                SLOT(activated(QDBusMessage)));
  bus().connect(kService, kPath, kPortalInterface, QStringLiteral("Deactivated"), this,
                SLOT(deactivated(QDBusMessage)));
  events_.ready(true, {});
}

void PortalShortcuts::activated(const QDBusMessage& message) { keyEvent(message, true); }

void PortalShortcuts::deactivated(const QDBusMessage& message) { keyEvent(message, false); }

void PortalShortcuts::keyEvent(const QDBusMessage& message, bool down) {
  if (step_ != Step::Bound) return;
  const QList<QVariant> args = message.arguments();
  if (args.size() < 2 || pathOrText(args[0]) != session_ || args[1].typeId() != QMetaType::QString) return;
  const std::string id = args[1].toString().toStdString();
  for (const ShortcutSpec& s : shortcuts_)
    if (s.id == id) events_.key(id, down);
}

void PortalShortcuts::fail(const QString& why) {
  if (step_ == Step::Over || step_ == Step::Bound) return;
  step_ = Step::Over;
  timeout_->stop();
  events_.ready(false, why.toStdString());
}

}  // namespace perchly
