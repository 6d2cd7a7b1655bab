// SPDX-License-Identifier: MIT
#include "core/web_pages.h"

#include "platform/texts.h"
#include "platform/web_address.h"

namespace perchly {

#ifndef PERCHLY_SITE
#define PERCHLY_SITE "https://perchly-blue.org"
#endif

const std::string& siteRoot() {
  static const std::string root = PERCHLY_SITE;
  return root;
}

std::string webPageAddress(WebPage page) {
  const std::string& root = siteRoot();
  switch (page) {
    case WebPage::SiteRoot:
      return root;
    case WebPage::Help:
      return root + "/download/Perchly/help.htm";
    case WebPage::Products:
      return root + "/download/Perchly/products.htm";
    case WebPage::Search:
      return root + "/download/Perchly/search.htm";
    case WebPage::Downloads:
      return root + "/download/";
    case WebPage::DownloadPage:
      return root + "/download/Perchly/index.htm";
    case WebPage::VersionFile:
      return root + "/download/Perchly/version";
  }
  return root;
}

void WebPages::open(const std::string& address) const {
  if (!isWebAddress(address) || browser_.openUrl(address)) return;
  dialogs_.messageBox(localized(PERCHLY_TEXT("WebPages",
                                             "No web browser could be started for %1. Install "
                                             "one (or xdg-utils) and set it as the default browser."),
                                {address}),
                      kMessageTitle, MessageButtons::Ok, MessageIcon::Warning);
}

}  // namespace perchly
