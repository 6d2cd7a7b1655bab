// SPDX-License-Identifier: MIT
// A fetch helper of another build: it answers, but greets as another build's helper does.

#include <unistd.h>

int main() {
  const char kOut[] = "perchly-fetch 0\n1.6";
  return ::write(STDOUT_FILENO, kOut, sizeof kOut - 1) == sizeof kOut - 1 ? 0 : 1;
}
