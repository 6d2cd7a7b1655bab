// SPDX-License-Identifier: MIT
/* A careless tool at full speed: changes a file for some seconds and prints how many times.
 *   flood rename|inplace|neighbour PATH SECONDS [BYTES-FILE]
 * rename: writes PATH.flood-tmp and renames it over PATH; inplace: rewrites PATH in place;
 * neighbour: the same two to PATH's sibling "neighbour.txt", never to PATH. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static void put(const char* path, const char* bytes, size_t n, int flags) {
  int fd = open(path, O_WRONLY | O_CREAT | flags, 0644);
  if (fd < 0) return;
  if (write(fd, bytes, n) < 0) perror("write");
  close(fd);
}

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  static char bytes[1 << 16];
  size_t n = 0;
  if (argc > 4) {
    FILE* f = fopen(argv[4], "rb");
    if (f) {
      n = fread(bytes, 1, sizeof bytes, f);
      fclose(f);
    }
  }
  char temp[4096], other[4096];
  snprintf(temp, sizeof temp, "%s.flood-tmp", argv[2]);
  snprintf(other, sizeof other, "%s", argv[2]);
  char* slash = strrchr(other, '/');
  snprintf(slash ? slash + 1 : other, sizeof other - (size_t)(slash ? slash + 1 - other : 0),
           "neighbour.txt");
  char otherTemp[4200];
  snprintf(otherTemp, sizeof otherTemp, "%s.flood-tmp", other);
  const double end = now() + atof(argv[3]);
  long count = 0;
  while (now() < end) {
    if (strcmp(argv[1], "rename") == 0) {
      put(temp, bytes, n, O_TRUNC);
      rename(temp, argv[2]);
    } else if (strcmp(argv[1], "inplace") == 0) {
      put(argv[2], bytes, n, O_TRUNC);
    } else {
      put(other, "busy\n", 5, O_TRUNC);
      put(otherTemp, "busier\n", 7, O_TRUNC);
      rename(otherTemp, other);
    }
    ++count;
  }
  printf("%ld\n", count);
  return 0;
}
