// SPDX-License-Identifier: MIT
// The settings store at a first start: read the seven settings and write the eight defaults,
// over no file, a 10 MB file without our values (not read: larger than the bound) and a file
// just under the bound; the eight written in one list or one by one; and a start that finds
// every value already stored (no save).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "shell/settings_qt.h"
#include "support/temp_folder.h"

namespace {

using perchly::QtSettingsStore;
using perchly::SettingText;

const std::vector<SettingText> kDefaults = {{"skn", "1"}, {"poy", "80"}, {"ont", "1"}, {"mso", "0"},
                                            {"mdt", "0"}, {"sdo", "1"},  {"atr", "0"}, {"upd", "1"}};

// The settings file in a private folder, removed afterwards.
class Folder {
 public:
  QString file() const { return QString::fromStdString(folder_.file("Perchly-Blue.ini")); }

 private:
  perchly::test::TempFolder folder_;
};

enum Start { kNoFile, kTenMegabytes, kJustUnderTheBound, kAllStored };

// Other programs' values, line after line, up to about `bytes`.
QByteArray foreignLines(long long bytes) {
  QByteArray text = "[Other]\n";
  for (int i = 0; text.size() < bytes - 40; ++i) text += "key" + QByteArray::number(i) + "=some value here\n";
  return text;
}

QByteArray fileFor(Start start) {
  switch (start) {
    case kNoFile:
      return {};
    case kTenMegabytes:
      return foreignLines(10LL << 20);
    case kJustUnderTheBound:
      return foreignLines(QtSettingsStore::kMaxFileBytes);
    case kAllStored: {
      QByteArray text = "[Software]\n";
      for (const SettingText& v : kDefaults)
        text += "Perchly-Blue\\" + QByteArray::fromStdString(v.name) + '=' +
                QByteArray::fromStdString(v.text) + '\n';
      return text;
    }
  }
  return {};
}

void firstStart(benchmark::State& state, Start start, bool oneList) {
  const QByteArray bytes = fileFor(start);
  Folder dir;
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(dir.file());
    if (start != kNoFile) {
      QFile f(dir.file());
      if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        state.SkipWithError("cannot write");
    }
    state.ResumeTiming();
    QtSettingsStore store(dir.file());
    for (const SettingText& v : kDefaults) benchmark::DoNotOptimize(store.read(v.name));
    if (oneList) {
      benchmark::DoNotOptimize(store.write(kDefaults));
    } else {
      for (const SettingText& v : kDefaults) benchmark::DoNotOptimize(store.write(v.name, v.text));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::pair<const char*, Start> starts[] = {{"NoFile", kNoFile},
                                                  {"TenMegabytesWithoutOurValues", kTenMegabytes},
                                                  {"JustUnderTheBound", kJustUnderTheBound},
                                                  {"EveryValueStored", kAllStored}};
  for (const bool oneList : {true, false})
    for (const auto& [name, start] : starts)
      benchmark::RegisterBenchmark(
          (std::string("FirstStart/") + (oneList ? "OneList/" : "OneByOne/") + name).c_str(),
          [oneList, start](benchmark::State& state) { firstStart(state, start, oneList); })
          ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
