// SPDX-License-Identifier: MIT
#pragma once
// The program's message boxes, counted while they wait for the user: a box is modal, but the
// loop inside it still hears the outside world, which must not act behind the question.

#include <string>

#include "platform/ports.h"

namespace perchly {

class QuestionWatch final : public Dialogs {
 public:
  explicit QuestionWatch(Dialogs& dialogs) : dialogs_(dialogs) {}

  MessageAnswer messageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                           MessageIcon icon) override {
    ++open_;
    const MessageAnswer answer = dialogs_.messageBox(text, title, buttons, icon);
    --open_;
    return answer;
  }
  // A message box is on screen, waiting for its answer.
  bool asking() const { return open_ > 0; }

 private:
  Dialogs& dialogs_;
  int open_ = 0;
};

}  // namespace perchly
