// SPDX-License-Identifier: MIT
#pragma once
// The heap's free pages given back to the system at a quiet moment: what the tab's open and its
// labels' first drawing freed stays inside the allocator otherwise, between the blocks still in
// use, where the system cannot have it.

namespace perchly {

// Gives back every whole free page of the heap. Whether any was given back.
bool giveBackFreeHeap();

}  // namespace perchly
