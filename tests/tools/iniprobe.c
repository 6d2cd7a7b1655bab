// SPDX-License-Identifier: MIT
/* Asks the Windows profile functions (under Wine) how they read and write an INI file.
 *
 *   iniprobe.exe FILE get SECTION KEY [DEFAULT]   value, count returned
 *   iniprobe.exe FILE keys SECTION [BUFSIZE]      key names, NUL shown as |
 *   iniprobe.exe FILE sections [BUFSIZE]          section names, NUL shown as |
 *   iniprobe.exe FILE set SECTION KEY VALUE       write, result
 *   iniprobe.exe FILE delkey SECTION KEY          remove a key, result
 *   iniprobe.exe FILE delsec SECTION              remove a section, result
 *
 * Arguments may hold \xHH escapes (so a probe can ask for odd names). Output escapes every byte
 * below 0x20 or from 0x7f up as \xHH, a backslash as \\, so any answer can be diffed as text. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

static char* unescape(const char* s) {
  char *out = malloc(strlen(s) + 1), *o = out;
  while (*s) {
    if (s[0] == '\\' && s[1] == 'x' && s[2] && s[3]) {
      char hex[3] = {s[2], s[3], 0};
      *o++ = (char)strtol(hex, NULL, 16);
      s += 4;
    } else if (s[0] == '\\' && s[1] == '\\') {
      *o++ = '\\';
      s += 2;
    } else {
      *o++ = *s++;
    }
  }
  *o = 0;
  return out;
}

static void show(const char* buf, DWORD n, int nulAsBar) {
  for (DWORD i = 0; i < n; i++) {
    unsigned char c = (unsigned char)buf[i];
    if (c == 0 && nulAsBar)
      putchar('|');
    else if (c == '\\')
      fputs("\\\\", stdout);
    else if (c < 0x20 || c >= 0x7f)
      printf("\\x%02X", c);
    else
      putchar(c);
  }
}

int main(int argc, char** argv) {
  static char buf[1 << 16];
  if (argc < 3) return 2;
  char path[MAX_PATH];
  if (!GetFullPathNameA(argv[1], MAX_PATH, path, NULL)) return 2;
  const char* cmd = argv[2];
  if (!strcmp(cmd, "get") && argc >= 5) {
    DWORD n = GetPrivateProfileStringA(unescape(argv[3]), unescape(argv[4]),
                                       argc > 5 ? unescape(argv[5]) : NULL, buf, 255, path);
    printf("[");
    show(buf, n, 0);
    printf("] n=%lu\n", (unsigned long)n);
  } else if (!strcmp(cmd, "keys") && argc >= 4) {
    DWORD size = argc > 4 ? (DWORD)atoi(argv[4]) : 8192;
    DWORD n = GetPrivateProfileStringA(unescape(argv[3]), NULL, "", buf, size, path);
    printf("[");
    show(buf, n, 1);
    printf("] n=%lu\n", (unsigned long)n);
  } else if (!strcmp(cmd, "sections")) {
    DWORD size = argc > 3 ? (DWORD)atoi(argv[3]) : 8192;
    DWORD n = GetPrivateProfileStringA(NULL, NULL, "", buf, size, path);
    printf("[");
    show(buf, n, 1);
    printf("] n=%lu\n", (unsigned long)n);
  } else if (!strcmp(cmd, "set") && argc >= 6) {
    BOOL r = WritePrivateProfileStringA(unescape(argv[3]), unescape(argv[4]), unescape(argv[5]), path);
    printf("r=%d\n", r ? 1 : 0);
  } else if (!strcmp(cmd, "delkey") && argc >= 5) {
    BOOL r = WritePrivateProfileStringA(unescape(argv[3]), unescape(argv[4]), NULL, path);
    printf("r=%d\n", r ? 1 : 0);
  } else if (!strcmp(cmd, "delsec") && argc >= 4) {
    BOOL r = WritePrivateProfileStringA(unescape(argv[3]), NULL, NULL, path);
    printf("r=%d\n", r ? 1 : 0);
  } else {
    return 2;
  }
  return 0;
}
