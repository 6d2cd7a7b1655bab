#include "shell/web_fetch_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "shell/fetch_module.h"

namespace perchly {

namespace {

void skipped(const QString& path, const QString& why) {
  std::fprintf(stderr, "Perchly-Blue: the update check is skipped: %s cannot be used (%s).\n",
               QFile::encodeName(path).constData(), why.toLocal8Bit().constData());
}

QString loaderError() {
  const char* error = ::dlerror();
  return error ? QString::fromLocal8Bit(error) : QStringLiteral("unknown error");
}

// Opens the module and makes its fetch. A module that was opened stays open even when it is
// refused: code of it may have run, and closing a library that uses Qt is not safe.
std::unique_ptr<WebFetch> openModule(const QString& path) {
  if (!QDir::isAbsolutePath(path)) {
    skipped(path, QStringLiteral("not an absolute path"));
    return nullptr;
  }
  const QByteArray name = QFile::encodeName(path);
  // Opening anything but a regular file could block (a FIFO) or read a device.
  struct stat st {};
  if (::stat(name.constData(), &st) != 0) {
    skipped(path, QString::fromLocal8Bit(std::strerror(errno)));
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    skipped(path, QStringLiteral("not a regular file"));
    return nullptr;
  }
  // A path with a slash is opened as it is; RTLD_NOW finds a missing symbol now, not in a call.
  void* handle = ::dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    skipped(path, loaderError());
    return nullptr;
  }
  auto interface = reinterpret_cast<FetchInterfaceFunction>(::dlsym(handle, kFetchInterfaceSymbol));
  auto create = reinterpret_cast<FetchCreateFunction>(::dlsym(handle, kFetchCreateSymbol));
  if (!interface || !create) {
    skipped(path, QStringLiteral("not a fetch module of this program"));
    return nullptr;
  }
  if (const int found = interface(); found != kFetchInterface) {
    skipped(path, QStringLiteral("a fetch module of another build: interface %1, not %2")
                      .arg(found)
                      .arg(kFetchInterface));
    return nullptr;
  }
  std::unique_ptr<WebFetch> fetch(create());
  if (!fetch) skipped(path, QStringLiteral("it made no fetch"));
  return fetch;
}

}  // namespace

QString ModuleWebFetch::besideProgram() {
  return QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(kFetchModuleFile);
}

ModuleWebFetch::ModuleWebFetch(QString modulePath) : path_(std::move(modulePath)) {}

ModuleWebFetch::~ModuleWebFetch() {
  cancelAll();
  // The module's own code takes its fetch down; the module stays loaded until the end.
  fetch_.reset();
}

WebFetch* ModuleWebFetch::module() {
  if (!tried_) {
    tried_ = true;
    fetch_ = openModule(path_);
  }
  return fetch_.get();
}

void ModuleWebFetch::fetch(const std::string& address, std::function<void(std::optional<std::string>)> done) {
  if (WebFetch* web = module()) {
    web->fetch(address, std::move(done));
    return;
  }
  failLater(std::move(done));
}

void ModuleWebFetch::failLater(Done done) {
  if (failing_.empty()) QTimer::singleShot(0, this, &ModuleWebFetch::answerFailures);
  failing_.push_back(std::move(done));
}

void ModuleWebFetch::answerFailures() {
  // A handler may fetch again (that one waits for the next turn of the loop) or cancel the rest.
  std::vector<Done> failing = std::exchange(failing_, {});
  const unsigned cancels = cancels_;
  for (Done& done : failing) {
    if (cancels_ != cancels) return;
    done(std::nullopt);
  }
}

void ModuleWebFetch::cancelAll() {
  ++cancels_;
  failing_.clear();
  if (fetch_) fetch_->cancelAll();
}

}  // namespace perchly
