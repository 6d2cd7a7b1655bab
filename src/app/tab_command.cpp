// SPDX-License-Identifier: MIT
#include "app/tab_command.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "links/link_list.h"
#include "platform/texts.h"

namespace perchly {

namespace {

constexpr std::string_view kToggle = "toggle";
constexpr std::string_view kOpenSlot = "open-slot";
constexpr std::string_view kPage = "page";
constexpr std::string_view kAddLink = "add-link";
constexpr std::string_view kQuit = "quit";
constexpr char kTitleMark = '\t';

bool isControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

bool hasControl(std::string_view text) { return std::any_of(text.begin(), text.end(), isControl); }

// A whole number written plainly: digits only, no sign, no leading zero, no spaces.
std::optional<int> plainNumber(std::string_view text) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.empty() || text.size() > 4 || text.front() == '0') return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), digit)) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The reasons a numbered command's value is refused, for one kind of number.
struct NumberTexts {
  Text notANumber;  // %1: the highest number
  Text tooHigh;     // %1: the number given, %2: the highest
};

constexpr NumberTexts kSlotNumber{
    PERCHLY_TEXT("TabCommands", "slot takes a number from 1 to %1"),
    PERCHLY_TEXT("TabCommands", "there is no slot %1: they go from 1 to %2"),
};
constexpr NumberTexts kPageNumber{
    PERCHLY_TEXT("TabCommands", "page takes a number from 1 to %1"),
    PERCHLY_TEXT("TabCommands", "there is no page %1: they go from 1 to %2"),
};

std::variant<TabCommand, std::string> numbered(TabCommand::Kind kind, std::string_view value, int most,
                                               const NumberTexts& texts) {
  const std::optional<int> n = plainNumber(value);
  if (!n) return localized(texts.notANumber, {std::to_string(most)});
  if (*n > most) return localized(texts.tooHigh, {std::to_string(*n), std::to_string(most)});
  return TabCommand{kind, *n, {}, {}};
}

}  // namespace

std::string_view commandWord(TabCommand::Kind kind) {
  switch (kind) {
    case TabCommand::Kind::Toggle:
      return kToggle;
    case TabCommand::Kind::OpenSlot:
      return kOpenSlot;
    case TabCommand::Kind::Page:
      return kPage;
    case TabCommand::Kind::AddLink:
      return kAddLink;
    case TabCommand::Kind::Quit:
      return kQuit;
  }
  return {};
}

std::string commandLine(const TabCommand& c) {
  std::string line(commandWord(c.kind));
  switch (c.kind) {
    case TabCommand::Kind::OpenSlot:
    case TabCommand::Kind::Page:
      return line + ' ' + std::to_string(c.number);
    case TabCommand::Kind::AddLink:
      return line + ' ' + c.address + (c.title.empty() ? "" : kTitleMark + c.title);
    case TabCommand::Kind::Toggle:
    case TabCommand::Kind::Quit:
      break;
  }
  return line;
}

std::variant<TabCommand, std::string> parseCommandLine(std::string_view line) {
  if (line.size() > kMaxCommandBytes)
    return localized(PERCHLY_TEXT("TabCommands", "the command is too long"));
  if (line == kToggle) return TabCommand{TabCommand::Kind::Toggle, 0, {}, {}};
  if (line == kQuit) return TabCommand{TabCommand::Kind::Quit, 0, {}, {}};
  const std::size_t space = line.find(' ');
  const std::string_view word = line.substr(0, space);
  const std::string_view value =
      space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  if (word == kOpenSlot) return numbered(TabCommand::Kind::OpenSlot, value, links::kSlots, kSlotNumber);
  if (word == kPage) return numbered(TabCommand::Kind::Page, value, links::kModes, kPageNumber);
  if (word == kAddLink && space != std::string_view::npos) {
    const std::size_t mark = value.find(kTitleMark);
    TabCommand c{TabCommand::Kind::AddLink, 0, std::string(value.substr(0, mark)), {}};
    if (mark != std::string_view::npos) c.title = std::string(value.substr(mark + 1));
    if (c.address.empty()) return localized(PERCHLY_TEXT("TabCommands", "add-link takes an address"));
    if (hasControl(c.address) || c.address.front() == ' ' || c.address.back() == ' ')
      return localized(
          PERCHLY_TEXT("TabCommands", "the address holds a control character or a space at an end"));
    if (mark != std::string_view::npos && (c.title.empty() || hasControl(c.title)))
      return localized(PERCHLY_TEXT("TabCommands", "the title is empty or holds a control character"));
    return c;
  }
  return localized(
      PERCHLY_TEXT("TabCommands", "unknown command (toggle, open-slot N, page N, add-link URL, quit)"));
}

}  // namespace perchly
