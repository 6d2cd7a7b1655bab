// SPDX-License-Identifier: MIT
#pragma once
// Whether the session bus answers at all. Qt's accessibility bridge connects to it on the main
// thread, with no deadline, when the first window is made: a bus that takes the connection and
// never speaks would keep the tab from ever showing. A bus that is not there fails at once and
// needs no check.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "shell/unique_fd.h"

namespace perchly {

enum class BusAnswer {
  Answers,    // it answered the first words of a connection, or hung up
  Unchecked,  // nothing to ask (no address, nobody listening, a transport not checked here)
  Silent,     // it took the connection and said nothing within the wait
};

// The socket path of the first local (unix:path= or unix:abstract=) entry of a D-Bus address,
// its escapes undone; an abstract name starts with a NUL. Nothing when there is none.
std::optional<std::string> localBusSocket(std::string_view address);

// The handshake's first words, said to the bus at once and heard out later: the start goes on
// while the bus answers.
class SessionBusQuestion {
 public:
  explicit SessionBusQuestion(std::string_view address);
  // What the bus said, waiting at most wait for it; asked once, the socket is closed.
  BusAnswer answer(std::chrono::milliseconds wait);

 private:
  UniqueFd fd_;  // open while the question waits for its answer
};

// Long enough for a bus on a loaded desktop; a silent one holds the start this long.
constexpr std::chrono::milliseconds kBusAnswerWait{3000};
// An address that fails at once, for Qt's clients while the bus is silent.
constexpr const char* kNoBusAddress = "unix:path=/dev/null/no-bus";

}  // namespace perchly
