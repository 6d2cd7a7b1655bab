// SPDX-License-Identifier: MIT
#pragma once
// The message boxes on Qt.

#include <string>

#include "platform/ports.h"

namespace perchly {

class QtDialogs final : public Dialogs {
 public:
  MessageAnswer messageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                           MessageIcon icon) override;
};

}  // namespace perchly
