// SPDX-License-Identifier: MIT
#include "app/tab_commands.h"

#include <utility>
#include <variant>

#include "links/link_list.h"
#include "platform/texts.h"

namespace perchly {

namespace {
constexpr Text kBusy = PERCHLY_TEXT("TabCommands", "the tab is busy sliding");
constexpr Text kDialogOpen = PERCHLY_TEXT("TabCommands", "the add-link dialog is open");
constexpr Text kAsking = PERCHLY_TEXT("TabCommands", "the tab is waiting for the answer to its question");
constexpr Text kEnding = PERCHLY_TEXT("TabCommands", "the tab is ending");
}  // namespace

TabCommands::TabCommands(const EditInProgress& editing, Slide& slide, PausedToggle& toggle, LinkSlots& slots,
                         const SlotHighlight& highlight, ModeSelector& modes, AddLinkDialog& addLink,
                         const QuestionWatch& questions, std::function<void()> quit)
    : editing_(editing),
      slide_(slide),
      toggle_(toggle),
      slots_(slots),
      highlight_(highlight),
      modes_(modes),
      addLink_(addLink),
      questions_(questions),
      quit_(std::move(quit)) {}

std::string TabCommands::run(std::string_view line) {
  if (ended_) return localized(kEnding);
  auto parsed = parseCommandLine(line);
  if (const auto* why = std::get_if<std::string>(&parsed)) return *why;
  const TabCommand& command = std::get<TabCommand>(parsed);
  if (std::string why = refusal(command); !why.empty()) return why;
  return perform(command);
}

std::string TabCommands::refusal(const TabCommand& c) const {
  using Kind = TabCommand::Kind;
  if (questions_.asking()) return localized(kAsking);
  // What the user types in the dialog is never lost, not even to a quit.
  if (editing_.underWay()) return localized(kDialogOpen);
  if (c.kind == Kind::Quit || c.kind == Kind::Page) return {};
  if (running_ || toggle_.busy() || slide_.sliding() || slide_.heightMoving()) return localized(kBusy);
  if (c.kind == Kind::OpenSlot && !highlight_.filled(c.number - 1))
    return localized(PERCHLY_TEXT("TabCommands", "slot %1 is empty"), {std::to_string(c.number)});
  if (c.kind == Kind::AddLink && highlight_.firstEmpty() < 0)
    return localized(PERCHLY_TEXT("TabCommands", "the page shown has no empty slot"));
  return {};
}

std::string TabCommands::perform(const TabCommand& c) {
  using Kind = TabCommand::Kind;
  switch (c.kind) {
    case Kind::Toggle:
      running_ = true;
      // As a click on the strip, without its mouse-over refusal: the command is no pointing.
      toggle_.run(false);
      running_ = false;
      break;
    case Kind::OpenSlot:
      if (slide_.isOut()) {
        // As a click on the slot: the tab slides in, then the address opens.
        running_ = true;
        slots_.activate(c.number - 1);
        running_ = false;
      } else {
        slots_.openAddress(c.number - 1);
      }
      break;
    case Kind::Page:
      modes_.select(c.number - 1);
      break;
    case Kind::AddLink:
      addLink_.openWith(highlight_.firstEmpty(), DraggedLink{c.address, c.title});
      break;
    case Kind::Quit:
      if (quit_) quit_();
      break;
  }
  return std::string(kCommandDone);
}

}  // namespace perchly
