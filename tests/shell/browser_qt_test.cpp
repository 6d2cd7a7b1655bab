// Which addresses reach the desktop's browser. The browser is replaced by URL handlers
// registered with QDesktopServices, so the real openUrl call is what is checked.

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <string>

#include "shell/browser_qt.h"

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

TEST_F(BrowserAdapter, WebAddressesAreOpened) {
  struct Case {
    std::string given;
    const char* opened;
  };
  const Case cases[] = {
      {"http://www.example.com/", "http://www.example.com/"},
      {"https://example.com/search?q=a%20b&x=1#top", "https://example.com/search?q=a%20b&x=1#top"},
      {"HTTP://Example.COM/Path", "http://example.com/Path"},
      {"http://example.com:8080", "http://example.com:8080"},
      {"http://b\xc3\xbc"
       "cher.example/",
       "http://xn--bcher-kva.example/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    recorder_.opened.clear();
    browser_.openUrl(c.given);
    EXPECT_EQ(recorder_.opened, QStringList{QString::fromLatin1(c.opened)});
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
      "https://example.com/a b",
      " http://example.com/",
      "http://example.com/\n; rm -rf ~",
      "http://example.com/%zz",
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
