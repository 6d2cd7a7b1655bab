// SPDX-License-Identifier: MIT
#include "app/program.h"

#include <cstdio>

#include "app/docking.h"
#include "core/numbers.h"
#include "panel/web_shortcuts.h"
#include "platform/texts.h"

namespace perchly {

namespace {
constexpr Text kExitQuestion = PERCHLY_TEXT("Program", "Are you sure you want to exit Perchly?");
const std::string kExitTitle = "Perchly";
}  // namespace

Program::Program(Platform& platform, PictureSource& pictures, ProgramSetup setup)
    : platform_(platform),
      pictures_(pictures),
      questions_(platform.dialogs),
      folder_(std::move(setup.programFolder)),
      linkLocation_(std::move(setup.linkLocation)),
      tab_(windows_.tab()),
      bar_(windows_.bar()),
      dialog_(windows_.dialog()),
      editing_(dialog_),
      timers_(platform.timers),
      options_(platform.settings, platform.dialogs),
      sounds_(platform.sound, options_, folder_),
      web_(platform.browser, questions_),
      probe_(platform.pointer, platform.screen),
      book_(linkLocation_ ? linkLocation_->path() : links::linkFilePath(folder_)),
      slide_(tab_, bar_, timers_.timer(TimerId::Grow), timers_.timer(TimerId::Shrink), platform.events,
             platform.screen, sounds_),
      toggle_(slide_, platform.events),
      strip_(tab_, editing_, slide_, toggle_, timers_.timer(TimerId::Retract), options_, sounds_),
      highlight_(tab_, editing_, timers_.timer(TimerId::MouseoutWatch), probe_),
      drag_(
          tab_, bar_, editing_, platform.pointer, slide_, strip_, options_,
          [this](int top) { return keptOnScreen(top, platform_.screen.screen()); },
          [this] { highlight_.restoreSlotPicture(); }),
      slots_(tab_, editing_, highlight_, slide_, toggle_, platform.events, sounds_, web_, book_.table()),
      modes_(tab_, editing_, options_, slots_),
      baseBar_(bar_, editing_, toggle_, highlight_, sounds_, web_),
      keeper_(tab_, bar_, timers_.timer(TimerId::OnTop), options_, platform.events, platform.screen),
      screenFollower_(tab_, bar_, dialog_, options_, platform.screen),
      optionButtons_(tab_, editing_, options_, keeper_, strip_, sounds_,
                     [this] { requestClose(CloseReason::User); }),
      addLink_(dialog_, book_, slots_, strip_, options_, questions_, platform.pointer, platform.screen, web_,
               platform.events),
      linkDrop_(tab_, editing_, slide_, toggle_, highlight_, addLink_, questions_),
      updateCheck_(tab_, editing_, timers_.timer(TimerId::UpdateCheck), timers_.timer(TimerId::UpdateBlink),
                   options_, platform.web, questions_, web_, sounds_, std::move(setup.versionFile)),
      hotKeys_(timers_.timer(TimerId::KeyPoll), timers_.timer(TimerId::KeyReset), platform.keypad,
               platform.clock, slots_),
      linkFollower_(book_, slots_, editing_, options_, platform.timers, platform.files),
      focusRing_(tab_, editing_, slide_, toggle_),
      commands_(editing_, slide_, toggle_, slots_, highlight_, modes_, addLink_, questions_,
                [this] { requestClose(CloseReason::SessionEnd); }) {
  if (setup.updateIntervalMs > 0) timers_.timer(TimerId::UpdateCheck).setInterval(setup.updateIntervalMs);
  slide_.addObserver(strip_);
  slide_.addObserver(hotKeys_);
  slide_.addObserver(linkDrop_);
  slide_.addObserver(focusRing_);
  slots_.setEditRequest([this](int slot) { addLink_.open(slot); });
  addLink_.onClosed([this] { focusRing_.dialogClosed(); });
  bindWebShortcuts(tab_, web_, slide_, highlight_);
  tab_.control(ControlId::Skin).on(MouseEvent::Click, [this](const MouseArgs&) {
    highlight_.restoreSlotPicture();
  });
  tab_.onSurface(MouseEvent::Move, [this](const MouseArgs&) { highlight_.restoreSlotPicture(); });
  timers_.armAll();
}

bool Program::start() {
  if (platform_.instance.handOverToRunning()) {
    end();
    return false;
  }
  tab_.setVisible(false);
  Control& skin = tab_.control(ControlId::Skin);
  skin.setVisible(false);

  options_.load();
  int skinIndex = options_.value(Option::Skin);
  if (skinIndex >= 1 && skinIndex <= imageListSpec(ImageList::Skin).count)
    skin.setPicture(skinPicture(skinIndex));
  ScreenInfo screen = platform_.screen.screen();
  shapeFromPicture(tab_, skin, pictures_, screen);

  tab_.setLeft(screen.rightTwips() - tab::kDockedInset);
  tab_.setTop(dockedTop(options_.value(Option::DockedTop), screen));
  Control& update = tab_.control(ControlId::UpdateButton);
  update.setPicture(UpdatePicture::Unlit);
  slide_.close();

  Control& bar = bar_.control(ControlId::Skin);
  bar.setPicture({ImageList::BaseSkin, 1});
  shapeFromPicture(bar_, bar, pictures_, screen);
  keeper_.apply();

  optionButtons_.showStates();
  update.setEnabled(false);

  bar_.setTop(tab_.top() + bar::kBelowClosed);
  bar_.setLeft(tab_.left());
  screenFollower_.docked();
  tab_.setVisible(true);
  bar_.setVisible(true);
  slide_.allowNextToggle();
  // Only a start that stays may make the user's first copy.
  if (linkLocation_ && linkLocation_->prepare() == links::SeedResult::Failed) {
    const std::string text = localized(
        PERCHLY_TEXT("Program", "Perchly-Blue cannot keep your links: %1. Links you add are not saved."),
        {linkLocation_->whyNotPrepared()});
    std::fprintf(stderr, "%s\n", text.c_str());
    platform_.dialogs.messageBox(text, kMessageTitle, MessageButtons::Ok, MessageIcon::Warning);
  }
  if (std::string problem = book_.load(); !problem.empty())
    std::fprintf(stderr, "Perchly-Blue: %s\n", problem.c_str());
  slots_.showPage(options_.value(Option::Mode));
  linkFollower_.start();
  return true;
}

bool Program::requestClose(CloseReason reason) {
  if (reason == CloseReason::SessionEnd) {
    end();
    return false;
  }
  const MessageAnswer answer = questions_.messageBox(localized(kExitQuestion), kExitTitle,
                                                     MessageButtons::YesNo, MessageIcon::Question);
  if (answer == MessageAnswer::Yes) {
    end();
    return false;
  }
  tab_.control(ControlId::ExitButton).setPicture(ButtonPicture::ExitNormal);
  return true;
}

void Program::end() {
  if (ended_) return;
  ended_ = true;
  commands_.end();
  timers_.stopAll();
  linkFollower_.stop();
  for (Window* w : {&tab_, &bar_, &dialog_}) w->closeInput();
  // Every handler waiting inside the loop stops where it is: nothing more is done.
  platform_.events.endWaits();
  platform_.web.cancelAll();
  if (endHandler_) endHandler_();
}

}  // namespace perchly
