// SPDX-License-Identifier: MIT
// Which addresses reach the desktop's browser. The browser is replaced by URL handlers
// registered with QDesktopServices, so the real openUrl call is what is checked.

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <ostream>
#include <string>

#include "platform/web_address.h"
#include "shell/browser_qt.h"

// Failures show the addresses as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace perchly {
namespace {

class Recorder : public QObject {
  Q_OBJECT

 public:
  Q_INVOKABLE void open(const QUrl& url) { opened << url.toString(QUrl::FullyEncoded); }
  QStringList opened;
};

// Every scheme an address in the tests could carry, so that nothing handed on goes unseen.
const char* const kSchemes[] = {"http", "https", "file", "ftp", "javascript", "mailto", "data", "evil", ""};

class BrowserAdapter : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* scheme : kSchemes)
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder_, "open");
  }
  void TearDown() override {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
  Recorder recorder_;
  QtBrowser browser_;
};

TEST_F(BrowserAdapter, WebAddressesAreOpenedPercentEncoded) {
  struct Case {
    std::string given;
    const char* opened;
  };
  const Case cases[] = {
      {"http://www.example.com/", "http://www.example.com/"},
      {"https://example.com/search?q=a%20b&x=1#top", "https://example.com/search?q=a%20b&x=1#top"},
      {"HTTP://Example.COM/Path", "http://example.com/Path"},
      {"http://example.com:8080", "http://example.com:8080"},
      {"http://[::1]:8080/x", "http://[::1]:8080/x"},
      {"http://b\xc3\xbc"
       "cher.example/",
       "http://xn--bcher-kva.example/"},
      // As typed into a browser's address bar: spaces and stray signs are encoded, not refused.
      {"http://example.org/a b", "http://example.org/a%20b"},
      {"https://example.com/search?q=a b&x=1#frag ment",
       "https://example.com/search?q=a%20b&x=1#frag%20ment"},
      {"http://example.com/%zz", "http://example.com/%25zz"},
      // Whatever else an address holds reaches the browser only encoded; no shell ever sees it.
      {"http://example.com/\n; rm -rf ~", "http://example.com/%0A;%20rm%20-rf%20~"},
      {"http://example.com/\"><script>`id`", "http://example.com/%22%3E%3Cscript%3E%60id%60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    recorder_.opened.clear();
    browser_.openUrl(c.given);
    EXPECT_EQ(recorder_.opened, QStringList{QString::fromLatin1(c.opened)});
    // The same rule as the behaviour's: what opens here is a web address there too.
    EXPECT_TRUE(isWebAddress(c.given));
  }
}

TEST_F(BrowserAdapter, EverythingElseIsDropped) {
  const std::string refused[] = {
      "",
      "www.example.com",
      "example.com/page",
      "/usr/bin/xterm",
      "file:///etc/passwd",
      "ftp://example.com/",
      "javascript:alert(1)",
      "mailto:someone@example.com",
      "data:text/html,<b>hi</b>",
      "evil://example.com/",
      "http:example.com",
      "http:///path",
      "http://",
      "https://exa mple.com/",
      " http://example.com/",
      "\thttp://example.com/",
      "https:/example.com/",
      "http:\\\\example.com\\",
      "javascript://example.com/%0Aalert(1)",
      "file://example.com/etc/passwd",
      "http://user@/",
      "http://:80/",
      // Web addresses by the rule that QUrl cannot read: refused too.
      "http://[zz]/",
      "http://[::1/",
      "http://example.com:99999/",
      "http://exa<mple.com/",
      "http://-/",
      "http://%00/",
      // A backslash in the host part: browsers and QUrl read it as a slash, the rule would not.
      "http://example.com\\@evil.example/",
      "https://good.example\\.evil.example/",
  };
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    recorder_.opened.clear();
    browser_.openUrl(url);
    EXPECT_TRUE(recorder_.opened.isEmpty()) << recorder_.opened.join(u' ').toStdString();
    EXPECT_EQ(QtBrowser::webAddress(url), std::nullopt);
  }
}

}  // namespace
}  // namespace perchly

#include "browser_qt_test.moc"
