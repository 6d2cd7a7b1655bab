// SPDX-License-Identifier: MIT
// Small jobs on files and folders that every writer and reader of the program shares. Plain
// POSIX; none of them follows or replaces anything but what its name says.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace perchly::links::files {

// The folder that holds path, as dirname(1) says it: "." for a bare name, "/" for "/x".
std::string folderOf(const std::string& path);

// Like mkdir -p, new folders made with mode (through the umask); folders that are there
// already are fine, whoever made them. True when path is a folder at the end.
bool makeFolders(const std::string& path, mode_t mode);

// Writes all of bytes to fd, going on after interruptions and short writes.
bool writeAll(int fd, std::string_view bytes);

// Makes a rename or a new name in folder durable. False when the folder cannot be synced.
bool syncFolder(const std::string& folder);

// The file at path (through symlinks) was changed less than ms milliseconds ago, or at a time
// ahead of the clock. A file that is not there has not changed.
bool changedWithin(const std::string& path, int ms);

enum class BoundedRead { Ok, Failed, TooBig };

// Reads fd (a regular file) to its end, in whole chunks, but stops once it has more than
// limit bytes: a file that grows while it is read, or says it is smaller than it is, is TooBig.
// bytes is empty unless Ok.
BoundedRead readBounded(int fd, std::size_t limit, std::string& bytes);

// Unsupported: the file system has no such locks (NFS takes flock only on a file opened for
// writing).
enum class LockResult { Locked, Unsupported, Busy, Failed };

// An exclusive advisory lock (flock) on fd, waiting for it until deadline. Polled rather than
// waited for, so that a caller held up by a stuck holder ends in time. Busy: still held by
// another when the deadline came.
LockResult lockUntil(int fd, std::chrono::steady_clock::time_point deadline);

}  // namespace perchly::links::files
