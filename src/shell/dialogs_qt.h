// SPDX-License-Identifier: MIT
#pragma once
// The message boxes on Qt.

#include <string>

#include "platform/ports.h"

namespace perchly {

class QtDialogs final : public Dialogs {
 public:
  int messageBox(const std::string& text, const std::string& title, int style) override;
};

}  // namespace perchly
