// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "harness.h"
#include "links/ini_format.h"
#include "links/ini_storage.h"
#include "links/link_save.h"

namespace perchly::test {
namespace {

// The dialog is 5880 x 1335 twips; on the 19200 x 15360 screen its centre place is this.
constexpr int kCentredLeft = (19200 - 5880) / 2;
constexpr int kCentredTop = 7012;  // 7012.5, to the even neighbour

Control& nameBox(Harness& h) { return h.dialog().control(ControlId::NameBox); }
Control& urlBox(Harness& h) { return h.dialog().control(ControlId::UrlBox); }
Control& okButton(Harness& h) { return h.dialog().control(ControlId::OkButton); }
Control& label(Harness& h, int slot) { return h.tab().control(ControlId::SlotLabel, slot); }

// A click on the slot's lamp, as the user opens the dialog.
void openDialog(Harness& h, int slot) {
  h.click(h.tab(), ControlId::SlotLamp, slot);
  ASSERT_TRUE(h.dialog().visible()) << "the lamp of slot " << slot << " did not open the dialog";
}

void typeEntry(Harness& h, const std::string& name, const std::string& url) {
  Harness::type(nameBox(h), name);
  Harness::type(urlBox(h), url);
}

void pressOk(Harness& h) { h.click(h.dialog(), ControlId::OkButton); }

// --- opening ---

struct OpenCase {
  const char* name;
  int mode;
  int slot;
  const char* shownName;
  const char* shownUrl;
  bool okEnabled;
};
class Opening : public ::testing::TestWithParam<OpenCase> {};

TEST_P(Opening, CentresOnTheScreenAndShowsWhatTheSlotHolds) {
  const OpenCase& c = GetParam();
  Harness h;
  h.setting("mdt", std::to_string(c.mode));
  h.open();
  openDialog(h, c.slot);
  EXPECT_EQ(h.dialog().left(), kCentredLeft);
  EXPECT_EQ(h.dialog().top(), kCentredTop);
  EXPECT_EQ(nameBox(h).caption(), c.shownName);
  EXPECT_EQ(urlBox(h).caption(), c.shownUrl);
  EXPECT_EQ(okButton(h).enabled(), c.okEnabled);
}

INSTANTIATE_TEST_SUITE_P(Table, Opening,
                         ::testing::Values(OpenCase{"EmptySlot", 0, 7, "", "", false},
                                           OpenCase{"FilledSlot", 0, 1, "Qt", "https://doc.qt.io/", true},
                                           OpenCase{"SlotOfTheCurrentPage", 2, 5, "Five",
                                                    "http://five.example/", true}),
                         CaseName<OpenCase>);

// --- OK's state ---

struct OkStateCase {
  const char* name;
  const char* typedName;
  const char* typedUrl;
  bool enabled;
};
class OkState : public ::testing::TestWithParam<OkStateCase> {};

TEST_P(OkState, FollowsTheTrimmedBoxesAtEachKeyRelease) {
  const OkStateCase& c = GetParam();
  Harness h;
  h.open();
  openDialog(h, 7);
  ASSERT_FALSE(okButton(h).enabled());
  // Both texts arrive without a key: OK keeps its state.
  Harness::paste(nameBox(h), c.typedName);
  Harness::paste(urlBox(h), c.typedUrl);
  EXPECT_FALSE(okButton(h).enabled());
  // A key released in either box decides.
  nameBox(h).keyReleased();
  EXPECT_EQ(okButton(h).enabled(), c.enabled);
  urlBox(h).keyReleased();
  EXPECT_EQ(okButton(h).enabled(), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Table, OkState,
                         ::testing::Values(OkStateCase{"BothFilled", "Home", "http://home.example/", true},
                                           OkStateCase{"SpacesAround", "  Home ", "   x   ", true},
                                           OkStateCase{"NameOfSpaces", "   ", "http://home.example/", false},
                                           OkStateCase{"UrlOfSpaces", "Home", "    ", false},
                                           OkStateCase{"NameEmpty", "", "http://home.example/", false},
                                           OkStateCase{"BothEmpty", "", "", false}),
                         CaseName<OkStateCase>);

TEST(AddLinkDialog, PastingDoesNotChangeOkUntilTheNextKeyRelease) {
  Harness h;
  h.open();
  openDialog(h, 1);
  ASSERT_TRUE(okButton(h).enabled());
  Harness::paste(urlBox(h), "");  // the address cut away with the mouse
  EXPECT_TRUE(okButton(h).enabled());
  nameBox(h).keyReleased();
  EXPECT_FALSE(okButton(h).enabled());
  Harness::paste(urlBox(h), "http://back.example/");
  EXPECT_FALSE(okButton(h).enabled());
  urlBox(h).keyReleased();
  EXPECT_TRUE(okButton(h).enabled());
}

// --- saving ---

// Page 3 of this file has slots 4 and 5; a comment and a blank line stand around them.
constexpr std::string_view kLinksBefore =
    "; my links\r\n"
    "[0]\r\nname0=Debian\r\nurl0=https://www.debian.org/\r\n"
    "\r\n"
    "[3]\r\nname4=Old\r\nurl4=http://old.example/\r\n  ; kept\r\nname5=Five\r\nurl5=http://five.example/\r\n";
// What another program adds to the file while the dialog is open; the save reloads it.
constexpr std::string_view kAddedMeanwhile = "[8]\r\nname9=Nine\r\nurl9=http://nine.example/\r\n";

struct SaveCase {
  const char* name;
  int mode;
  int slot;
  const char* typedName;
  const char* typedUrl;
  const char* storedName;
  const char* storedUrl;
  const char* after;  // the whole file after the save
  const char* opens;  // what a click on the slot then opens; null: nothing
};
class Saving : public ::testing::TestWithParam<SaveCase> {};

TEST_P(Saving, OkWritesOnlyTheSlotsTwoKeysReloadsAndTheSlotOpensTheNewAddress) {
  const SaveCase& c = GetParam();
  Harness h;
  h.setting("mdt", std::to_string(c.mode));
  h.writeLinks(kLinksBefore);
  Program& p = h.start();
  h.openTab();
  openDialog(h, c.slot);
  h.writeLinks(std::string(kLinksBefore) + std::string(kAddedMeanwhile));
  typeEntry(h, c.typedName, c.typedUrl);
  ASSERT_TRUE(okButton(h).enabled());
  const std::string otherLabel = label(h, c.slot == 0 ? 1 : 0).caption();
  pressOk(h);

  EXPECT_TRUE(h.host().boxes.empty());
  EXPECT_FALSE(h.dialog().visible());
  EXPECT_EQ(h.linksOnDisk(), std::string(c.after));
  EXPECT_EQ(label(h, c.slot).caption(), c.storedName);
  EXPECT_EQ(label(h, c.slot == 0 ? 1 : 0).caption(), otherLabel);
  const auto m = static_cast<std::size_t>(c.mode);
  EXPECT_EQ(p.links().names[m][c.slot], c.storedName);
  EXPECT_EQ(p.links().urls[m][c.slot], c.storedUrl);
  EXPECT_EQ(p.links().names[8][9], "Nine");  // the table is the file's, read again
  // Emptied for the next time.
  EXPECT_EQ(nameBox(h).caption(), "");
  EXPECT_EQ(urlBox(h).caption(), "");
  EXPECT_FALSE(okButton(h).enabled());

  h.click(h.tab(), ControlId::Slot, c.slot);
  h.settle(5);
  if (c.opens) {
    ASSERT_EQ(h.host().urls.size(), 1u);
    EXPECT_EQ(h.host().urls[0].text, c.opens);
  } else {
    EXPECT_TRUE(h.host().urls.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Saving,
    ::testing::Values(
        SaveCase{"ReplacesAFilledSlot", 3, 4, "New", "http://new.example/a?b=1", "New",
                 "http://new.example/a?b=1",
                 "; my links\r\n[0]\r\nname0=Debian\r\nurl0=https://www.debian.org/\r\n\r\n"
                 "[3]\r\nname4=New\r\nurl4=http://new.example/a?b=1\r\n  ; kept\r\nname5=Five\r\n"
                 "url5=http://five.example/\r\n[8]\r\nname9=Nine\r\nurl9=http://nine.example/\r\n",
                 "http://new.example/a?b=1"},
        SaveCase{"TrimsSpaces", 3, 5, "   My Site  ", "  http://my.example/   ", "My Site",
                 "http://my.example/",
                 "; my links\r\n[0]\r\nname0=Debian\r\nurl0=https://www.debian.org/\r\n\r\n"
                 "[3]\r\nname4=Old\r\nurl4=http://old.example/\r\n  ; kept\r\nname5=My Site\r\n"
                 "url5=http://my.example/\r\n[8]\r\nname9=Nine\r\nurl9=http://nine.example/\r\n",
                 "http://my.example/"},
        SaveCase{"AddsKeysToThePage", 3, 7, "Seven", "http://seven.example/", "Seven",
                 "http://seven.example/",
                 "; my links\r\n[0]\r\nname0=Debian\r\nurl0=https://www.debian.org/\r\n\r\n"
                 "[3]\r\nname4=Old\r\nurl4=http://old.example/\r\n  ; kept\r\nname5=Five\r\n"
                 "url5=http://five.example/\r\nname7=Seven\r\nurl7=http://seven.example/\r\n"
                 "[8]\r\nname9=Nine\r\nurl9=http://nine.example/\r\n",
                 "http://seven.example/"},
        SaveCase{"AddsThePage", 6, 0, "Six", "http://six.example/", "Six", "http://six.example/",
                 "; my links\r\n[0]\r\nname0=Debian\r\nurl0=https://www.debian.org/\r\n\r\n"
                 "[3]\r\nname4=Old\r\nurl4=http://old.example/\r\n  ; kept\r\nname5=Five\r\n"
                 "url5=http://five.example/\r\n[8]\r\nname9=Nine\r\nurl9=http://nine.example/\r\n"
                 "[6]\r\nname0=Six\r\nurl0=http://six.example/\r\n",
                 "http://six.example/"},
        // Nothing but the scheme passes the test; the browser is then handed nothing.
        SaveCase{"SchemeAlone", 0, 0, "Bare", "http://", "Bare", "http://",
                 "; my links\r\n[0]\r\nname0=Bare\r\nurl0=http://\r\n\r\n"
                 "[3]\r\nname4=Old\r\nurl4=http://old.example/\r\n  ; kept\r\nname5=Five\r\n"
                 "url5=http://five.example/\r\n[8]\r\nname9=Nine\r\nurl9=http://nine.example/\r\n",
                 nullptr},
        // Both web schemes pass, exactly as written, after the spaces are trimmed.
        SaveCase{"Https", 3, 5, "Safe", "https://safe.example/", "Safe", "https://safe.example/",
                 "; my links\r\n[0]\r\nname0=Debian\r\nurl0=https://www.debian.org/\r\n\r\n"
                 "[3]\r\nname4=Old\r\nurl4=http://old.example/\r\n  ; kept\r\nname5=Safe\r\n"
                 "url5=https://safe.example/\r\n[8]\r\nname9=Nine\r\nurl9=http://nine.example/\r\n",
                 "https://safe.example/"},
        SaveCase{"SpacesThenHttps", 3, 5, "Safe", "   https://safe.example/", "Safe", "https://safe.example/",
                 "; my links\r\n[0]\r\nname0=Debian\r\nurl0=https://www.debian.org/\r\n\r\n"
                 "[3]\r\nname4=Old\r\nurl4=http://old.example/\r\n  ; kept\r\nname5=Safe\r\n"
                 "url5=https://safe.example/\r\n[8]\r\nname9=Nine\r\nurl9=http://nine.example/\r\n",
                 "https://safe.example/"},
        // A text pasted over two lines is one line.
        SaveCase{"LineBreaksBecomeSpaces", 0, 0, "Two\r\nLines", "http://two.example/\r\n", "Two  Lines",
                 "http://two.example/",
                 "; my links\r\n[0]\r\nname0=Two  Lines\r\nurl0=http://two.example/\r\n\r\n"
                 "[3]\r\nname4=Old\r\nurl4=http://old.example/\r\n  ; kept\r\nname5=Five\r\n"
                 "url5=http://five.example/\r\n[8]\r\nname9=Nine\r\nurl9=http://nine.example/\r\n",
                 "http://two.example/"}),
    CaseName<SaveCase>);

// A stored page number no page has is read as the first page: the link goes where a page shows it.
TEST(AddLinkDialog, AStoredPageOutOfRangeSavesIntoTheFirstPage) {
  for (const char* stored : {"9", "-1", "32767"}) {
    SCOPED_TRACE(stored);
    Harness h;
    h.setting("mdt", stored);
    h.writeLinks(kLinksBefore);
    Program& p = h.start();
    h.openTab();
    openDialog(h, 2);
    typeEntry(h, "Added", "http://added.example/");
    pressOk(h);
    EXPECT_EQ(p.links().names[0][2], "Added");
    const std::string disk = h.linksOnDisk();
    EXPECT_NE(disk.find("[0]\r\nname0=Debian\r\nurl0=https://www.debian.org/\r\nname2=Added\r\n"),
              std::string::npos)
        << disk;
    EXPECT_EQ(disk.find("[9]"), std::string::npos) << disk;
    EXPECT_EQ(disk.find("[-1]"), std::string::npos) << disk;
    h.click(h.tab(), ControlId::Slot, 2);
    h.settle(5);
    ASSERT_EQ(h.host().urls.size(), 1u);
    EXPECT_EQ(h.host().urls[0].text, "http://added.example/");
  }
}

TEST(AddLinkDialog, ALineBreakTypedIntoABoxShowsAsASpace) {
  Harness h;
  h.open();
  openDialog(h, 7);
  Harness::type(nameBox(h), "a\nb\r\nc");
  EXPECT_EQ(nameBox(h).caption(), "a b  c");
}

struct RefusedCase {
  const char* name;
  const char* url;
};
class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, AnAddressNotBeginningWithHttpIsWarnedAboutAndNothingIsWritten) {
  Harness h;
  Program& p = h.open();
  const std::string before = h.linksOnDisk();
  const links::LinkTable table = p.links();
  openDialog(h, 2);
  typeEntry(h, " Kept name ", GetParam().url);
  ASSERT_TRUE(okButton(h).enabled());
  pressOk(h);
  ASSERT_EQ(h.host().boxes.size(), 1u);
  EXPECT_EQ(h.host().boxes[0].text, "Please begin your URL with http:// or https://");
  EXPECT_EQ(h.host().boxes[0].title, "Perchly");
  EXPECT_EQ(h.host().boxes[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(h.host().boxes[0].icon, MessageIcon::Warning);
  EXPECT_TRUE(h.dialog().visible());
  EXPECT_EQ(nameBox(h).caption(), " Kept name ");
  EXPECT_EQ(urlBox(h).caption(), GetParam().url);
  EXPECT_TRUE(okButton(h).enabled());
  EXPECT_EQ(h.linksOnDisk(), before);
  EXPECT_EQ(label(h, 2).caption(), "Kernel");
  EXPECT_EQ(p.links().names, table.names);
  EXPECT_EQ(p.links().urls, table.urls);
  // Enter is OK too: the same warning again.
  Harness::pressKey(h.dialog(), Key::Enter);
  EXPECT_EQ(h.host().boxes.size(), 2u);
  EXPECT_TRUE(h.dialog().visible());
}

INSTANTIATE_TEST_SUITE_P(Table, Refused,
                         ::testing::Values(RefusedCase{"CapitalHttp", "HTTP://LOUD.EXAMPLE/"},
                                           RefusedCase{"MixedCaseHttp", "Http://mixed.example/"},
                                           RefusedCase{"CapitalHttps", "HTTPS://LOUD.EXAMPLE/"},
                                           RefusedCase{"MixedCaseHttps", "hTTps://mixed.example/"},
                                           RefusedCase{"NoScheme", "www.example.org"},
                                           RefusedCase{"OneSlash", "http:/one.example/"},
                                           RefusedCase{"HttpsOneSlash", "https:/one.example/"},
                                           RefusedCase{"SchemeCut", "http:/"},
                                           RefusedCase{"HttpsCut", "https:"},
                                           RefusedCase{"OtherScheme", "ftp://files.example/"},
                                           RefusedCase{"HttpsWithoutColon", "https//secure.example/"}),
                         CaseName<RefusedCase>);

// --- leaving without saving ---

struct CloseCase {
  const char* name;
  bool byEscape;
};
class Closing : public ::testing::TestWithParam<CloseCase> {};

TEST_P(Closing, CancelWritesNothingAndTheNextOpeningShowsTheStoredLink) {
  Harness h;
  Program& p = h.open();
  const std::string before = h.linksOnDisk();
  openDialog(h, 3);
  typeEntry(h, "Other", "http://other.example/");
  if (GetParam().byEscape)
    Harness::pressKey(h.dialog(), Key::Escape);
  else
    h.click(h.dialog(), ControlId::CancelButton);
  EXPECT_FALSE(h.dialog().visible());
  EXPECT_EQ(h.linksOnDisk(), before);
  EXPECT_EQ(label(h, 3).caption(), "Wiki");
  EXPECT_EQ(p.links().names[0][3], "Wiki");
  EXPECT_EQ(p.links().urls[0][3], "https://wikipedia.org/");
  EXPECT_TRUE(h.host().boxes.empty());
  openDialog(h, 3);
  EXPECT_EQ(nameBox(h).caption(), "Wiki");
  EXPECT_EQ(urlBox(h).caption(), "https://wikipedia.org/");
}

INSTANTIATE_TEST_SUITE_P(Table, Closing,
                         ::testing::Values(CloseCase{"CancelButton", false}, CloseCase{"EscapeKey", true}),
                         CaseName<CloseCase>);

TEST(AddLinkDialog, EnterActsAsOkOnlyWhileOkIsEnabled) {
  Harness h;
  h.open();
  const std::string before = h.linksOnDisk();
  openDialog(h, 7);
  // Both boxes filled, but no key released yet: OK is still off, and so is Enter.
  Harness::paste(nameBox(h), "Seven");
  Harness::paste(urlBox(h), "http://seven.example/");
  Harness::pressKey(h.dialog(), Key::Enter);
  EXPECT_TRUE(h.dialog().visible());
  EXPECT_EQ(h.linksOnDisk(), before);
  urlBox(h).keyReleased();
  ASSERT_TRUE(okButton(h).enabled());
  Harness::pressKey(h.dialog(), Key::Enter);
  EXPECT_FALSE(h.dialog().visible());
  EXPECT_EQ(label(h, 7).caption(), "Seven");
  EXPECT_NE(h.linksOnDisk().find("name7=Seven\r\nurl7=http://seven.example/\r\n"), std::string::npos);
}

struct RetractCase {
  const char* name;
  bool save;  // OK, else Cancel
  const char* autoRetract;
  bool starts;
};
class RetractAfter : public ::testing::TestWithParam<RetractCase> {};

TEST_P(RetractAfter, ClosingTheDialogStartsTheRetractionOnlyWhenItIsChosen) {
  const RetractCase& c = GetParam();
  Harness h;
  h.setting("atr", c.autoRetract);
  Program& p = h.open();
  // The retraction of the slide-out has run out; with mouse-over off it left the tab open.
  h.settle(16);
  ASSERT_FALSE(p.timer(TimerId::Retract).enabled());
  ASSERT_TRUE(p.slide().panelOpen());
  openDialog(h, 7);
  typeEntry(h, "Seven", "http://seven.example/");
  if (c.save)
    pressOk(h);
  else
    h.click(h.dialog(), ControlId::CancelButton);
  ASSERT_FALSE(h.dialog().visible());
  EXPECT_EQ(p.timer(TimerId::Retract).enabled(), c.starts);
  if (c.starts) {
    ASSERT_TRUE(h.host().dueTime(p.timer(TimerId::Retract)));
    EXPECT_NEAR(*h.host().dueTime(p.timer(TimerId::Retract)), h.host().now() + 15, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RetractAfter,
                         ::testing::Values(RetractCase{"OkChosen", true, "1", true},
                                           RetractCase{"OkNotChosen", true, "0", false},
                                           RetractCase{"CancelChosen", false, "1", true},
                                           RetractCase{"CancelNotChosen", false, "0", false}),
                         CaseName<RetractCase>);

// --- a save that fails ---

enum class Obstacle { NoFolderFromTheStart, FolderRemoved, ReadOnlyFile };
struct FailCase {
  const char* name;
  Obstacle obstacle;
  const char* why;  // what the message says
};
class FailedSave : public ::testing::TestWithParam<FailCase> {};

TEST_P(FailedSave, SaysWhyAndKeepsTheDialogWithWhatWasTypedAndEverythingElseAsItWas) {
  const FailCase& c = GetParam();
  Harness h;
  if (c.obstacle != Obstacle::NoFolderFromTheStart) h.writeLinks(kSampleLinks);
  Program& p = h.start();
  h.openTab();
  const std::string folder = h.folder().file("data/links");
  if (c.obstacle == Obstacle::FolderRemoved) {
    std::filesystem::remove_all(folder);
  }
  if (c.obstacle == Obstacle::ReadOnlyFile) {
    ASSERT_EQ(::chmod(h.folder().file(kLinkFile).c_str(), 0444), 0);
  }
  const bool hadFile = std::filesystem::exists(h.folder().file(kLinkFile));
  const std::string before = hadFile ? h.linksOnDisk() : "";
  const links::LinkTable table = p.links();
  const std::string caption = label(h, 1).caption();

  openDialog(h, 1);
  typeEntry(h, "Typed name", "http://typed.example/");
  pressOk(h);

  ASSERT_EQ(h.host().boxes.size(), 1u);
  EXPECT_EQ(h.host().boxes[0].title, "Perchly");
  EXPECT_NE(h.host().boxes[0].text.find(c.why), std::string::npos) << h.host().boxes[0].text;
  EXPECT_TRUE(h.dialog().visible());
  EXPECT_EQ(nameBox(h).caption(), "Typed name");
  EXPECT_EQ(urlBox(h).caption(), "http://typed.example/");
  EXPECT_TRUE(okButton(h).enabled());
  EXPECT_EQ(label(h, 1).caption(), caption);
  EXPECT_EQ(p.links().names, table.names);
  EXPECT_EQ(p.links().urls, table.urls);
  EXPECT_EQ(std::filesystem::exists(h.folder().file(kLinkFile)), hadFile);
  if (hadFile) {
    EXPECT_EQ(h.linksOnDisk(), before);
  }
}

// A folder gone while the program runs must not empty the table: a failed save reads nothing
// back. A file of mode 0444 is read-only also for root, who runs the tests.
INSTANTIATE_TEST_SUITE_P(
    Table, FailedSave,
    ::testing::Values(FailCase{"NoFolderFromTheStart", Obstacle::NoFolderFromTheStart, "does not exist"},
                      FailCase{"FolderRemoved", Obstacle::FolderRemoved, "does not exist"},
                      FailCase{"ReadOnlyFile", Obstacle::ReadOnlyFile, "read-only"}),
    CaseName<FailCase>);

// --- a file that changes under the dialog ---

// A sync tool truncates the file and pauses; the user presses OK in that pause. The save waits
// for the file to settle, while OK and Cancel do nothing more, and then writes into the whole
// file.
TEST(AddLinkDialog, OkIntoATruncatedFileWaitsAndEveryOtherLinkStays) {
  Harness h;
  Program& p = h.open();
  const std::string full = h.linksOnDisk();
  openDialog(h, 7);
  typeEntry(h, "Seven", "http://seven.example/");
  h.writeLinks("");
  h.host().after(0.5, [&] {
    pressOk(h);
    h.click(h.dialog(), ControlId::CancelButton);
  });
  h.host().after(1.0, [&] { h.writeLinks(full); });
  pressOk(h);

  EXPECT_TRUE(h.host().boxes.empty());
  EXPECT_FALSE(h.dialog().visible());
  const std::string withSeven = *links::ini::withValue(*links::ini::withValue(full, "0", "name7", "Seven"),
                                                       "0", "url7", "http://seven.example/");
  EXPECT_EQ(h.linksOnDisk(), withSeven);
  EXPECT_EQ(p.links().names[0][0], "Debian");
  EXPECT_EQ(p.links().names[2][5], "Five");
  EXPECT_EQ(label(h, 7).caption(), "Seven");
  EXPECT_EQ(label(h, 2).caption(), "Kernel");
}

struct SmallerCase {
  const char* name;
  MessageAnswer answer;
  bool written;
};
class SmallerFile : public ::testing::TestWithParam<SmallerCase> {};

// The file stays smaller than it was: the user is asked, and only a yes writes into it.
TEST_P(SmallerFile, OkAsksBeforeWritingAndNoKeepsTheEntry) {
  const SmallerCase& c = GetParam();
  Harness h;
  Program& p = h.open();
  const links::LinkTable table = p.links();
  openDialog(h, 7);
  typeEntry(h, "Seven", "http://seven.example/");
  const std::string half = "[0]\r\nname0=Debian\r\nurl0=https://www.deb";
  h.writeLinks(half);
  h.host().answers.push_back(c.answer);
  const double pressed = h.host().now();
  pressOk(h);

  ASSERT_EQ(h.host().boxes.size(), 1u);
  EXPECT_NE(h.host().boxes[0].text.find("now holds 1 link; it held 5"), std::string::npos)
      << h.host().boxes[0].text;
  EXPECT_EQ(h.host().boxes[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(h.host().boxes[0].icon, MessageIcon::Question);
  // Asked once the file had stayed so for as long as the follower holds back a loss.
  EXPECT_GE(h.host().boxes[0].time - pressed + 1e-9, links::kShrinkReads * links::kSettleMs / 1000.0);
  if (c.written) {
    EXPECT_FALSE(h.dialog().visible());
    EXPECT_EQ(h.linksOnDisk(), half + "\r\nname7=Seven\r\nurl7=http://seven.example/\r\n");
    EXPECT_EQ(label(h, 7).caption(), "Seven");
  } else {
    EXPECT_TRUE(h.dialog().visible());
    EXPECT_EQ(nameBox(h).caption(), "Seven");
    EXPECT_EQ(urlBox(h).caption(), "http://seven.example/");
    EXPECT_EQ(h.linksOnDisk(), half);
    EXPECT_EQ(p.links().names, table.names);
    EXPECT_EQ(label(h, 2).caption(), "Kernel");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SmallerFile,
                         ::testing::Values(SmallerCase{"No", MessageAnswer::No, false},
                                           SmallerCase{"Yes", MessageAnswer::Yes, true}),
                         CaseName<SmallerCase>);

struct ChangedCase {
  const char* name;
  int slot;
  MessageAnswer answer;
  const char* stored;  // the slot's name on disk and on the label afterwards
};
class ChangedSlot : public ::testing::TestWithParam<ChangedCase> {};

// An import fills the slot the open dialog edits: OK asks whether to keep it or replace it.
TEST_P(ChangedSlot, OkAsksWhetherToKeepTheOneOnDiskOrReplaceIt) {
  const ChangedCase& c = GetParam();
  Harness h;
  Program& p = h.open();
  openDialog(h, c.slot);
  typeEntry(h, "Mine", "http://mine.example/");
  const std::string key = std::to_string(c.slot);
  links::ini::FileEdit edit(h.folder().file(kLinkFile));
  auto changed = links::ini::withValue(edit.file().bytes, "0", "name" + key, "Imported");
  changed = links::ini::withValue(*changed, "0", "url" + key, "https://imported.example/");
  ASSERT_TRUE(edit.save(*changed));
  h.host().answers.push_back(c.answer);
  pressOk(h);

  ASSERT_EQ(h.host().boxes.size(), 1u);
  EXPECT_NE(h.host().boxes[0].text.find("Imported\nhttps://imported.example/"), std::string::npos)
      << h.host().boxes[0].text;
  EXPECT_EQ(h.host().boxes[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(h.host().boxes[0].icon, MessageIcon::Question);
  EXPECT_FALSE(h.dialog().visible());
  EXPECT_EQ(p.links().names[0][c.slot], c.stored);
  EXPECT_EQ(label(h, c.slot).caption(), c.stored);
  EXPECT_EQ(links::linkTableOf(h.linksOnDisk()).names[0][c.slot], c.stored);
  EXPECT_EQ(p.links().names[0][0], "Debian");
}

INSTANTIATE_TEST_SUITE_P(Table, ChangedSlot,
                         ::testing::Values(ChangedCase{"FilledKeptOnNo", 2, MessageAnswer::No, "Imported"},
                                           ChangedCase{"FilledReplacedOnYes", 2, MessageAnswer::Yes, "Mine"},
                                           ChangedCase{"EmptyKeptOnNo", 7, MessageAnswer::No, "Imported"},
                                           ChangedCase{"EmptyReplacedOnYes", 7, MessageAnswer::Yes, "Mine"}),
                         CaseName<ChangedCase>);

TEST(AddLinkDialog, TheProgramEndingDuringTheWaitWritesNothing) {
  Harness h;
  h.open();
  openDialog(h, 7);
  typeEntry(h, "Seven", "http://seven.example/");
  h.writeLinks("");
  h.host().after(0.5, [&] { h.host().endWaits(); });
  pressOk(h);
  EXPECT_TRUE(h.host().boxes.empty());
  EXPECT_EQ(h.linksOnDisk(), "");
}

// --- moving it and coming back to it ---

TEST(AddLinkDialog, ComingBackKeepsItsPlaceAndWhatWasTypedAndRedoesOk) {
  Harness h;
  h.open();
  openDialog(h, 1);
  const Place grab{2000, 100};
  h.press(h.dialog(), grab);
  h.moveToScreen(h.dialog(), {100, 50});
  h.release(h.dialog(), Harness::centreOf(h.dialog(), ControlId::Grip));
  ASSERT_EQ(h.dialog().left(), 100 * 15 - grab.x);
  ASSERT_EQ(h.dialog().top(), 50 * 15 - grab.y);
  Harness::type(nameBox(h), "Changed");
  Harness::paste(urlBox(h), "");
  ASSERT_TRUE(okButton(h).enabled());
  const std::size_t from = h.changes().seen().size();

  h.dialog().activated();

  EXPECT_EQ(h.dialog().left(), 100 * 15 - grab.x);
  EXPECT_EQ(h.dialog().top(), 50 * 15 - grab.y);
  EXPECT_EQ(nameBox(h).caption(), "Changed");
  EXPECT_EQ(urlBox(h).caption(), "");
  EXPECT_FALSE(okButton(h).enabled());
  bool urlFocused = false;
  for (std::size_t i = from; i < h.changes().seen().size(); ++i)
    urlFocused = urlFocused ||
                 (h.changes().seen()[i].control == &urlBox(h) && h.changes().seen()[i].what == Change::Focus);
  EXPECT_TRUE(urlFocused);
}

struct DragCase {
  const char* name;
  int twipsPerPixel;  // the screen's; the drag counts 15 whatever it is
  Place grab;
  PointPx to;
};
class Dragging : public ::testing::TestWithParam<DragCase> {};

TEST_P(Dragging, TheStripMovesTheDialogByFifteenTwipsAPixelWithoutLimits) {
  const DragCase& c = GetParam();
  Harness h;
  h.open();
  h.host().screenInfo.twipsPerPixelX = c.twipsPerPixel;
  h.host().screenInfo.twipsPerPixelY = c.twipsPerPixel;
  openDialog(h, 1);
  // Moves before the press do nothing.
  h.move(h.dialog(), c.grab);
  EXPECT_EQ(h.dialog().left(), kCentredLeft);
  EXPECT_EQ(h.dialog().top(), kCentredTop);
  h.press(h.dialog(), c.grab, MouseButton::Right);
  h.moveToScreen(h.dialog(), c.to);
  const int left = c.to.x * 15 - c.grab.x, top = c.to.y * 15 - c.grab.y;
  EXPECT_EQ(h.dialog().left(), left);
  EXPECT_EQ(h.dialog().top(), top);
  h.release(h.dialog(), h.atScreen(h.dialog(), c.to), MouseButton::Right);
  // Released, it stays.
  h.moveToScreen(h.dialog(), {c.to.x + 40, c.to.y + 40});
  EXPECT_EQ(h.dialog().left(), left);
  EXPECT_EQ(h.dialog().top(), top);
  // Closed and opened again, it is in the middle once more.
  h.click(h.dialog(), ControlId::CancelButton);
  openDialog(h, 1);
  EXPECT_EQ(h.dialog().left(), kCentredLeft);
  EXPECT_EQ(h.dialog().top(), kCentredTop);
}

INSTANTIATE_TEST_SUITE_P(Table, Dragging,
                         ::testing::Values(DragCase{"Down", 15, {2400, 120}, {300, 700}},
                                           DragCase{"PastTheTopLeft", 15, {2400, 120}, {-30, -10}},
                                           DragCase{"PastTheBottomRight", 15, {5000, 300}, {1400, 1100}},
                                           DragCase{"OtherPixelSize", 12, {2400, 120}, {300, 700}}),
                         CaseName<DragCase>);

struct HotspotCase {
  const char* name;
  ControlId hotspot;
  const char* address;
};
class DialogHotspot : public ::testing::TestWithParam<HotspotCase> {};

TEST_P(DialogHotspot, OpensItsPageAndTheDialogStays) {
  Harness h;
  h.open();
  openDialog(h, 1);
  h.click(h.dialog(), GetParam().hotspot);
  ASSERT_EQ(h.host().urls.size(), 1u);
  EXPECT_EQ(h.host().urls[0].text, GetParam().address);
  EXPECT_TRUE(h.dialog().visible());
  EXPECT_EQ(h.dialog().left(), kCentredLeft);
}

INSTANTIATE_TEST_SUITE_P(Table, DialogHotspot,
                         ::testing::Values(HotspotCase{"Logo", ControlId::Logo,
                                                       "https://perchly-blue.org/download/Perchly/index.htm"},
                                           HotspotCase{"Site", ControlId::Site, "https://perchly-blue.org"}),
                         CaseName<HotspotCase>);

// --- the tab while the dialog shows ---

TEST(AddLinkDialog, WhileItShowsTheTabsControlsDoNothingButTheWebShortcutsWork) {
  Harness h;
  h.setting("mso", "1");
  h.setting("atr", "1");
  Program& p = h.open();
  openDialog(h, 1);
  const std::size_t sounds = h.host().sounds.size();
  const auto settings = h.host().settingsStore;
  const std::size_t settingsCalls = h.host().settingsCalls.size();
  std::vector<Picture> pictures;
  for (const auto& c : h.tab().controls()) pictures.push_back(c->picture());

  h.click(h.tab(), ControlId::Slot, 2);
  h.click(h.tab(), ControlId::SlotLabel, 3);
  h.click(h.tab(), ControlId::SlotLamp, 4);
  h.click(h.tab(), ControlId::ModeButton, 2);
  h.click(h.tab(), ControlId::ModeButton, 5, MouseButton::Right);
  for (ControlId b : {ControlId::StayOnTopButton, ControlId::SoundButton, ControlId::MouseoverButton,
                      ControlId::AutoRetractButton, ControlId::ExitButton})
    h.click(h.tab(), b);
  h.click(h.tab(), ControlId::Strip);
  h.settle(3);

  EXPECT_EQ(h.host().sounds.size(), sounds);
  EXPECT_TRUE(h.host().boxes.empty());
  EXPECT_TRUE(h.host().urls.empty());
  EXPECT_EQ(h.host().settingsStore, settings);
  EXPECT_EQ(h.host().settingsCalls.size(), settingsCalls);
  for (std::size_t i = 0; i < pictures.size(); ++i)
    EXPECT_EQ(h.tab().controls()[i]->picture(), pictures[i]) << h.tab().controls()[i]->name();
  EXPECT_EQ(label(h, 0).caption(), "Debian");
  EXPECT_EQ(nameBox(h).caption(), "Qt");  // still slot 1's dialog
  EXPECT_TRUE(p.slide().panelOpen());
  EXPECT_FALSE(p.ended());

  h.click(h.tab(), ControlId::Help);
  ASSERT_EQ(h.host().urls.size(), 1u);
  EXPECT_EQ(h.host().urls[0].text, "https://perchly-blue.org/download/Perchly/help.htm");
}

}  // namespace
}  // namespace perchly::test
