// SPDX-License-Identifier: MIT
#pragma once
// A file descriptor closed with its owner.

#include <unistd.h>

#include <utility>

namespace perchly {

class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  ~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) UniqueFd(std::move(other)).swap(*this);
    return *this;
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }

 private:
  void swap(UniqueFd& other) noexcept { std::swap(fd_, other.fd_); }
  int fd_;
};

}  // namespace perchly
