// SPDX-License-Identifier: MIT
// The session bus's first answer, against stand-in buses on real sockets: one that answers, one
// that hangs up, one that takes the connection and stays silent, and addresses with nothing to ask.

#include "shell/session_bus_check.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "shell/unique_fd.h"
#include "support/case_names.h"

namespace perchly {
namespace {

using perchly::test::PrintTo;
using std::chrono::milliseconds;

struct Parse {
  const char* name;
  const char* address;
  std::optional<std::string> socket;
};

class BusAddress : public testing::TestWithParam<Parse> {};

TEST_P(BusAddress, NamesItsFirstLocalSocket) {
  EXPECT_EQ(localBusSocket(GetParam().address), GetParam().socket);
}

const Parse kParses[] = {
    {"Path", "unix:path=/run/user/1000/bus", "/run/user/1000/bus"},
    {"PathWithGuid", "unix:path=/tmp/b,guid=0123abcd", "/tmp/b"},
    {"Abstract", "unix:abstract=/tmp/dbus-x,guid=1", std::string(1, '\0') + "/tmp/dbus-x"},
    {"Escaped", "unix:path=/tmp/a%20b%2cc", "/tmp/a b,c"},
    {"AfterTcp", "tcp:host=localhost,port=1;unix:path=/tmp/second", "/tmp/second"},
    {"TcpOnly", "tcp:host=localhost,port=1", std::nullopt},
    {"Empty", "", std::nullopt},
    {"EmptyPath", "unix:path=", std::nullopt},
    {"EscapeCutShort", "unix:path=/tmp/a%2", std::nullopt},
    {"EscapeNotHex", "unix:path=/tmp/a%zz", std::nullopt},
    {"TmpdirOnly", "unix:tmpdir=/tmp", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Addresses, BusAddress, testing::ValuesIn(kParses), test::CaseName<Parse>);

// A stand-in bus at a socket file: it takes one connection and does what it is told with it.
class StandInBus {
 public:
  enum class Does { Answer, HangUp, StaySilent };
  explicit StandInBus(Does does) : path_(dir_.filePath("bus").toStdString()) {
    fd_ = UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path_.c_str(), path_.size());
    EXPECT_EQ(::bind(fd_.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(::listen(fd_.get(), 4), 0);
    server_ = std::thread([this, does] {
      UniqueFd peer(::accept(fd_.get(), nullptr, nullptr));
      char buf[256];
      const ssize_t n = ::read(peer.get(), buf, sizeof buf);
      heard_ = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
      if (does == Does::Answer) {
        const char ok[] = "OK 0123456789abcdef\r\n";
        EXPECT_GT(::write(peer.get(), ok, sizeof ok - 1), 0);
      }
      if (does != Does::StaySilent) return;
      // Silent until the client goes.
      while (::read(peer.get(), buf, sizeof buf) > 0) {
      }
    });
  }
  ~StandInBus() { finish(); }
  StandInBus(const StandInBus&) = delete;
  StandInBus& operator=(const StandInBus&) = delete;

  std::string address() const { return "unix:path=" + path_; }
  // What the client said first, once the stand-in is done with it.
  const std::string& finish() {
    if (server_.joinable()) server_.join();
    return heard_;
  }

 private:
  QTemporaryDir dir_;
  std::string path_;
  UniqueFd fd_;
  std::thread server_;
  std::string heard_;
};

TEST(SessionBus, AnsweringBusAnswersAndWasAskedAsAClientAsks) {
  StandInBus bus(StandInBus::Does::Answer);
  SessionBusQuestion question(bus.address());
  EXPECT_EQ(question.answer(milliseconds(5000)), BusAnswer::Answers);
  const std::string uid = std::to_string(::geteuid());
  std::string hexUid;
  for (const char c : uid) hexUid += "3" + std::string(1, c);  // the digits' ASCII codes in hex
  EXPECT_EQ(bus.finish(), std::string(1, '\0') + "AUTH EXTERNAL " + hexUid + "\r\n");
  // Asked once: the socket is closed after.
  EXPECT_EQ(question.answer(milliseconds(5000)), BusAnswer::Unchecked);
}

TEST(SessionBus, BusThatHangsUpHoldsNobody) {
  StandInBus bus(StandInBus::Does::HangUp);
  SessionBusQuestion question(bus.address());
  EXPECT_EQ(question.answer(milliseconds(5000)), BusAnswer::Answers);
}

TEST(SessionBus, SilentBusIsSilentOnceTheWaitIsOver) {
  StandInBus bus(StandInBus::Does::StaySilent);
  SessionBusQuestion question(bus.address());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(question.answer(milliseconds(300)), BusAnswer::Silent);
  EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(300));
}

TEST(SessionBus, NothingToAskIsUnchecked) {
  QTemporaryDir dir;
  for (const std::string& address :
       {std::string(), std::string("tcp:host=localhost,port=1"),
        "unix:path=" + dir.filePath("nobody").toStdString(), std::string(kNoBusAddress)}) {
    SessionBusQuestion question(address);
    EXPECT_EQ(question.answer(milliseconds(5000)), BusAnswer::Unchecked) << address;
  }
}

}  // namespace
}  // namespace perchly
