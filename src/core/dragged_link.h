// SPDX-License-Identifier: MIT
#pragma once
// A web link dragged from a browser, read from the formats a drag offers. Browsers offer one
// link in several formats; the best one that holds a web address wins. What comes in is only
// text for the add-link dialog: nothing in it is ever run or opened.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace perchly {

struct DraggedLink {
  std::string address;
  std::string title;  // empty when the drag gave none
  friend bool operator==(const DraggedLink&, const DraggedLink&) = default;
};

// The formats read, as the drag names them.
namespace drag_format {
inline constexpr std::string_view kMozUrl = "text/x-moz-url";           // UTF-16, "address\ntitle"
inline constexpr std::string_view kUriList = "text/uri-list";           // lines, "#" starts a comment
inline constexpr std::string_view kMozUrlDesc = "text/x-moz-url-desc";  // the title of a uri-list
inline constexpr std::string_view kNetscapeUrl = "_NETSCAPE_URL";       // "address\ntitle"
inline constexpr std::string_view kPlainText = "text/plain";            // UTF-8
}  // namespace drag_format

// No more of a format is looked at than this; the shell fetches no more either.
inline constexpr std::size_t kMaxDragBytes = std::size_t{64} * 1024;
// A title longer than this, in characters, is cut: a slot shows a few words of it.
inline constexpr std::size_t kMaxTitleChars = 256;

// A format's bytes, or nothing when the drag does not offer it.
using DragFormatReader = std::function<std::optional<std::string>(std::string_view format)>;

// The link of a drag, from the first format in the order of drag_format above that holds an
// address passing the web address rule; plain text counts only as one line. Control
// characters are taken out of both parts. Nothing when no format holds a link.
std::optional<DraggedLink> readDraggedLink(const DragFormatReader& read);

}  // namespace perchly
