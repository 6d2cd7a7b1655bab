// SPDX-License-Identifier: MIT
#include "shell/session_bus_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "shell/unix_socket.h"

namespace perchly {
namespace {

constexpr qsizetype kLongestAnswer = 512;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A D-Bus address value: %XX stands for a byte; nothing when an escape is cut short.
std::optional<std::string> unescaped(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') {
      out += value[i];
      continue;
    }
    if (i + 2 >= value.size()) return std::nullopt;
    const int high = hexDigit(value[i + 1]), low = hexDigit(value[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

}  // namespace

std::optional<std::string> localBusSocket(std::string_view address) {
  while (!address.empty()) {
    const std::size_t end = address.find(';');
    std::string_view entry = address.substr(0, end);
    address = end == std::string_view::npos ? std::string_view{} : address.substr(end + 1);
    if (!entry.starts_with("unix:")) continue;
    entry.remove_prefix(5);
    while (!entry.empty()) {
      const std::size_t comma = entry.find(',');
      const std::string_view pair = entry.substr(0, comma);
      entry = comma == std::string_view::npos ? std::string_view{} : entry.substr(comma + 1);
      for (const std::string_view key : {std::string_view("path="), std::string_view("abstract=")}) {
        if (!pair.starts_with(key)) continue;
        std::optional<std::string> value = unescaped(pair.substr(key.size()));
        if (!value || value->empty()) return std::nullopt;
        return key == "path=" ? *value : std::string(1, '\0') + *value;
      }
    }
  }
  return std::nullopt;
}

SessionBusQuestion::SessionBusQuestion(std::string_view address) {
  const std::optional<std::string> socket = localBusSocket(address);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (!socket || socket->size() >= sizeof addr.sun_path) return;
  std::memcpy(addr.sun_path, socket->data(), socket->size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + socket->size() +
                                             ((*socket)[0] == '\0' ? 0 : 1));
  UniqueFd fd = newLocalSocket();
  // A listener takes a local connection at once, or refuses it (nobody there, queue full).
  if (!fd.valid() || ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&addr), length) != 0) return;
  // A NUL, then the SASL line every client begins with; a bus answers OK or REJECTED.
  const QByteArray hello = QByteArray(1, '\0') + "AUTH EXTERNAL " +
                           QByteArray::number(static_cast<qulonglong>(::geteuid())).toHex() + "\r\n";
  if (!sendAll(fd.get(), hello, QDeadlineTimer(0))) return;
  fd_ = std::move(fd);
}

BusAnswer SessionBusQuestion::answer(std::chrono::milliseconds wait) {
  if (!fd_.valid()) return BusAnswer::Unchecked;
  const Heard heard = listenTo(fd_.get(), kLongestAnswer, QDeadlineTimer(wait));
  fd_ = UniqueFd();
  // A bus that hangs up at once holds nobody either.
  return !heard.bytes.isEmpty() || heard.hungUp ? BusAnswer::Answers : BusAnswer::Silent;
}

}  // namespace perchly
