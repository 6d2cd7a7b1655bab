// SPDX-License-Identifier: MIT
#pragma once
// The program: its three windows and the components that give them their behaviour, wired
// together here and nowhere else. It runs the start-up in its fixed order and the shut-down
// with its exit question.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/add_link_dialog.h"
#include "app/base_bar.h"
#include "app/control_descriptions.h"
#include "app/focus_ring.h"
#include "app/hot_keys.h"
#include "app/inventory.h"
#include "app/link_drop.h"
#include "app/on_top_keeper.h"
#include "app/option_buttons.h"
#include "app/question_watch.h"
#include "app/screen_follower.h"
#include "app/shaping.h"
#include "app/tab_commands.h"
#include "core/options.h"
#include "core/sound_effects.h"
#include "core/timers.h"
#include "core/web_pages.h"
#include "core/window.h"
#include "links/ini_file.h"
#include "links/link_list.h"
#include "links/link_location.h"
#include "motion/drag.h"
#include "motion/paused_toggle.h"
#include "motion/pointer_probe.h"
#include "motion/slide.h"
#include "motion/tab_strip.h"
#include "panel/link_book.h"
#include "panel/link_follower.h"
#include "panel/link_slots.h"
#include "panel/mode_selector.h"
#include "panel/slot_highlight.h"
#include "panel/update_check.h"
#include "platform/ports.h"

namespace perchly {

enum class CloseReason : std::uint8_t { User, SessionEnd };

// Where the program lives and what it asks the web; the tests may set the last two.
struct ProgramSetup {
  std::string programFolder;
  std::string versionFile = webPageAddress(WebPage::VersionFile);
  int updateIntervalMs = 0;  // 0: a minute, as the timer table says
  // Which link file, prepared at the start; none: the one in the program folder.
  std::optional<links::LinkLocation> linkLocation{};
};

class Program {
 public:
  Program(Platform& platform, PictureSource& pictures, ProgramSetup setup);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The whole start-up. False when a running instance took over and this one must end.
  bool start();
  // The shell has put the windows on screen: what the start left for then is done now (the
  // first start's defaults are written).
  void windowsShown() {
    if (!ended_) options_.writeDefaults();
  }
  // A request to close the tab. True when the user cancelled it; otherwise the program ends.
  bool requestClose(CloseReason reason);
  bool ended() const { return ended_; }
  // The shell ends its loop from here.
  void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }

  Window& tab() { return windows_.tab(); }
  Window& bar() { return windows_.bar(); }
  Window& dialog() { return windows_.dialog(); }

  // Read-only views for the tests.
  const Slide& slide() const { return slide_; }
  const Options& options() const { return options_; }
  const Timer& timer(TimerId id) { return timers_.timer(id); }
  const links::LinkTable& links() const { return book_.table(); }

  // The tab's controls as a screen reader sees them, in the keyboard's order.
  const std::vector<Control*>& keyboardControls() const { return focusRing_.controls(); }
  ControlDescription describe(const Control& control) const { return describeControl(control, options_); }
  // Whether the user can see the control now (see onScreen in app/control_descriptions.h).
  bool showing(const Control& control) const { return onScreen(control, platform_.screen.screen()); }
  // A screen reader's press or toggle: the control is worked as a click works it, and only while
  // it shows.
  void press(Control& control) {
    if (showing(control)) FocusRing::activate(control);
  }
  // The keyboard chord that brings the tab out for the keys.
  void summonKeyboard() { focusRing_.summon(); }
  // The commands from outside (app/tab_command.h), as the gate hands them over.
  TabCommands& commands() { return commands_; }

 private:
  void end();

  Platform& platform_;
  PictureSource& pictures_;
  QuestionWatch questions_;
  std::string folder_;
  std::optional<links::LinkLocation> linkLocation_;
  ProgramWindows windows_;
  Window& tab_;
  Window& bar_;
  Window& dialog_;
  DialogEdit editing_;  // the add-link dialog's edit, which holds the tab still
  TimerBank timers_;
  Options options_;
  SoundEffects sounds_;
  WebPages web_;
  PointerProbe probe_;
  LinkBook book_;
  Slide slide_;
  PausedToggle toggle_;
  TabStrip strip_;
  SlotHighlight highlight_;
  Drag drag_;
  LinkSlots slots_;
  ModeSelector modes_;
  BaseBar baseBar_;
  OnTopKeeper keeper_;
  ScreenFollower screenFollower_;
  OptionButtons optionButtons_;
  AddLinkDialog addLink_;
  LinkDrop linkDrop_;
  UpdateCheck updateCheck_;
  HotKeys hotKeys_;
  LinkFollower linkFollower_;
  FocusRing focusRing_;
  TabCommands commands_;
  std::function<void()> endHandler_;
  bool ended_ = false;
};

}  // namespace perchly
