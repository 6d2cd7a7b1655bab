// SPDX-License-Identifier: MIT
#include "panel/link_book.h"

#include "links/ini_storage.h"
#include "platform/texts.h"

namespace perchly {

std::string LinkBook::load() {
  return links::ini::problemText(links::loadLinkFile(file_, path_, table_), path_);
}

links::SaveResult LinkBook::save(const links::SlotEdit& edit, links::SaveQuestions& questions,
                                 const links::SettleWait& wait) {
  const auto plan = [&edit](const links::LinkTable&) { return links::LinkChange{{edit}, {}}; };
  links::SaveResult result = links::saveLinks(path_, &table_, plan, questions, wait);
  whyNot_ = result.why;
  // Only a save reads the file back: a failed one (a folder gone missing, say) would otherwise
  // empty the table.
  if (result.outcome == links::SaveOutcome::Saved) load();
  return result;
}

}  // namespace perchly
