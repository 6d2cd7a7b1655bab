#include "app/bookmarks_command.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "links/bookmarks_html.h"

namespace perchly {

namespace {

constexpr std::string_view kImport = "--import-bookmarks";
constexpr std::string_view kExport = "--export-bookmarks";

struct Request {
  std::string_view option;
  std::string file;
};

// The one bookmarks request of the arguments, as "--option FILE" or "--option=FILE".
std::optional<Request> findRequest(int argc, const char* const* argv, std::string& problem) {
  std::optional<Request> found;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    for (std::string_view option : {kImport, kExport}) {
      const bool joined = arg.starts_with(option) && arg.size() > option.size() && arg[option.size()] == '=';
      if (arg != option && !joined) continue;
      if (found) problem = "give only one of " + std::string(kImport) + " and " + std::string(kExport);
      std::string file;
      if (joined) {
        file = std::string(arg.substr(option.size() + 1));
      } else if (i + 1 < argc) {
        file = argv[++i];
      }
      if (file.empty()) problem = std::string(option) + " needs a FILE";
      found = Request{option, file};
    }
  }
  return found;
}

}  // namespace

std::optional<int> runBookmarksCommand(int argc, const char* const* argv, const std::string& programFolder,
                                       std::ostream& out, std::ostream& err) {
  std::string problem;
  const std::optional<Request> request = findRequest(argc, argv, problem);
  if (!request) return std::nullopt;
  if (!problem.empty()) {
    err << "Perchly-Blue: " << problem << "\nusage: Perchly-Blue " << kImport << " FILE | " << kExport
        << " FILE\n";
    return 2;
  }
  const std::string linkFile = linkFileOf(ProgramSetup{programFolder});
  if (request->option == kImport) {
    const links::bookmarks::ImportReport report = links::bookmarks::importFile(request->file, linkFile);
    (report.problem.empty() ? out : err) << report.text();
    return report.problem.empty() ? 0 : 1;
  }
  const links::bookmarks::ExportResult result = links::bookmarks::exportFile(linkFile, request->file);
  if (!result.written) {
    err << "Nothing exported: " << result.problem << ".\n";
    return 1;
  }
  out << "Exported the nine pages of " << linkFile << " to " << request->file << ".\n";
  return 0;
}

std::string executableFolder() {
  std::array<char, PATH_MAX> buf{};
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  const std::string path(buf.data(), static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace perchly
