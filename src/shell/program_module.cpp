// SPDX-License-Identifier: MIT
#include "shell/program_module.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

#include <variant>

#include "shell/trusted_file.h"

namespace perchly {

namespace {

QString loaderError() {
  const char* error = ::dlerror();
  return error ? QString::fromLocal8Bit(error)
               : QCoreApplication::translate("ProgramModule", "unknown error");
}

}  // namespace

void* openProgramModule(const QString& path, const char* interfaceSymbol, int interface, QString& why) {
  auto opened = openTrustedFile(path);
  if (const QString* refused = std::get_if<QString>(&opened)) {
    why = *refused;
    return nullptr;
  }
  // The checked file itself is loaded, through its descriptor, not whatever its name means now.
  auto& fd = std::get<UniqueFd>(opened);
  const QByteArray name = "/proc/self/fd/" + QByteArray::number(fd.get());
  // A path with a slash is opened as it is; RTLD_NOW finds a missing symbol now, not in a call.
  void* handle = ::dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    why = loaderError().replace(QString::fromLatin1(name), path);
    return nullptr;
  }
  // The loader knows the module by that name, and would hand it out again for a later file
  // opened under the same number: the number stays taken for as long as the module is loaded.
  fd.release();
  using InterfaceFunction = int (*)();
  auto found = reinterpret_cast<InterfaceFunction>(::dlsym(handle, interfaceSymbol));
  if (!found) {
    why = QCoreApplication::translate("ProgramModule", "not a module of this program");
    return nullptr;
  }
  if (const int number = found(); number != interface) {
    why = QCoreApplication::translate("ProgramModule", "a module of another build: interface %1, not %2")
              .arg(number)
              .arg(interface);
    return nullptr;
  }
  return handle;
}

}  // namespace perchly
