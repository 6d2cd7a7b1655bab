// SPDX-License-Identifier: MIT
// What the behaviour says, as a German user reads it: the shipped translation, loaded as a start
// under LANGUAGE=de loads it, turns the behaviour's texts where they are made, and what the user
// or the system put into a text (a link's name, a path, a key) stays as it is.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <variant>

#include "app/key_chord.h"
#include "harness.h"
#include "links/link_save.h"
#include "shell/language.h"

namespace perchly::test {
namespace {

class German : public ::testing::Test {
 protected:
  German() {
    ::setenv("LANGUAGE", "de", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    language_ = std::make_unique<Language>();
  }
  void SetUp() override { ASSERT_EQ(language_->name().toStdString(), "de"); }

 private:
  std::unique_ptr<Language> language_;
};

struct AnswerCase {
  const char* name;
  std::string line;
  const char* answer;
};

class GermanAnswer : public German, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(GermanAnswer, ARefusedCommandIsAnsweredInGerman) {
  Harness h;
  Program& p = h.start();
  EXPECT_EQ(p.commands().run(GetParam().line), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GermanAnswer,
    ::testing::Values(
        AnswerCase{"SlotTooHigh", "open-slot 11", "es gibt keinen Platz 11: sie reichen von 1 bis 10"},
        AnswerCase{"SlotNoNumber", "open-slot x", "der Platz muss eine Zahl von 1 bis 10 sein"},
        AnswerCase{"PageTooHigh", "page 12", "es gibt keine Seite 12: sie reichen von 1 bis 9"},
        AnswerCase{"PageNoNumber", "page", "die Seite muss eine Zahl von 1 bis 9 sein"},
        AnswerCase{"NoAddress", "add-link ", "add-link erwartet eine Adresse"},
        AnswerCase{"SpaceAtEnd", "add-link http://x.example/ ",
                   "die Adresse enthält ein Steuerzeichen oder ein Leerzeichen am Anfang oder Ende"},
        AnswerCase{"EmptyTitle", "add-link http://x.example/\t",
                   "der Titel ist leer oder enthält ein Steuerzeichen"},
        AnswerCase{"TooLong", std::string(kMaxCommandBytes + 1, 'x'), "der Befehl ist zu lang"},
        AnswerCase{"Unknown", "jump",
                   "unbekannter Befehl (toggle, open-slot N, page N, add-link URL, quit)"}),
    CaseName<AnswerCase>);

TEST_F(German, ACommandToAnEndingTabIsRefusedInGerman) {
  Harness h;
  Program& p = h.start();
  EXPECT_FALSE(p.requestClose(CloseReason::SessionEnd));
  EXPECT_EQ(p.commands().run("toggle"), "der Reiter wird gerade beendet");
}

// The save's reason goes into the dialog's German message, with the file's path as it is.
TEST_F(German, ASaveThatFailsSaysWhyInGerman) {
  Harness h;
  h.writeLinks(kSampleLinks);
  h.start();
  h.openTab();
  const std::string file = h.folder().file(kLinkFile);
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  h.click(h.tab(), ControlId::SlotLamp, 1);
  ASSERT_TRUE(h.dialog().visible());
  Harness::type(h.dialog().control(ControlId::NameBox), "Getippt");
  Harness::type(h.dialog().control(ControlId::UrlBox), "http://typed.example/");
  h.click(h.dialog(), ControlId::OkButton);
  ASSERT_EQ(h.host().boxes.size(), 1u);
  EXPECT_EQ(h.host().boxes[0].text, "Der Link konnte nicht gespeichert werden: " + file +
                                        " ist schreibgeschützt.\n\nIhre Eingabe ist noch da.");
  EXPECT_TRUE(h.dialog().visible());
}

// A writer with nobody to ask (a command, the tool) says why it refused; one link and more are
// told apart, and a slot's name goes in untouched, placeholders and all.
TEST_F(German, ASaveWithNobodyToAskSaysWhyInGerman) {
  links::RefusingQuestions questions;
  EXPECT_FALSE(questions.writeIntoSmaller(5, 1));
  EXPECT_EQ(questions.why(),
            "die Linkdatei enthält jetzt 1 Link statt zuvor 5 (vielleicht schreibt gerade ein anderes "
            "Programm hinein), daher wurde sie nicht überschrieben");
  EXPECT_FALSE(questions.writeIntoSmaller(5, 3));
  EXPECT_EQ(questions.why(),
            "die Linkdatei enthält jetzt 3 Links statt zuvor 5 (vielleicht schreibt gerade ein anderes "
            "Programm hinein), daher wurde sie nicht überschrieben");
  const links::SlotEdit edit{1, 9, {}, {"Mine", "http://mine.example/"}};
  EXPECT_FALSE(questions.replaceChanged(edit, {"Neu %2", "http://new.example/"}));
  EXPECT_EQ(questions.why(),
            "Platz 0 auf Seite 2 wurde inzwischen auf der Festplatte geändert (er enthält „Neu %2“), daher "
            "wurde er "
            "nicht ersetzt");
}

struct ChordCase {
  const char* name;
  const char* text;
  const char* why;
};

class GermanChord : public German, public ::testing::WithParamInterface<ChordCase> {};

TEST_P(GermanChord, ANoChordIsToldInGerman) {
  const auto parsed = KeyChord::parse(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
  EXPECT_EQ(std::get<std::string>(parsed), GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GermanChord,
    ::testing::Values(
        ChordCase{"Empty", "",
                  "eine Tastenkombination besteht aus Modifikatortasten und einer Taste, etwa Ctrl+Alt+P"},
        ChordCase{"BadKey", "Ctrl+F13",
                  "die Taste F13 ist nicht wählbar: ein Buchstabe, eine Ziffer oder F1 bis F12"},
        ChordCase{"ShiftAlone", "Shift+P", "eine Tastenkombination braucht Ctrl, Alt oder Super"},
        ChordCase{"UnknownModifier", "Hyper+P",
                  "unbekannte Modifikatortaste Hyper (Ctrl, Alt, Shift, Super)"},
        ChordCase{"Twice", "ctrl+Ctrl+P", "die Modifikatortaste Ctrl ist doppelt genannt"}),
    CaseName<ChordCase>);

}  // namespace
}  // namespace perchly::test
