// SPDX-License-Identifier: MIT
#pragma once
// The web fetch runs in a helper process of its own, started for each attempt: the network
// library and the nine libraries it brings are loaded there, never into the program, whose
// memory stays as it was, and a crash or a hostile answer ends in the helper.
//
//   perchly-fetch <address>
//
// The helper writes its greeting, then the answer's body, to stdout and exits with 0; without
// an answer it writes the greeting alone and exits with 1. Both sides are built together: a
// helper of another build greets otherwise and is not believed.

#include <string_view>

namespace perchly {

// Beside the program, and nowhere else.
inline constexpr const char* kFetchHelperFile = "perchly-fetch";
// Changes whenever what the helper writes changes.
inline constexpr std::string_view kFetchHelperGreeting = "perchly-fetch 2\n";
inline constexpr int kFetchHelperAnswered = 0;
inline constexpr int kFetchHelperNoAnswer = 1;

}  // namespace perchly
