#include "shell/web_fetch_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <variant>

#include "shell/fetch_module.h"
#include "shell/unique_fd.h"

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

// Code is loaded only from where no one but root and the user can have put it: the file and
// its folder both theirs and writable by no one else.
std::optional<QString> foreignHands(const struct stat& st, const QString& what) {
  if (st.st_uid != 0 && st.st_uid != ::geteuid()) return what + QStringLiteral(" belongs to another user");
  if (st.st_mode & (S_IWGRP | S_IWOTH)) return what + QStringLiteral(" may be written by others");
  return std::nullopt;
}

QString errnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The module's file opened for loading, or why it is not. What is checked is what is loaded:
// the folder and the file are judged by their open descriptors, and the file is opened from the
// folder's. A symlink is followed to its end, and the file there is judged with its folder.
std::variant<UniqueFd, QString> openTrusted(const QByteArray& path, bool followed = false) {
  const qsizetype slash = path.lastIndexOf('/');
  const QByteArray folderName = slash == 0 ? QByteArray("/") : path.left(slash);
  const QByteArray name = path.mid(slash + 1);
  const QString file =
      followed ? QStringLiteral("its target ") + QFile::decodeName(path) : QStringLiteral("it");
  const QString folderWhat = followed ? QStringLiteral("the folder of its target ") + QFile::decodeName(path)
                                      : QStringLiteral("its folder");
  const UniqueFd folder(::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat st {};
  if (!folder.valid() || ::fstat(folder.get(), &st) != 0)
    return folderWhat + QStringLiteral(": ") + errnoText();
  if (auto why = foreignHands(st, folderWhat)) return *why;
  if (::fstatat(folder.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errnoText();
  if (S_ISLNK(st.st_mode) && !followed) {
    char* target = ::realpath(path.constData(), nullptr);
    if (!target) return QStringLiteral("its target: ") + errnoText();
    const QByteArray resolved(target);
    std::free(target);
    return openTrusted(resolved, true);
  }
  // Opening anything but a regular file could block (a FIFO) or read a device.
  if (!S_ISREG(st.st_mode)) return file + QStringLiteral(" is not a regular file");
  UniqueFd fd(::openat(folder.get(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat opened {};
  if (!fd.valid() || ::fstat(fd.get(), &opened) != 0) return errnoText();
  if (!S_ISREG(opened.st_mode) || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev)
    return file + QStringLiteral(" changed while it was looked at");
  if (auto why = foreignHands(opened, file)) return *why;
  return fd;
}

// Opens the module and makes its fetch. A module that was opened stays open even when it is
// refused: code of it may have run, and closing a library that uses Qt is not safe.
std::unique_ptr<WebFetch> openModule(const QString& path) {
  if (!QDir::isAbsolutePath(path)) {
    skipped(path, QStringLiteral("not an absolute path"));
    return nullptr;
  }
  auto opened = openTrusted(QFile::encodeName(path));
  if (const QString* why = std::get_if<QString>(&opened)) {
    skipped(path, *why);
    return nullptr;
  }
  // The checked file itself is loaded, through its descriptor, not whatever its name means now.
  UniqueFd& fd = std::get<UniqueFd>(opened);
  const QByteArray name = "/proc/self/fd/" + QByteArray::number(fd.get());
  // A path with a slash is opened as it is; RTLD_NOW finds a missing symbol now, not in a call.
  void* handle = ::dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    skipped(path, loaderError().replace(QString::fromLatin1(name), path));
    return nullptr;
  }
  // The loader knows the module by that name, and would hand it out again for a later file
  // opened under the same number: the number stays taken for as long as the module is loaded.
  fd.release();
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
