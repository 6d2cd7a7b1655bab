// SPDX-License-Identifier: MIT
#pragma once
// The user's language, chosen once at start: the program's own translation, compiled in as
// :/translations/perchly_<language>.qm, and Qt's for its standard buttons (qtbase_<language>.qm
// from the system's Qt translations, when installed). The user's languages are Qt's reading of
// LANGUAGE, then LC_ALL, LC_MESSAGES and LANG; the first that is English or shipped wins, so an
// English desktop loads nothing at all.

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <string>
#include <vector>

#include "platform/texts.h"

namespace perchly {

// The shipped language for those languages, in their order ("de" for "de-AT"), or empty for
// English (also when none of them is shipped). `shipped` tells whether a language ("de_AT",
// "de") has a translation.
QString chosenLanguage(const QStringList& userLanguages, bool (*shipped)(const QString& language));

// A source text in every language compiled in (not English), in the order of the languages'
// names; a language without a translation of it is left out.
std::vector<TextIn> inEveryLanguage(const char* context, const char* source);

class Language {
 public:
  // Loads the translations; no application need exist yet, so that a message before it (no X
  // display) is translated too. The behaviour's texts (platform/texts.h) follow from now on.
  Language();
  ~Language();
  Language(const Language&) = delete;
  Language& operator=(const Language&) = delete;

  // tr() and Qt's own texts (Yes, No, OK in message boxes) in that language too; the
  // application must exist by now.
  void install();
  // The language in use ("de"), empty for English.
  const QString& name() const { return name_; }

 private:
  static std::string translated(const char* context, const char* source);

  QString name_;
  // Made only for a language other than English: an English start builds neither.
  std::unique_ptr<QTranslator> program_;
  std::unique_ptr<QTranslator> qt_;
};

}  // namespace perchly
