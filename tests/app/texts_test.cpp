// SPDX-License-Identifier: MIT
// Texts the user reads go through the user's language when they are shown, and what the user
// or the system put into them (a link's name, an address, a reason) is never translated.

#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "support/marked_language.h"

namespace perchly::test {
namespace {

class InALanguage : public ::testing::Test {
  MarkedLanguage language_;
};

TEST_F(InALanguage, TheExitQuestion) {
  Harness h;
  Program& p = h.start();
  h.host().answers = {MessageAnswer::No};
  EXPECT_TRUE(p.requestClose(CloseReason::User));
  ASSERT_EQ(h.host().boxes.size(), 1u);
  EXPECT_EQ(h.host().boxes[0].text, "<Program>Are you sure you want to exit Perchly?");
  EXPECT_EQ(h.host().boxes[0].title, "Perchly");
}

TEST_F(InALanguage, TheAddressGoesIntoTheTranslatedMessageUntranslated) {
  Harness h;
  h.host().browserStarts = false;
  h.open();
  h.click(h.tab(), ControlId::Slot, 3);
  h.settle(6);
  ASSERT_EQ(h.host().boxes.size(), 1u);
  EXPECT_EQ(
      h.host().boxes[0].text,
      "<WebPages>No web browser could be started for https://wikipedia.org/. Install one (or xdg-utils) and "
      "set it as the default browser.");
}

TEST_F(InALanguage, ALinksNameIsNeverTranslated) {
  Harness h;
  h.open();
  EXPECT_EQ(h.program().describe(h.tab().control(ControlId::Slot, 2)).name,
            "<ControlDescriptions>Slot 3: Kernel");
  // The option's name and its state, each turned on its own.
  EXPECT_EQ(h.program().describe(h.tab().control(ControlId::StayOnTopButton)).name,
            "<ControlDescriptions><ControlDescriptions>Stay on top: on");
}

TEST_F(InALanguage, TheDialogsButtons) {
  Harness h;
  h.open();
  EXPECT_EQ(h.dialog().control(ControlId::OkButton).caption(), "<AddLinkDialog>OK");
  EXPECT_EQ(h.dialog().control(ControlId::CancelButton).caption(), "<AddLinkDialog>Cancel");
}

}  // namespace
}  // namespace perchly::test
