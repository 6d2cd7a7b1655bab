// The web shortcuts printed on the skin.

#include "app/perchly.h"

namespace perchly {

void Perchly::webShortcut(const std::string& hotspot) {
  static const struct {
    const char* name;
    const char* path;
  } kShortcuts[] = {
      {"imgHelp", "/download/Perchly/help.htm"},
      {"imgQuickLinks", "/download/Perchly/products.htm"},
      {"imgSearch", "/download/Perchly/search.htm"},
      {"imgLogo", "/download/"},
  };
  for (const auto& s : kShortcuts) {
    if (hotspot != s.name) continue;
    openWebPage(frmMain, kSiteRoot + s.path);
    once = 0;
    return;
  }
}

}  // namespace perchly
