// SPDX-License-Identifier: MIT
#pragma once
// Whether the user is editing a link. While an edit is under way the tab keeps still: clicks,
// presses, drags, commands and changes from disk wait, so nothing starts beneath the edit or
// takes what the user is typing away.

namespace perchly {

class EditInProgress {
 public:
  virtual ~EditInProgress() = default;
  virtual bool underWay() const = 0;
};

}  // namespace perchly
