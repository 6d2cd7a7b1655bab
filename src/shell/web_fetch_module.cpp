#include "shell/web_fetch_module.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <dlfcn.h>

#include <cstdio>
#include <utility>

#include "shell/fetch_module.h"
#include "shell/program_module.h"

namespace perchly {

namespace {

void skipped(const QString& path, const QString& why) {
  std::fprintf(
      stderr, "Perchly-Blue: %s.\n",
      QCoreApplication::translate("UpdateCheck", "the update check is skipped: %1 cannot be used (%2)")
          .arg(path, why)
          .toLocal8Bit()
          .constData());
}

// Opens the module (program_module.h) and makes its fetch.
std::unique_ptr<WebFetch> openModule(const QString& path) {
  QString why;
  void* handle = openProgramModule(path, kFetchInterfaceSymbol, kFetchInterface, why);
  if (!handle) {
    skipped(path, why);
    return nullptr;
  }
  auto create = reinterpret_cast<FetchCreateFunction>(::dlsym(handle, kFetchCreateSymbol));
  if (!create) {
    skipped(path, QStringLiteral("not a fetch module of this program"));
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
