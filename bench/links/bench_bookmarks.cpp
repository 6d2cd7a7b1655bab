// SPDX-License-Identifier: MIT
// Bookmarks in and out: reading a browser's export just under the size bound (links with their
// icons, hundreds of folders), files made to be slow (all "<", all "&", deep lists), a whole
// import into an empty link file, and an export.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "links/bookmarks_jobs.h"
#include "support/temp_folder.h"

namespace {

using namespace perchly::links;

// The import's work without its wait: a command waits one settle interval (kSettleMs) before it
// saves into a link file written just before, to tell one that loses links meanwhile; that is
// time asleep, not work.
bool noWait(int) { return true; }

// More than one folder of the export takes.
constexpr std::size_t kFolderBytes = std::size_t{64} << 10;

// A browser's export of about kMaxFileBytes: folders of fifty links, each with an icon.
std::string bigExport() {
  std::string f =
      "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n";
  const std::string icon(600, 'A');
  for (int folder = 0; f.size() < bookmarks::kMaxFileBytes - kFolderBytes; ++folder) {
    f += "<DT><H3 ADD_DATE=\"1700000000\">Folder " + std::to_string(folder) + "</H3>\n<DL><p>\n";
    for (int i = 0; i < 50; ++i)
      f += "<DT><A HREF=\"https://www.example.org/" + std::to_string(folder) + "/" + std::to_string(i) +
           "?a=1&amp;b=2\" ADD_DATE=\"1700000000\" ICON=\"data:image/png;base64," + icon + "\">Link &amp; " +
           std::to_string(i) + "</A>\n";
    f += "</DL><p>\n";
  }
  return f + "</DL><p>\n";
}

void parseOver(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(bookmarks::parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// A file made to be slow: the bound's worth of one byte after a start the reader takes.
std::string filled(const std::string& start, char fill) {
  return start + std::string(bookmarks::kMaxFileBytes - 100, fill);
}

// The import the figures are given for: 5,000 links in 100 folders, about 630 KB. Its
// instructions: valgrind --tool=callgrind --toggle-collect='*bookmarks::importFile*'
// bench-bookmarks --benchmark_filter=Import5000LinksIntoEmpty --benchmark_min_time=0
// (Import5000LinksInNine for the same links in nine folders).
std::string fiveThousandLinks(int folders) {
  constexpr int kLinks = 5000;
  std::string f =
      "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n";
  for (int folder = 0; folder < folders; ++folder) {
    f += "    <DT><H3 ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000001\">Folder " + std::to_string(folder) +
         " &amp; more</H3>\n    <DL><p>\n";
    const int links = kLinks * (folder + 1) / folders - kLinks * folder / folders;
    for (int i = 0; i < links; ++i)
      f += "        <DT><A HREF=\"https://www.example.org/f" + std::to_string(folder) + "/page" +
           std::to_string(i) + ".html?a=1&amp;b=2\" ADD_DATE=\"1700000000\">Link " + std::to_string(i) +
           " &amp; caf&#233;</A>\n";
    f += "    </DL><p>\n";
  }
  return f + "</DL><p>\n";
}

void importOver(benchmark::State& state, const std::string& html) {
  perchly::test::TempFolder dir;
  std::ofstream(dir.file("b.html"), std::ios::binary) << html;
  for (auto _ : state) {
    state.PauseTiming();
    std::remove(dir.file("plink.dat").c_str());
    state.ResumeTiming();
    const bookmarks::ImportReport r =
        bookmarks::importFile(dir.file("b.html"), dir.file("plink.dat"), noWait);
    if (!r.written) state.SkipWithError(r.problem.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}

void BM_ExportFullLinkFile(benchmark::State& state) {
  perchly::test::TempFolder dir;
  std::string links;
  for (int m = 0; m < kModes; ++m) {
    links += "[" + std::to_string(m) + "]\r\n";
    for (int i = 0; i < kSlots; ++i)
      links += "name" + std::to_string(i) + "=Link " + std::to_string(i) + "\r\nurl" + std::to_string(i) +
               "=http://www.example.org/" + std::to_string(m * 10 + i) + "\r\n";
  }
  std::ofstream(dir.file("plink.dat"), std::ios::binary) << links;
  for (auto _ : state)
    benchmark::DoNotOptimize(bookmarks::exportFile(dir.file("plink.dat"), dir.file("out.html")));
}
BENCHMARK(BM_ExportFullLinkFile)->Unit(benchmark::kMicrosecond);

// Each file read, and each file imported into an empty link file, by its benchmark's name.
struct FileCase {
  const char* name;
  void (*run)(benchmark::State&, const std::string&);
  std::string (*file)();
};

const FileCase kFiles[] = {
    {"BM_ParseBrowserExport8MiB", parseOver, bigExport},
    {"BM_ParseAllLessThan8MiB", parseOver,
     [] { return filled("<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><DT><A HREF=\"http://a/\">", '<'); }},
    {"BM_ParseAllAmpersands8MiB", parseOver,
     [] { return filled("<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><DT><A HREF=\"http://a/\">", '&'); }},
    {"BM_ParseOneEndlessTag8MiB", parseOver,
     [] { return filled("<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><A ", 'x'); }},
    {"BM_ImportBrowserExportIntoEmptyLinkFile", importOver, bigExport},
    {"BM_Import5000LinksIntoEmptyLinkFile", importOver, [] { return fiveThousandLinks(100); }},
    // The same links in nine folders, one for each page: every link is read in full and all but
    // ninety of them are reported one by one (the import's costliest shape of this size).
    {"BM_Import5000LinksInNineFolders", importOver, [] { return fiveThousandLinks(9); }},
};

}  // namespace

int main(int argc, char** argv) {
  for (const FileCase& c : kFiles)
    benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) {
      c.run(state, c.file());
    })->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
