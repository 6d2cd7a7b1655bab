// SPDX-License-Identifier: MIT
#pragma once
// The tab's slide out and back in, the growth of its panel to full height and its shrinking.
// A slide waits while events go on, so a second request can arrive inside the first: the
// re-entry count lets only the outermost one move the tab.

#include <vector>

#include "core/sound_effects.h"
#include "core/window.h"
#include "platform/ports.h"
#include "platform/timer.h"

namespace perchly {

// Told when the tab has slid out (and starts to grow) and when it is back in.
class SlideObserver {
 public:
  virtual ~SlideObserver() = default;
  virtual void slidOut() {}
  virtual void slidIn() {}
  // The panel has grown to full height (true) or shrunk back (false).
  virtual void panelChanged(bool /*open*/) {}
};

class Slide {
 public:
  Slide(Window& tab, Window& bar, Timer& growTimer, Timer& shrinkTimer, EventPump& events, Screen& screen,
        const SoundEffects& sounds);
  void addObserver(SlideObserver& observer) { observers_.push_back(&observer); }

  // Slides the tab out when it is in, back in when it is out.
  void toggle();
  // Lets the next toggle run even if an earlier one is still counted as under way.
  void allowNextToggle() { reentries_ = 0; }
  // Puts the closed tab's height back, as the start-up and the keeper do.
  void close();

  bool isOut() const { return out_; }
  bool panelOpen() const { return panelOpen_; }
  // A slide out or in is under way (its steps wait while events go on).
  bool sliding() const { return reentries_ > 0; }
  bool heightMoving() const { return growTimer_.enabled() || shrinkTimer_.enabled(); }

 private:
  void slideOut();
  void slideIn();
  bool step();
  void growStep();
  void shrinkStep();
  void setHeightAndBar(int height, int barOverlap);

  Window& tab_;
  Window& bar_;
  Control& grip_;
  Timer& growTimer_;
  Timer& shrinkTimer_;
  EventPump& events_;
  Screen& screen_;
  const SoundEffects& sounds_;
  std::vector<SlideObserver*> observers_;
  int reentries_ = 0;
  bool out_ = false;
  bool panelOpen_ = false;
};

}  // namespace perchly
