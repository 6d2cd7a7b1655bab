// What the add-link dialog's OK costs before the slot shows its new name: both keys written to
// a full link file of ninety links (each save on disk before it returns) and the table reloaded.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "panel/link_book.h"

namespace {

std::string fullLinkFile() {
  std::string f;
  for (int mode = 0; mode < 9; ++mode) {
    f += "[" + std::to_string(mode) + "]\r\n";
    for (int slot = 0; slot < 10; ++slot) {
      f += "name" + std::to_string(slot) + "=Link " + std::to_string(mode * 10 + slot) + "\r\n";
      f += "url" + std::to_string(slot) + "=http://example.org/page/" + std::to_string(mode * 10 + slot) +
           "\r\n";
    }
  }
  return f;
}

void SaveAndReloadOneSlot(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "perchly-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::string path = folder + "/plink.dat";
  std::ofstream(path, std::ios::binary) << fullLinkFile();
  perchly::LinkBook book(path);
  book.load();
  int n = 0;
  for (auto _ : state) {
    const std::string number = std::to_string(++n);
    bool saved = book.save(3, 4, "Renamed " + number, "http://example.org/new/" + number);
    benchmark::DoNotOptimize(saved);
    if (!saved) state.SkipWithError("the save failed");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(SaveAndReloadOneSlot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
