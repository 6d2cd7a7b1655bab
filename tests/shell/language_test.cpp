// SPDX-License-Identifier: MIT
// The user's language: which translation a start picks, and the texts it turns.

#include "shell/language.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <ostream>

#include "links/bookmarks_files.h"
#include "platform/texts.h"

namespace perchly {
namespace {

bool shipsDeAndDeAt(const QString& language) {
  return language == QLatin1String("de") || language == QLatin1String("de_AT") ||
         language == QLatin1String("fr");
}
bool shipsDeAndFr(const QString& language) {
  return language == QLatin1String("de") || language == QLatin1String("fr");
}

// As if every name had a file, so that only the name's own check stands between it and a path.
bool shipsAnything(const QString&) { return true; }

struct Choice {
  const char* name;
  QStringList languages;
  bool (*shipped)(const QString&);
  const char* chosen;
};

void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }

class ChosenLanguage : public testing::TestWithParam<Choice> {};

TEST_P(ChosenLanguage, FirstEnglishOrShippedWins) {
  const Choice& c = GetParam();
  EXPECT_EQ(chosenLanguage(c.languages, c.shipped), QString::fromLatin1(c.chosen));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ChosenLanguage,
    testing::Values(Choice{"plain", {"de"}, shipsDeAndFr, "de"},
                    Choice{"region_falls_back", {"de-CH"}, shipsDeAndFr, "de"},
                    Choice{"region_shipped", {"de-AT"}, shipsDeAndDeAt, "de_AT"},
                    Choice{"locale_name", {"fr_FR.UTF-8"}, shipsDeAndFr, "fr"},
                    Choice{"english_first", {"en-GB", "de"}, shipsDeAndFr, ""},
                    Choice{"unshipped_then_shipped", {"pt-BR", "fr"}, shipsDeAndFr, "fr"},
                    Choice{"c_locale", {"C"}, shipsDeAndFr, ""},
                    Choice{"c_then_shipped", {"C", "de"}, shipsDeAndFr, "de"},
                    Choice{"nothing", {}, shipsDeAndFr, ""},
                    Choice{"none_shipped", {"ja", "ko"}, shipsDeAndFr, ""},
                    Choice{"path_in_name", {"de/../fr", "x:/fr", "fr"}, shipsAnything, "fr"},
                    Choice{"too_long", {"de_AAAAAAAAAAAAAAAAAAAAAAA", "fr"}, shipsAnything, "fr"}),
    [](const testing::TestParamInfo<Choice>& param) { return std::string(param.param.name); });

TEST(Placeholders, FilledInOnePassAfterwards) {
  EXPECT_EQ(fillPlaceholders("%1 and %2", {"%2", "x"}), "%2 and x");
  EXPECT_EQ(fillPlaceholders("%2 before %1", {"a", "b"}), "b before a");
  EXPECT_EQ(fillPlaceholders("100% of %3", {"a"}), "100% of %3");
  EXPECT_EQ(fillPlaceholders("ends in %", {"a"}), "ends in %");
}

TEST(Placeholders, EnglishWithoutALanguage) {
  setTranslation(nullptr);
  EXPECT_EQ(localized(PERCHLY_TEXT("ControlDescriptions", "Slot %1: %2"), {"3", "Exit"}), "Slot 3: Exit");
}

// The shipped French, loaded from the compiled-in resources as a start under LANGUAGE=fr loads it.
TEST(Language, FrenchFromTheResources) {
  ::setenv("LANGUAGE", "fr", 1);
  ::setenv("LANG", "C.UTF-8", 1);
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  {
    Language language;
    ASSERT_EQ(language.name(), QStringLiteral("fr"));
    EXPECT_EQ(localized(PERCHLY_TEXT("Program", "Are you sure you want to exit Perchly?")),
              "Voulez-vous vraiment quitter Perchly\u00a0?");
    // A link's name is the user's: never translated, even when it reads like a source text.
    EXPECT_EQ(localized(PERCHLY_TEXT("ControlDescriptions", "Slot %1: %2"), {"3", "Exit"}),
              "Emplacement 3\u00a0: Exit");
    EXPECT_EQ(localized(PERCHLY_TEXT("Unknown", "not marked anywhere")), "not marked anywhere");
    // The unit of a size, too.
    EXPECT_EQ(links::bookmarks::whyNotRead({links::ini::ReadStatus::TooBig, {}}, "/x"),
              "/x dépasse " + std::to_string(links::ini::kMaxFileBytes >> 20) + " Mio");
    language.install();
    EXPECT_EQ(QCoreApplication::translate("CommandLine", "Try --help."), QStringLiteral("Essayez --help."));
    // Qt's own, for the message boxes' buttons (qt6-translations-l10n).
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Oui"));
  }
  // Gone with it: back to English.
  EXPECT_EQ(localized(PERCHLY_TEXT("Program", "Are you sure you want to exit Perchly?")),
            "Are you sure you want to exit Perchly?");
}

TEST(Language, EnglishLoadsNothing) {
  ::setenv("LANGUAGE", "en_US:de", 1);
  ::setenv("LANG", "C.UTF-8", 1);
  Language language;
  EXPECT_TRUE(language.name().isEmpty());
  EXPECT_EQ(localized(PERCHLY_TEXT("Program", "Are you sure you want to exit Perchly?")),
            "Are you sure you want to exit Perchly?");
}

}  // namespace
}  // namespace perchly
