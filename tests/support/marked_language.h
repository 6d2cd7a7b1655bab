// SPDX-License-Identifier: MIT
#pragma once
// A stand-in for the user's language in the behaviour tests: while one lives, every text a user
// reads comes out marked with its context ("<Program>Are you sure ..."), so that a test sees
// which texts went through the language and which (names, addresses, reasons) did not.

#include <string>

#include "platform/texts.h"

namespace perchly::test {

class MarkedLanguage {
 public:
  MarkedLanguage() { setTranslation(marked); }
  ~MarkedLanguage() { setTranslation(nullptr); }
  MarkedLanguage(const MarkedLanguage&) = delete;
  MarkedLanguage& operator=(const MarkedLanguage&) = delete;

 private:
  static std::string marked(const char* context, const char* source) {
    return std::string("<") + context + ">" + source;
  }
};

}  // namespace perchly::test
