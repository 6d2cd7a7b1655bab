// SPDX-License-Identifier: MIT
#include "panel/update_check.h"

#include "platform/texts.h"

namespace perchly {

namespace {
constexpr Text kOffer =
    PERCHLY_TEXT("UpdateCheck", "Would you like to download the updated version of Perchly?");
const std::string kTitle = "Perchly";
}  // namespace

UpdateCheck::UpdateCheck(Window& tab, const EditInProgress& editing, Timer& checkTimer, Timer& blinkTimer,
                         Options& options, WebFetch& web, Dialogs& dialogs, const WebPages& pages,
                         const SoundEffects& sounds, std::string versionFileAddress)
    : button_(tab.control(ControlId::UpdateButton)),
      editing_(editing),
      checkTimer_(checkTimer),
      blinkTimer_(blinkTimer),
      options_(options),
      web_(web),
      dialogs_(dialogs),
      pages_(pages),
      sounds_(sounds),
      versionFile_(std::move(versionFileAddress)) {
  checkTimer_.setTick([this] { attempt(); });
  blinkTimer_.setTick([this] { blink(); });
  button_.on(MouseEvent::Down, [this](const MouseArgs&) { press(); });
  button_.on(MouseEvent::Click, [this](const MouseArgs&) { offer(); });
}

void UpdateCheck::attempt() {
  if (checked_) {
    checkTimer_.setEnabled(false);
    return;
  }
  if (options_.reread(Option::UpdateDue) == 0) {
    checkTimer_.setEnabled(false);
    return;
  }
  if (fetching_) return;
  fetching_ = true;
  // The answer comes later, from the event loop: the program goes on meanwhile.
  web_.fetch(versionFile_, [this](const std::optional<std::string>& body) { answered(body); });
}

void UpdateCheck::answered(const std::optional<std::string>& body) {
  fetching_ = false;
  if (checked_) return;
  // No answer: the next attempt follows a minute later.
  if (!body || body->empty()) return;
  checked_ = true;
  // Only the first three characters count; anything but this version is another version.
  if (body->substr(0, 3) != kProgramVersion) blinkTimer_.setEnabled(true);
  options_.set(Option::UpdateDue, 0);
  checkTimer_.setEnabled(false);
}

void UpdateCheck::blink() {
  button_.setEnabled(true);
  button_.setPicture(lit_ ? UpdatePicture::Lit : UpdatePicture::Unlit);
  lit_ = !lit_;
}

void UpdateCheck::press() {
  if (editing_.underWay() || !button_.enabled()) return;
  sounds_.play(SoundEffect::Button);
}

void UpdateCheck::offer() {
  if (editing_.underWay()) return;
  const MessageAnswer answer =
      dialogs_.messageBox(localized(kOffer), kTitle, MessageButtons::YesNo, MessageIcon::Question);
  options_.set(Option::UpdateDue, 0);
  if (answer != MessageAnswer::Yes) return;
  pages_.open(WebPage::DownloadPage);
  blinkTimer_.setEnabled(false);
  button_.setPicture(UpdatePicture::Unlit);
  button_.setEnabled(false);
}

}  // namespace perchly
