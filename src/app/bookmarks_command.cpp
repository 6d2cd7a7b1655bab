// SPDX-License-Identifier: MIT
#include "app/bookmarks_command.h"

#include "links/bookmarks_jobs.h"
#include "platform/texts.h"

namespace perchly {

int runBookmarksJob(BookmarksJob job, const std::string& file, const links::LinkLocation& place,
                    std::ostream& out, std::ostream& err) {
  // A user's own file starts as the installed one, as at the tab's first start.
  place.prepare();
  const std::string& linkFile = place.path();
  if (job == BookmarksJob::Import) {
    const links::bookmarks::ImportReport report = links::bookmarks::importFile(file, linkFile);
    (report.problem.empty() ? out : err) << report.text();
    return report.problem.empty() ? 0 : 1;
  }
  const links::bookmarks::ExportResult result = links::bookmarks::exportFile(linkFile, file);
  if (!result.written) {
    err << localized(PERCHLY_TEXT("Bookmarks", "Nothing exported: %1."), {result.problem}) << "\n";
    return 1;
  }
  out << localized(PERCHLY_TEXT("Bookmarks", "Exported the nine pages of %1 to %2."), {linkFile, file})
      << "\n"
      << result.text();
  return 0;
}

}  // namespace perchly
