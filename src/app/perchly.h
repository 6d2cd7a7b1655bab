#pragma once
// The tab window frmMain with its state and handlers, the base bar frmBase and the add-link
// dialog frmInput, as plain data driven through the ports. The shell draws these windows and
// turns real input into calls of the handlers below.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/inventory.h"
#include "app/model.h"
#include "app/shaping.h"
#include "links/inifile.h"
#include "links/linklist.h"
#include "motion/mouseover.h"
#include "platform/ports.h"
#include "platform/timer.h"

namespace perchly {

// Pixels of the embedded pictures, for the shaping.
class PictureSource {
 public:
  virtual ~PictureSource() = default;
  virtual PixelGrid pixels(const Picture& picture) = 0;
};

constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

// Close reasons of a close request.
constexpr int kCloseByUser = 0;
constexpr int kCloseBySession = 2;

inline const std::string kSiteRoot = "https://perchly-blue.org";
inline const std::string kSoundButton = "/data/sounds/button.wav";
inline const std::string kSoundSlide = "/data/sounds/min.wav";
inline const std::string kSoundPanel = "/data/sounds/scroll.wav";

enum class MouseEvent : std::uint8_t { Down, Move, Up, Click };

struct MouseArgs {
  int button = 1;
  int shift = 0;
  float x = 0;  // twips, relative to the control
  float y = 0;
};

class Perchly {
 public:
  Perchly(Platform& platform, PictureSource& pictures, std::string programFolder);
  Perchly(const Perchly&) = delete;
  Perchly& operator=(const Perchly&) = delete;

  // Load of frmMain: the whole start-up. False when this instance handed over and must end.
  bool load();
  // QueryUnload of frmMain: true when the close is cancelled. Ends the program otherwise.
  bool queryUnload(int closeReason);
  bool ended() const { return ended_; }
  std::function<void()> onEnd;                  // the shell quits its loop
  std::function<void(int slot)> onEditRequest;  // a lamp asks to edit its slot

  // Input from the shell. `control` is null for the window's own surface.
  void mouse(Window& window, Control* control, MouseEvent what, const MouseArgs& args);

  // --- handlers and operations, public so the tests can drive each one ---
  void animation();
  void growTick();
  void shrinkTick();
  void waitSeconds(std::int16_t seconds);
  void playSound(const std::string& name);
  void openWebPage(Window& owner, const std::string& address);

  void dragDown(const MouseArgs& args);
  void dragMove();
  void dragUp();
  void dragRelease();  // the release steps shared by the handle and the window

  void imgMousoverClick();
  void imgMousoverDown();
  void imgMousoverMove();
  void retractTick();
  void mouseoutTick();

  void activateSlot(int i);
  void hoverSlot(int i);
  void clearSlotHighlight();
  void restoreSlotPicture();
  void lightDown(int i);
  void lightUp(int i);
  void lightClick(int i);
  bool slotFilled(int i) const;

  void webShortcut(const std::string& hotspot);

  void baseClick();
  void baseDown();

  void onTopTick();
  void resetKeyTick();

  void loadPLinks();
  void showSlotLabels();

  // --- windows ---
  Window frmMain{"frmMain", kAppTitle};
  Window frmBase{"frmBase", kBaseCaption};
  Window frmInput{"frmInput", kInputCaption};

  Control& picLink(int i) { return frmMain.control("picLink", i); }
  Control& lblLink(int i) { return frmMain.control("lblLink", i); }
  Control& picLinkLight(int i) { return frmMain.control("picLinkLight", i); }
  Control& imgDrag() { return frmMain.control("imgDrag"); }

  // --- timers of frmMain ---
  Timer tmrKey;
  Timer tmrResetKey;
  Timer tmrOnTop;
  Timer tmrMouseout;
  Timer TimerRetract;
  Timer tmrGrow;
  Timer tmrShrink;
  Timer tmrUpdate;
  Timer tmrUpdateBlink;

  // --- form-level state of frmMain ---
  bool startup = false;
  std::int16_t extended = kFalse;
  std::int16_t once = 0;
  std::int16_t skin = 0;
  std::int16_t poY = 0;
  std::int16_t upD = 0;
  std::int16_t blinkCount = 0;
  std::int16_t updateCheck = 0;
  std::int16_t onTopToggle = 0;
  std::int16_t mouseoverButton = 0;
  std::int16_t autoRetractButton = 0;
  bool autoRetractEnabled = false;
  std::optional<std::int16_t> MouseDownForm;  // empty before the first press
  float MouseDownFormY = 0;
  std::unique_ptr<ClsMouseOver> clsMouser;
  std::unique_ptr<links::CIniFile> plink_cIni;
  std::unique_ptr<links::CIniFile> link_cIni;

  // --- module-level state ---
  std::int16_t firedKeySlot = 0;
  std::int16_t pressedKeySlot = 0;
  bool toggleBusy = false;
  std::int16_t panelOpen = 0;
  std::int16_t hoverLink = 0;
  std::int16_t linkMode = 0;
  std::int16_t soundOn = 0;
  std::int16_t editSlot = 0;
  std::int16_t lastRegistryResult = 0;
  links::LinkTable linkPages;

 private:
  // True when the value was missing and the default was taken (and written).
  bool readOrDefault(const std::string& name, std::int16_t& variable, std::int16_t fallback);
  std::array<Timer*, 9> timers();
  void store(const std::string& name, std::int16_t& variable);
  void loadBase();
  void shapeFromPicture(Window& window, Control& box, std::uint32_t& colour);
  int dockedTop(std::int16_t top);
  // A click's toggle: busy for a second's pause, then the slide; refused while the height moves.
  void toggleAfterPause(bool refused);
  void slideOut();
  void slideIn();
  void slideStep();
  bool heightAnimating() const { return tmrGrow.enabled() || tmrShrink.enabled(); }
  bool inputShown() const { return frmInput.visible(); }
  void setSlotLook(int i, bool lit);
  void updateMouseoutWatch();
  void updateKeyReset();
  void end();

  Platform& p_;
  PictureSource& pictures_;
  std::string folder_;
  bool ended_ = false;
};

}  // namespace perchly
