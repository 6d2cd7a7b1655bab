// SPDX-License-Identifier: MIT
#include "shell/prepared_pictures.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace perchly {

const PreparedPicture* preparedPicture(const Picture& picture, int scale) {
  for (const PreparedPicture& s : preparedPictures())
    if (s.list == picture.list && s.index == picture.index && s.scale == scale) return &s;
  return nullptr;
}

std::size_t letGoOfPreparedPixels() {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  // Each picture's pixels, joined where one ends where the next begins (the build lays them out
  // one after the other); of each run, the whole pages inside it.
  struct Run {
    std::uintptr_t begin, end;
    const std::uint32_t* at;
  };
  std::vector<Run> runs;
  for (const PreparedPicture& p : preparedPictures()) {
    const auto begin = reinterpret_cast<std::uintptr_t>(p.pixels);
    runs.push_back({begin, begin + p.pixelValues().size_bytes(), p.pixels});
  }
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.begin < b.begin; });
  std::size_t released = 0;
  for (std::size_t i = 0; i < runs.size();) {
    Run joined = runs[i];
    for (++i; i < runs.size() && runs[i].begin <= joined.end; ++i)
      joined.end = std::max(joined.end, runs[i].end);
    const std::uintptr_t first = (joined.begin + page - 1) / page * page;
    const std::uintptr_t last = joined.end / page * page;
    if (last <= first) continue;
    // madvise takes a writable pointer; nothing is written through it.
    char* bytes = const_cast<char*>(reinterpret_cast<const char*>(joined.at)) + (first - joined.begin);
    if (::madvise(bytes, last - first, MADV_DONTNEED) == 0) released += last - first;
  }
  return released;
}

}  // namespace perchly
