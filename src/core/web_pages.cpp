#include "core/web_pages.h"

#include "platform/web_address.h"

namespace perchly {

std::string webPageAddress(WebPage page) {
  switch (page) {
    case WebPage::SiteRoot:
      return kSiteRoot;
    case WebPage::Help:
      return kSiteRoot + "/download/Perchly/help.htm";
    case WebPage::Products:
      return kSiteRoot + "/download/Perchly/products.htm";
    case WebPage::Search:
      return kSiteRoot + "/download/Perchly/search.htm";
    case WebPage::Downloads:
      return kSiteRoot + "/download/";
    case WebPage::DownloadPage:
      return kSiteRoot + "/download/Perchly/index.htm";
  }
  return kSiteRoot;
}

void WebPages::open(const std::string& address) const {
  if (isWebAddress(address)) browser_.openUrl(address);
}

}  // namespace perchly
