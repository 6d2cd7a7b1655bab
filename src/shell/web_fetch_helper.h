#pragma once
// The program's web fetch: the fetch module beside the program (fetch_module.h), opened at the
// first fetch. It is loaded only when it and its folder (and, for a symlink, the file it leads
// to and that file's folder) belong to root or the user and no one else may write them. When the
// module is missing, not theirs alone or cannot be used, one line says why on stderr and every
// fetch ends as a failed download does: without an answer, from the event loop.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ports.h"

namespace perchly {

class ModuleWebFetch final : public QObject, public WebFetch {
 public:
  // The module in the program's own folder.
  static QString besideProgram();

  // `modulePath` must be absolute: the module is never looked for on a search path.
  explicit ModuleWebFetch(QString modulePath = besideProgram());
  ~ModuleWebFetch() override;
  ModuleWebFetch(const ModuleWebFetch&) = delete;
  ModuleWebFetch& operator=(const ModuleWebFetch&) = delete;

  void fetch(const std::string& address, std::function<void(std::optional<std::string>)> done) override;
  void cancelAll() override;

 private:
  using Done = std::function<void(std::optional<std::string>)>;
  // The module's fetch, opened on the first call; nothing when it cannot be had.
  WebFetch* module();
  void failLater(Done done);
  void answerFailures();

  QString path_;
  bool tried_ = false;
  std::unique_ptr<WebFetch> fetch_;
  // Fetches that end without an answer once control is back in the event loop.
  std::vector<Done> failing_;
  // Counts the cancels, so a batch being answered stops at one.
  unsigned cancels_ = 0;
};

}  // namespace perchly
