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
  // The whole pages inside each picture's pixels, joined where they meet; each is reached from
  // its picture's own pointer.
  struct Span {
    std::uintptr_t first, last;
    char* at;
  };
  std::vector<Span> spans;
  for (const PreparedPicture& p : preparedPictures()) {
    const auto begin = reinterpret_cast<std::uintptr_t>(p.pixels);
    const std::uintptr_t end = begin + static_cast<std::uintptr_t>(p.width) *
                                           static_cast<std::uintptr_t>(p.height) * sizeof *p.pixels;
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = end / page * page;
    // madvise takes a writable pointer; nothing is written through it.
    char* bytes = const_cast<char*>(reinterpret_cast<const char*>(p.pixels));
    if (last > first) spans.push_back({first, last, bytes + (first - begin)});
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
  std::size_t released = 0;
  for (std::size_t i = 0; i < spans.size();) {
    Span joined = spans[i];
    for (++i; i < spans.size() && spans[i].first <= joined.last; ++i)
      joined.last = std::max(joined.last, spans[i].last);
    if (::madvise(joined.at, joined.last - joined.first, MADV_DONTNEED) == 0)
      released += joined.last - joined.first;
  }
  return released;
}

}  // namespace perchly
