// SPDX-License-Identifier: MIT
#pragma once
// The data of the drag under way in one format, asked of the drag's source over an X
// connection of our own. Qt hands text/x-moz-url on only as its first address, without the
// title that follows it; reading the selection ourselves gets the bytes as the source sent them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace perchly {

// At most `maxBytes`; nothing when the source has no such format, sends more than one
// transfer holds, or does not answer within a moment.
std::optional<std::string> dragData(std::string_view format, std::size_t maxBytes);

}  // namespace perchly
