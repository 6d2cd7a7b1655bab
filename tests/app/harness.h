#pragma once
// A started program on the virtual-time host, with a private program folder.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/perchly.h"
#include "app/settings.h"
#include "support/virtual_host.h"

namespace perchly::test {

// Pictures of the right sizes: opaque but for a key colour in the corners.
class FakePictures final : public PictureSource {
 public:
  PixelGrid pixels(const Picture& p) override {
    const ImageListSpec& s = imageListSpec(p.list);
    PixelGrid g{s.widthPx, s.heightPx,
                std::vector<std::uint32_t>(static_cast<std::size_t>(s.widthPx) * s.heightPx, 0x804020)};
    for (int y : {0, s.heightPx - 1})
      for (int x : {0, s.widthPx - 1}) g.pixels[static_cast<std::size_t>(y) * s.widthPx + x] = kKey;
    return g;
  }
  static constexpr std::uint32_t kKey = 0xFF00FF;
};

class TempFolder {
 public:
  TempFolder() {
    char tmpl[] = "/tmp/perchly-test-XXXXXX";
    path_ = mkdtemp(tmpl);
    std::filesystem::create_directories(path_ + "/data/links");
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }
  void writeLinks(const std::string& text) const {
    std::ofstream(path_ + "/data/links/plink.dat", std::ios::binary) << text;
  }

 private:
  std::string path_;
};

struct Harness {
  VirtualHost host;
  FakePictures pictures;
  TempFolder folder;
  Platform platform = host.platform();
  std::unique_ptr<Perchly> app;

  void setting(const std::string& name, const std::string& value) {
    host.putSetting(kHkeyCurrentUser, kSettingsKey, name, value);
  }
  std::optional<std::string> stored(const std::string& name) const {
    return host.setting(kHkeyCurrentUser, kSettingsKey, name);
  }
  Perchly& start() {
    app = std::make_unique<Perchly>(platform, pictures, folder.path());
    app->load();
    return *app;
  }
  // Started with the sample links, slid out and grown to full height.
  Perchly& open();
  // Settle: let every running slide, wait and tick finish.
  void settle(double seconds = 5) { host.advance(seconds); }
};

// The first virtual time, probed every millisecond from `from` to `to`, at which `pred` holds;
// the probes run from the loop, so they also see what happens inside nested waits.
inline std::shared_ptr<double> firstTime(VirtualHost& host, double from, double to,
                                         std::function<bool()> pred) {
  auto found = std::make_shared<double>(-1);
  for (double t = from; t < to; t += 0.001)
    host.at(t, [found, pred, &host] {
      if (*found < 0 && pred()) *found = host.now();
    });
  return found;
}

// A link file with slots filled on page 0 (slots 0..3) and page 2 (slot 5).
inline const char* kSampleLinks =
    "[0]\r\nname0=Debian\r\nurl0=https://www.debian.org/\r\nname1=Qt\r\nurl1=https://doc.qt.io/\r\n"
    "name2=Kernel\r\nurl2=https://kernel.org/\r\nname3=Wiki\r\nurl3=https://wikipedia.org/\r\n"
    "[2]\r\nname5=Five\r\nurl5=http://five.example/\r\n";

inline Perchly& Harness::open() {
  folder.writeLinks(kSampleLinks);
  Perchly& a = start();
  a.animation();
  settle(1);
  return a;
}

}  // namespace perchly::test
