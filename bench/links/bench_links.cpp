// SPDX-License-Identifier: MIT
// The link store's costs: a full load of a full link file, one save, a save of a link followed by
// the reload, and loads over files that are no link file (huge, random bytes, one endless line).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "links/ini_file.h"
#include "links/link_list.h"
#include "support/temp_folder.h"

namespace {

using namespace perchly::links;

// The link file in a private folder, removed afterwards.
class Folder {
 public:
  std::string file() const { return folder_.file("plink.dat"); }

 private:
  perchly::test::TempFolder folder_;
};

void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string fullLinkFile() {
  std::string f;
  for (int m = 0; m < kModes; ++m) {
    f += '[';
    f += std::to_string(m);
    f += "]\r\n";
    for (int i = 0; i < kSlots; ++i) {
      f += "name" + std::to_string(i) + "=Link number " + std::to_string(m * 10 + i) + "\r\n";
      f += "url" + std::to_string(i) + "=http://www.example.org/page/" + std::to_string(m) + "/" +
           std::to_string(i) + "/index.html?ref=perchly\r\n";
    }
  }
  return f;
}

void loadOver(benchmark::State& state, const std::string& bytes) {
  Folder dir;
  write(dir.file(), bytes);
  IniFile ini;
  LinkTable table;
  for (auto _ : state) {
    loadLinkFile(ini, dir.file(), table);
    benchmark::DoNotOptimize(table);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes.size()));
}

void BM_LoadFullLinkFile(benchmark::State& state) { loadOver(state, fullLinkFile()); }
BENCHMARK(BM_LoadFullLinkFile)->Unit(benchmark::kMicrosecond);

void BM_SaveOneLink(benchmark::State& state) {
  Folder dir;
  write(dir.file(), fullLinkFile());
  IniFile ini;
  ini.setPath(dir.file());
  ini.setSection("4");
  ini.setKey("url7");
  long n = 0;
  for (auto _ : state) {
    ini.setValue("http://www.example.org/saved/" + std::to_string(n++));
    if (!ini.lastWriteDone()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveOneLink)->Unit(benchmark::kMicrosecond);

// What the add-link dialog costs: the name and the URL of one slot saved, then the table reloaded.
void BM_SaveLinkThenReload(benchmark::State& state) {
  Folder dir;
  write(dir.file(), fullLinkFile());
  IniFile link, plink;
  LinkTable table;
  link.setPath(dir.file());
  link.setSection("4");
  long n = 0;
  for (auto _ : state) {
    link.setKey("name7");
    link.setValue("Saved " + std::to_string(n));
    link.setKey("url7");
    link.setValue("http://www.example.org/saved/" + std::to_string(n++));
    if (!link.lastWriteDone()) state.SkipWithError("save failed");
    loadLinkFile(plink, dir.file(), table);
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_SaveLinkThenReload)->Unit(benchmark::kMicrosecond);

void BM_LoadHugeFile100MB(benchmark::State& state) {
  std::string f = "[0]\r\nname0=first\r\n[junk]\r\n";
  const std::string line = "key=" + std::string(120, 'v') + "\r\n";
  while (f.size() < (100u << 20)) f += line;
  loadOver(state, f);
}
BENCHMARK(BM_LoadHugeFile100MB)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadRandomBytes100MB(benchmark::State& state) {
  std::mt19937_64 rng(1);
  std::string f(100u << 20, '\0');
  for (std::size_t i = 0; i + 8 <= f.size(); i += 8) {
    const auto r = rng();
    for (int b = 0; b < 8; ++b) f[i + b] = static_cast<char>(r >> (8 * b));
  }
  loadOver(state, f);
}
BENCHMARK(BM_LoadRandomBytes100MB)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadOneEndlessLine100MB(benchmark::State& state) {
  loadOver(state, "[0]name0=" + std::string(100u << 20, 'x'));
}
BENCHMARK(BM_LoadOneEndlessLine100MB)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
