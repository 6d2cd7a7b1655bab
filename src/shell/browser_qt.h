// SPDX-License-Identifier: MIT
#pragma once
// "Open this address" through the desktop's browser. Only what perchly::isWebAddress accepts
// (absolute http and https addresses with a host, the rule the behaviour uses too) and QUrl can
// read is ever handed on, percent-encoded; anything else is dropped, so no text can become a
// program or a file.

#include <QUrl>

#include <optional>
#include <string>

#include "platform/ports.h"

namespace perchly {

class QtBrowser final : public Browser {
 public:
  bool openUrl(const std::string& url) override;

  // The address as it would be opened, or nothing when it is refused.
  static std::optional<QUrl> webAddress(const std::string& url);
};

}  // namespace perchly
