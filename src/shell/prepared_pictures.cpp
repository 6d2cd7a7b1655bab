// SPDX-License-Identifier: MIT
#include "shell/prepared_pictures.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace perchly {

const PreparedPicture* preparedPicture(const Picture& picture, int scale) {
  for (const PreparedPicture& s : preparedPictures())
    if (s.list == picture.list && s.index == picture.index && s.scale == scale) return &s;
  return nullptr;
}

std::size_t letGoOfPreparedPixels() {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  // The whole pages inside each picture's pixels, joined where they meet.
  std::vector<std::pair<std::uintptr_t, std::uintptr_t>> spans;
  for (const PreparedPicture& p : preparedPictures()) {
    const auto begin = reinterpret_cast<std::uintptr_t>(p.pixels);
    const std::uintptr_t end = begin + static_cast<std::uintptr_t>(p.width) *
                                           static_cast<std::uintptr_t>(p.height) * sizeof *p.pixels;
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = end / page * page;
    if (last > first) spans.emplace_back(first, last);
  }
  std::sort(spans.begin(), spans.end());
  std::size_t released = 0;
  for (std::size_t i = 0; i < spans.size();) {
    auto [first, last] = spans[i];
    for (++i; i < spans.size() && spans[i].first <= last; ++i) last = std::max(last, spans[i].second);
    if (::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) == 0) released += last - first;
  }
  return released;
}

}  // namespace perchly
