// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/web_pages.h"
#include "harness.h"

namespace perchly::test {
namespace {

struct ShortcutCase {
  const char* name;
  bool onBar;
  ControlId hotspot;
  const char* address;
};
class Shortcut : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(Shortcut, OpensExactlyItsAddressAlsoWhileTheDialogShows) {
  const ShortcutCase& c = GetParam();
  Harness h;
  Program& p = h.open();
  const std::size_t sounds = h.host().sounds.size();
  Window& w = c.onBar ? h.bar() : h.tab();
  h.click(w, c.hotspot);
  h.dialog().setVisible(true);
  h.click(w, c.hotspot);
  h.settle(3);
  ASSERT_EQ(h.host().urls.size(), 2u);
  EXPECT_EQ(h.host().urls[0].text, c.address);
  EXPECT_EQ(h.host().urls[1].text, c.address);
  // Nothing else: no sound, no slide.
  EXPECT_EQ(h.host().sounds.size(), sounds);
  EXPECT_EQ(h.tab().left(), kOpenLeft);
  EXPECT_TRUE(p.slide().panelOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Shortcut,
    ::testing::Values(ShortcutCase{"Help", false, ControlId::Help,
                                   "https://perchly-blue.org/download/Perchly/help.htm"},
                      ShortcutCase{"QuickLinks", false, ControlId::QuickLinks,
                                   "https://perchly-blue.org/download/Perchly/products.htm"},
                      ShortcutCase{"Search", false, ControlId::Search,
                                   "https://perchly-blue.org/download/Perchly/search.htm"},
                      ShortcutCase{"Logo", false, ControlId::Logo, "https://perchly-blue.org/download/"},
                      ShortcutCase{"TabSite", false, ControlId::Site, "https://perchly-blue.org"},
                      ShortcutCase{"BarSite", true, ControlId::Site, "https://perchly-blue.org"}),
    CaseName<ShortcutCase>);

// With mouse-over opening on, pointing at the strip slides at once; pointing again in the pause
// before the growth is refused by the slide's count, unless a shortcut clicked in between
// started that count anew.
struct CountCase {
  const char* name;
  ControlId hotspot;
  bool nextToggleRuns;
};
class ShortcutInThePause : public ::testing::TestWithParam<CountCase> {};

TEST_P(ShortcutInThePause, DecidesWhetherTheNextToggleRuns) {
  const CountCase& c = GetParam();
  Harness h;
  h.setting("mso", "1");
  h.start();
  h.host().at(0.0, [&] { h.pointAt(h.tab(), ControlId::Strip); });
  h.host().at(0.6, [&] { h.click(h.tab(), c.hotspot); });
  h.host().at(0.8, [&] { h.pointAt(h.tab(), ControlId::Strip); });
  h.settle(5);
  EXPECT_EQ(h.host().urls.size(), 1u);
  EXPECT_EQ(h.soundsNamed("min.wav"), c.nextToggleRuns ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ShortcutInThePause,
                         ::testing::Values(CountCase{"Help", ControlId::Help, true},
                                           CountCase{"QuickLinks", ControlId::QuickLinks, true},
                                           CountCase{"Search", ControlId::Search, true},
                                           CountCase{"Logo", ControlId::Logo, true},
                                           CountCase{"Site", ControlId::Site, false}),
                         CaseName<CountCase>);

struct AddressCase {
  const char* name;
  const char* address;
  bool opened;
};
class WebAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddress, OnlyAbsoluteWebAddressesAreHandedOn) {
  VirtualHost host;
  WebPages web(host, host);
  web.open(GetParam().address);
  ASSERT_EQ(host.urls.size(), GetParam().opened ? 1u : 0u);
  if (GetParam().opened) {
    EXPECT_EQ(host.urls[0].text, GetParam().address);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, WebAddress,
                         ::testing::Values(AddressCase{"Http", "http://example.org/", true},
                                           AddressCase{"HttpsWithQuery", "https://example.org/a?b=c", true},
                                           AddressCase{"UpperCase", "HTTPS://EXAMPLE.ORG", true},
                                           AddressCase{"Empty", "", false},
                                           AddressCase{"NoHost", "http://", false},
                                           AddressCase{"EmptyHostWithPath", "http:///etc/passwd", false},
                                           AddressCase{"LocalFile", "file:///etc/passwd", false},
                                           AddressCase{"Script", "javascript:alert(1)", false},
                                           AddressCase{"ProgramPath", "/usr/bin/xterm", false},
                                           AddressCase{"CommandLine", "xterm -e sh", false},
                                           AddressCase{"NoScheme", "www.example.org", false},
                                           AddressCase{"LeadingBlank", " http://example.org", false}),
                         CaseName<AddressCase>);

}  // namespace
}  // namespace perchly::test
