// Start-up and shut-down of the tab window, the base bar's own start, the shaping and the
// on-top keeper.

#include <algorithm>
#include <cctype>

#include "app/numbers.h"
#include "app/perchly.h"
#include "app/settings.h"

namespace perchly {

namespace {
const std::string kExitQuestion = "Are you sure you want to exit Perchly?";
const std::string kExitTitle = "Perchly";
constexpr int kClosedHeight = 1200;
}  // namespace

Perchly::Perchly(Platform& platform, PictureSource& pictures, std::string programFolder)
    : tmrKey(platform.timers, "tmrKey", 50, true),
      tmrResetKey(platform.timers, "tmrResetKey", 5000, true),
      tmrOnTop(platform.timers, "tmrOnTop", 500, true),
      tmrMouseout(platform.timers, "tmrMouseout", 1, true),
      TimerRetract(platform.timers, "TimerRetract", 15000, false),
      tmrGrow(platform.timers, "tmrGrow", 15, false),
      tmrShrink(platform.timers, "tmrShrink", 15, false),
      tmrUpdate(platform.timers, "tmrUpdate", 60000, true),
      tmrUpdateBlink(platform.timers, "tmrUpdateBlink", 250, false),
      p_(platform),
      pictures_(pictures),
      folder_(std::move(programFolder)) {
  buildMainWindow(frmMain);
  buildBaseWindow(frmBase);
  buildInputWindow(frmInput);

  tmrResetKey.onTick = [this] { resetKeyTick(); };
  tmrOnTop.onTick = [this] { onTopTick(); };
  tmrMouseout.onTick = [this] { mouseoutTick(); };
  TimerRetract.onTick = [this] { retractTick(); };
  tmrGrow.onTick = [this] { growTick(); };
  tmrShrink.onTick = [this] { shrinkTick(); };
  // The key poll and the update check have nothing to do yet: they must not wake the program.
  tmrKey.setIdle(true);
  tmrUpdate.setIdle(true);
  for (Timer* t : timers()) t->arm();
}

std::array<Timer*, 9> Perchly::timers() {
  return {&tmrKey,  &tmrResetKey, &tmrOnTop,  &tmrMouseout,   &TimerRetract,
          &tmrGrow, &tmrShrink,   &tmrUpdate, &tmrUpdateBlink};
}

bool Perchly::readOrDefault(const std::string& name, std::int16_t& variable, std::int16_t fallback) {
  std::optional<std::int16_t> r = readSetting(p_.settings, kHkeyCurrentUser, kSettingsKey, name, variable);
  if (r) lastRegistryResult = *r;
  // A failing store counts as not found: the default is used and its write is skipped.
  if (r && *r != 0) return false;
  variable = fallback;
  store(name, variable);
  return true;
}

void Perchly::store(const std::string& name, std::int16_t& variable) {
  if (auto r = writeSetting(p_.settings, kHkeyCurrentUser, kSettingsKey, name, variable))
    lastRegistryResult = *r;
}

int Perchly::dockedTop(std::int16_t top) {
  // A remembered Top that leaves nothing of the closed tab on screen would lose the tab: pull
  // it to the nearest Top at which the whole closed tab shows.
  int screenHeight = p_.screen.screen().heightTwips;
  if (top + kClosedHeight <= 0) return 0;
  if (top >= screenHeight) return std::max(0, screenHeight - kClosedHeight);
  return top;
}

bool Perchly::load() {
  firedKeySlot = 10;
  pressedKeySlot = 10;
  startup = true;
  toggleBusy = false;
  panelOpen = 0;
  hoverLink = 0;

  if (p_.instance.handOverToRunning()) {
    end();
    return false;
  }

  frmMain.setVisible(false);
  frmMain.control("picBack").setVisible(false);

  readOrDefault("skn", skin, 1);
  Control& back = frmMain.control("picBack");
  if (skin >= 1 && skin <= imageListSpec(ImageList::Skin).count) back.setPicture({ImageList::Skin, skin});
  std::uint32_t colour = 0;
  shapeFromPicture(frmMain, back, colour);

  ScreenInfo screen = p_.screen.screen();
  frmMain.setLeft(screen.widthTwips - 91);
  readOrDefault("poy", poY, 80);
  frmMain.setTop(dockedTop(poY));

  upD = 1;
  blinkCount = 0;
  updateCheck = 0;
  store("upd", upD);
  Control& update = frmMain.control("picUpdate");
  update.setPicture({ImageList::Update, 1});

  readOrDefault("ont", onTopToggle, 1);
  readOrDefault("mso", mouseoverButton, 0);
  readOrDefault("mdt", linkMode, 0);
  readOrDefault("sdo", soundOn, 1);
  if (readOrDefault("atr", autoRetractButton, 0)) autoRetractEnabled = false;
  startup = false;
  extended = kFalse;
  frmMain.setHeight(kClosedHeight);

  Control& stayOnTop = frmMain.control("picStayOnTop");
  if (onTopToggle == 1) {
    stayOnTop.setPicture({ImageList::Button, 4});
    frmMain.setOnTop(true);
    loadBase();
    frmBase.setOnTop(true);
    tmrOnTop.setInterval(1000);
  } else {
    stayOnTop.setPicture({ImageList::Button, 3});
    frmMain.setOnTop(false);
    loadBase();
    frmBase.setOnTop(false);
    tmrOnTop.setInterval(0);
  }
  frmMain.control("picMouseover").setPicture({ImageList::Button, mouseoverButton == 1 ? 2 : 1});
  frmMain.control("picSound").setPicture({ImageList::Button, soundOn == 1 ? 10 : 9});
  frmMain.control("picExit").setPicture({ImageList::Button, 6});
  Control& autoRetract = frmMain.control("picAutoRetract");
  if (autoRetractButton == 1) {
    autoRetract.setPicture({ImageList::Button, mouseoverButton == 1 ? 8 : 7});
    autoRetractEnabled = mouseoverButton == 1;
  } else {
    autoRetract.setPicture({ImageList::Button, 7});
    autoRetractEnabled = mouseoverButton == 1;
  }
  update.setEnabled(false);

  loadBase();
  frmBase.setTop(frmMain.top() + 1180);
  frmBase.setLeft(frmMain.left());
  frmMain.setVisible(true);
  if (!clsMouser) clsMouser = std::make_unique<ClsMouseOver>(p_.pointer, p_.screen);
  clsMouser->SetBorderStyle(0);  // the tab is borderless
  frmBase.setVisible(true);
  once = 0;
  loadPLinks();
  showSlotLabels();
  updateMouseoutWatch();
  updateKeyReset();
  return true;
}

void Perchly::loadBase() {
  if (frmBase.loaded()) return;
  frmBase.setLoaded(true);
  Control& back = frmBase.control("picBack");
  back.setPicture({ImageList::BaseSkin, 1});
  std::uint32_t colour = 0;
  shapeFromPicture(frmBase, back, colour);
}

void Perchly::shapeFromPicture(Window& window, Control& box, std::uint32_t& colour) {
  ScreenInfo s = p_.screen.screen();
  Picture picture = box.picture;
  if (!picture.empty()) {
    // The box sizes itself to its picture.
    const ImageListSpec& spec = imageListSpec(picture.list);
    box.setBounds(box.left, box.top, spec.widthPx * s.twipsPerPixelX, spec.heightPx * s.twipsPerPixelY);
  }
  window.setVisible(false);
  window.setBackground(picture);
  window.setGeometry(window.left(), window.top(), box.width, box.height);
  int h = roundToInt(static_cast<double>(box.height) / s.twipsPerPixelY);
  int w = roundToInt(static_cast<double>(box.width) / s.twipsPerPixelX);
  PixelGrid grid = picture.empty() ? PixelGrid{} : pictures_.pixels(picture);
  window.setRegion(regionFromPixels(grid, w, h, colour));
  box.setPicture({});
  window.setVisible(true);
}

void Perchly::showSlotLabels() {
  if (!linkPages.loaded || linkMode < 0 || linkMode >= links::kModes) return;
  for (int i = 0; i < links::kSlots; ++i) lblLink(i).setCaption(linkPages.names[linkMode][i]);
}

void Perchly::loadPLinks() {
  if (!plink_cIni) plink_cIni = std::make_unique<links::CIniFile>();
  links::loadPLinks(*plink_cIni, links::linkFilePath(folder_), linkPages);
}

bool Perchly::queryUnload(int closeReason) {
  if (closeReason == kCloseBySession) {
    end();
    return false;
  }
  int answer = p_.dialogs.messageBox(kExitQuestion, kExitTitle, mb::kYesNo | mb::kQuestion);
  if (answer == mb::kYes) {
    end();
    return false;
  }
  frmMain.control("picExit").setPicture({ImageList::Button, 6});
  return true;
}

void Perchly::end() {
  if (ended_) return;
  ended_ = true;
  for (Timer* t : timers())
    if (t->enabled()) t->setEnabled(false);
  if (onEnd) onEnd();
}

void Perchly::onTopTick() {
  ScreenInfo s = p_.screen.screen();
  if (frmMain.left() > s.widthTwips) {
    if (auto r = readSetting(p_.settings, kHkeyCurrentUser, kSettingsKey, "poy", poY))
      lastRegistryResult = *r;
    frmMain.setTop(dockedTop(poY));
    frmMain.setLeft(s.widthTwips - 90);
  }
  if (onTopToggle != 0) {
    p_.events.processEvents();
    frmMain.setOnTop(true);
    frmBase.setOnTop(true);
    if (frmMain.height() < kClosedHeight) frmMain.setHeight(kClosedHeight);
  } else {
    frmMain.setOnTop(false);
    frmBase.setOnTop(false);
  }
}

void Perchly::resetKeyTick() {
  firedKeySlot = 10;
  pressedKeySlot = 10;
  updateKeyReset();
}

void Perchly::updateKeyReset() {
  // With no key to re-arm the reset has nothing to do and must not wake the program.
  tmrResetKey.setIdle(firedKeySlot == 10 && pressedKeySlot == 10);
}

void Perchly::playSound(const std::string& name) {
  if (soundOn == 1) p_.sound.play(folder_ + name);
}

void Perchly::openWebPage(Window& /*owner*/, const std::string& address) {
  // Only absolute web addresses go to the desktop; anything else could start a program or open
  // a local file.
  auto startsWith = [&](const char* scheme) {
    std::size_t n = std::char_traits<char>::length(scheme);
    if (address.size() <= n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    return true;
  };
  std::size_t host = startsWith("http://") ? 7 : startsWith("https://") ? 8 : 0;
  if (host == 0 || address[host] == '/') return;
  p_.browser.openUrl(address);
}

}  // namespace perchly
