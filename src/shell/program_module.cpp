#include "shell/program_module.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace perchly {

namespace {

QString loaderError() {
  const char* error = ::dlerror();
  return error ? QString::fromLocal8Bit(error) : QStringLiteral("unknown error");
}

}  // namespace

void* openProgramModule(const QString& path, const char* interfaceSymbol, int interface, QString& why) {
  if (!QDir::isAbsolutePath(path)) {
    why = QStringLiteral("not an absolute path");
    return nullptr;
  }
  const QByteArray name = QFile::encodeName(path);
  // Opening anything but a regular file could block (a FIFO) or read a device.
  struct stat st {};
  if (::stat(name.constData(), &st) != 0) {
    why = QString::fromLocal8Bit(std::strerror(errno));
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    why = QStringLiteral("not a regular file");
    return nullptr;
  }
  // A path with a slash is opened as it is; RTLD_NOW finds a missing symbol now, not in a call.
  void* handle = ::dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    why = loaderError();
    return nullptr;
  }
  using InterfaceFunction = int (*)();
  auto found = reinterpret_cast<InterfaceFunction>(::dlsym(handle, interfaceSymbol));
  if (!found) {
    why = QStringLiteral("not a module of this program");
    return nullptr;
  }
  if (const int number = found(); number != interface) {
    why = QStringLiteral("a module of another build: interface %1, not %2").arg(number).arg(interface);
    return nullptr;
  }
  return handle;
}

}  // namespace perchly
