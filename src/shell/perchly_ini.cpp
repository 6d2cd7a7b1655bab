// SPDX-License-Identifier: MIT
// perchly-ini: checks a file by hand or by script through the program's own INI accessor.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "links/bookmarks_jobs.h"
#include "links/file_encoding.h"
#include "links/file_jobs.h"
#include "links/ini_file.h"
#include "links/ini_format.h"
#include "links/ini_storage.h"
#include "links/link_list.h"
#include "links/link_location.h"
#include "links/link_save.h"
#include "platform/texts.h"
#include "shell/language.h"

namespace {

using perchly::links::IniFile;

// What the tool says itself; the reasons put into them come from the links layer.
constexpr perchly::Text kUsage =
    PERCHLY_TEXT("IniTool",
                 "usage: perchly-ini FILE get SECTION KEY\n"
                 "       perchly-ini FILE set SECTION KEY VALUE\n"
                 "       perchly-ini FILE delkey SECTION KEY\n"
                 "       perchly-ini FILE delsec SECTION\n"
                 "       perchly-ini FILE keys SECTION\n"
                 "       perchly-ini FILE sections\n"
                 "       perchly-ini FILE links\n"
                 "       perchly-ini --link-file [PROGRAM_FOLDER]\n"
                 "         the link file the program in PROGRAM_FOLDER uses for this user (default:\n"
                 "         the folder of perchly-ini, which is installed beside the program)\n"
                 "       perchly-ini FILE import-bookmarks HTML\n"
                 "       perchly-ini FILE export-bookmarks HTML\n"
                 "exit status: 0 done, 1 write failed or FILE unusable (one line says why), 2 usage\n");
constexpr perchly::Text kMissingArguments = PERCHLY_TEXT("IniTool", "missing FILE or command");
constexpr perchly::Text kBadCommand = PERCHLY_TEXT("IniTool", "bad command or argument count: %1");
constexpr perchly::Text kNotWritten = PERCHLY_TEXT("IniTool", "not written: %1");
constexpr perchly::Text kNothingExported = PERCHLY_TEXT("IniTool", "Nothing exported: %1.");

int usage(const std::string& message) {
  std::fprintf(stderr, "perchly-ini: %s\n%s", message.c_str(), perchly::localized(kUsage).c_str());
  return 2;
}

// Raw bytes of the file, readable on one line.
std::string escaped(std::string_view bytes) {
  std::string out;
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c >= 0x7f) {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out;
}

// A file that cannot be used as it is gets one line, and the command fails.
bool reportedProblem(perchly::links::ini::ReadStatus status, const std::string& path) {
  const std::string line = perchly::links::ini::problemText(status, path);
  if (line.empty()) return false;
  std::fprintf(stderr, "%s\n", line.c_str());
  return true;
}

int read(const IniFile& ini) { return reportedProblem(ini.fileStatus(), ini.path()) ? 1 : 0; }

// The folder this tool was started from, links resolved.
std::string ownFolder() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  return perchly::links::files::folderOf(std::string(buf, static_cast<std::size_t>(n)));
}

int printLinkFile(const std::string& programFolder) {
  const perchly::links::LinkLocation where(
      programFolder, perchly::links::userDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
  std::printf("%s\n", where.path().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Its messages follow the user's language; a script wanting English sets LANGUAGE=C.
  const perchly::Language language;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--link-file" && args.size() <= 2)
    return printLinkFile(args.size() == 2 ? args[1] : ownFolder());
  if (args.size() < 2) return usage(perchly::localized(kMissingArguments));
  IniFile ini;
  ini.setPath(args[0]);
  const std::string& cmd = args[1];
  const auto need = [&](std::size_t n) { return args.size() == n + 2; };
  if (cmd == "get" && need(2)) {
    ini.setSection(args[2]);
    ini.setKey(args[3]);
    std::printf("%s\n", ini.value().c_str());
    return read(ini);
  }
  // Every write is one save by the link file's rule; with nobody to ask, it refuses where the
  // program would ask.
  const auto edit = [&](std::function<std::optional<std::string>(std::string_view)> change) {
    perchly::links::RefusingQuestions nobodyToAsk;
    const auto plan = [&](const perchly::links::LinkTable&) {
      return perchly::links::LinkChange{{}, change};
    };
    const auto saved =
        perchly::links::saveLinks(args[0], nullptr, plan, nobodyToAsk, perchly::links::sleepFor);
    if (saved.outcome == perchly::links::SaveOutcome::Saved) return 0;
    // A file that cannot be used as it is gets its one line, as a read of it does.
    if (reportedProblem(perchly::links::ini::readFile(args[0]).status, args[0])) return 1;
    const std::string why =
        saved.outcome == perchly::links::SaveOutcome::Refused ? nobodyToAsk.why() : saved.why;
    std::fprintf(stderr, "perchly-ini: %s\n", perchly::localized(kNotWritten, {why}).c_str());
    return 1;
  };
  if (cmd == "set" && need(3)) {
    std::string value = args[4];
    std::erase(value, '\0');
    return edit(
        [&](std::string_view doc) { return perchly::links::ini::withValue(doc, args[2], args[3], value); });
  }
  if (cmd == "delkey" && need(2)) {
    return edit([&](std::string_view doc) {
      return std::optional<std::string>(perchly::links::ini::withoutKey(doc, args[2], args[3]));
    });
  }
  if (cmd == "delsec" && need(1)) {
    return edit([&](std::string_view doc) {
      return std::optional<std::string>(perchly::links::ini::withoutSection(doc, args[2]));
    });
  }
  if ((cmd == "keys" && need(1)) || (cmd == "sections" && need(0))) {
    if (cmd == "keys") ini.setSection(args[2]);
    for (const auto& name : cmd == "keys" ? ini.keyNames() : ini.sectionNames())
      std::printf("%s\n", name.c_str());
    return read(ini);
  }
  if (cmd == "links" && need(0)) {
    auto file = perchly::links::ini::readFile(args[0]);
    if (reportedProblem(file.status, args[0])) return 1;
    const auto doc = perchly::links::ini::FileText::decode(std::move(file.bytes));
    const auto found = perchly::links::scanLinkFile(doc.text());
    for (int m = 0; m < perchly::links::kModes; ++m) {
      for (int i = 0; i < perchly::links::kSlots; ++i) {
        const std::string_view name = found.names[m][i].value_or("");
        const std::string_view url = found.urls[m][i].value_or("");
        if (name.empty() && url.empty()) continue;
        std::printf("%d\t%d\t%s\t%s\n", m, i, escaped(name).c_str(), escaped(url).c_str());
      }
    }
    return 0;
  }
  if (cmd == "import-bookmarks" && need(1)) {
    const auto report = perchly::links::bookmarks::importFile(args[2], args[0]);
    std::fputs(report.text().c_str(), report.problem.empty() ? stdout : stderr);
    return report.problem.empty() ? 0 : 1;
  }
  if (cmd == "export-bookmarks" && need(1)) {
    const auto result = perchly::links::bookmarks::exportFile(args[0], args[2]);
    if (result.written) {
      std::fputs(result.text().c_str(), stdout);
      return 0;
    }
    std::fprintf(stderr, "%s\n", perchly::localized(kNothingExported, {result.problem}).c_str());
    return 1;
  }
  return usage(perchly::localized(kBadCommand, {cmd}));
}
