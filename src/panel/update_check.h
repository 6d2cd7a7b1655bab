// SPDX-License-Identifier: MIT
#pragma once
// Once a run, a minute after the start, the maker's version file is fetched in the background.
// Any answer other than this version makes the update button blink until the user takes the
// download page.

#include <string>

#include "core/edit_in_progress.h"
#include "core/options.h"
#include "core/sound_effects.h"
#include "core/web_pages.h"
#include "core/window.h"
#include "perchly_version.h"
#include "platform/ports.h"
#include "platform/timer.h"

namespace perchly {

inline const std::string kProgramVersion = kReleaseVersion;

class UpdateCheck {
 public:
  UpdateCheck(Window& tab, const EditInProgress& editing, Timer& checkTimer, Timer& blinkTimer,
              Options& options, WebFetch& web, Dialogs& dialogs, const WebPages& pages,
              const SoundEffects& sounds, std::string versionFileAddress);

  bool blinking() const { return blinkTimer_.enabled(); }

 private:
  void attempt();
  void answered(const std::optional<std::string>& body);
  void blink();
  void press();
  void offer();

  Control& button_;
  const EditInProgress& editing_;
  Timer& checkTimer_;
  Timer& blinkTimer_;
  Options& options_;
  WebFetch& web_;
  Dialogs& dialogs_;
  const WebPages& pages_;
  const SoundEffects& sounds_;
  std::string versionFile_;
  bool checked_ = false;   // an answer came in this run
  bool fetching_ = false;  // no second request while one is out
  bool lit_ = false;
};

}  // namespace perchly
