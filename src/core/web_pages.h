// SPDX-License-Identifier: MIT
#pragma once
// The pages of the maker's site, and the one way any address reaches the browser.

#include <string>

#include "platform/ports.h"

namespace perchly {

// The maker's site: scheme and host, no trailing slash (a build setting).
const std::string& siteRoot();

enum class WebPage : std::uint8_t { SiteRoot, Help, Products, Search, Downloads, DownloadPage, VersionFile };

std::string webPageAddress(WebPage page);

class WebPages {
 public:
  WebPages(Browser& browser, Dialogs& dialogs) : browser_(browser), dialogs_(dialogs) {}
  // Only absolute http and https addresses with a host are handed on; anything else is dropped.
  // When no browser can be started for it, the user is told so.
  void open(const std::string& address) const;
  void open(WebPage page) const { open(webPageAddress(page)); }

 private:
  Browser& browser_;
  Dialogs& dialogs_;
};

}  // namespace perchly
