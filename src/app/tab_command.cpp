// SPDX-License-Identifier: MIT
#include "app/tab_command.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "links/link_list.h"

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

std::variant<TabCommand, std::string> numbered(TabCommand::Kind kind, std::string_view value, int most,
                                               std::string_view what) {
  const std::string range = "from 1 to " + std::to_string(most);
  const std::optional<int> n = plainNumber(value);
  if (!n) return std::string(what) + " takes a number " + range;
  if (*n > most) return "there is no " + std::string(what) + " " + std::to_string(*n) + ": they go " + range;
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
  if (line.size() > kMaxCommandBytes) return std::string("the command is too long");
  if (line == kToggle) return TabCommand{TabCommand::Kind::Toggle, 0, {}, {}};
  if (line == kQuit) return TabCommand{TabCommand::Kind::Quit, 0, {}, {}};
  const std::size_t space = line.find(' ');
  const std::string_view word = line.substr(0, space);
  const std::string_view value =
      space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  if (word == kOpenSlot) return numbered(TabCommand::Kind::OpenSlot, value, links::kSlots, "slot");
  if (word == kPage) return numbered(TabCommand::Kind::Page, value, links::kModes, "page");
  if (word == kAddLink && space != std::string_view::npos) {
    const std::size_t mark = value.find(kTitleMark);
    TabCommand c{TabCommand::Kind::AddLink, 0, std::string(value.substr(0, mark)), {}};
    if (mark != std::string_view::npos) c.title = std::string(value.substr(mark + 1));
    if (c.address.empty()) return std::string("add-link takes an address");
    if (hasControl(c.address) || c.address.front() == ' ' || c.address.back() == ' ')
      return std::string("the address holds a control character or a space at an end");
    if (mark != std::string_view::npos && (c.title.empty() || hasControl(c.title)))
      return std::string("the title is empty or holds a control character");
    return c;
  }
  return std::string("unknown command (toggle, open-slot N, page N, add-link URL, quit)");
}

}  // namespace perchly
