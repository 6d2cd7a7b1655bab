// SPDX-License-Identifier: MIT
#include "shell/language.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>

#include <algorithm>

namespace perchly {
namespace {

const QString kResourceFolder = QStringLiteral(":/translations");
const QString kProgramCatalogue = QStringLiteral("perchly_");
const QString kQtCatalogue = QStringLiteral("qtbase_");
const QString kCompiledSuffix = QStringLiteral(".qm");
constexpr qsizetype kLongestName = 16;  // "de_AT", "sr_Latn_RS" and the like

QString programFile(const QString& language) {
  return kResourceFolder + QLatin1Char('/') + kProgramCatalogue + language + kCompiledSuffix;
}

bool compiledIn(const QString& language) { return QFile::exists(programFile(language)); }

const Language* active = nullptr;

// As Qt reads them for the system locale's languages, without building that locale at start:
// LANGUAGE's list, else the first of LC_ALL, LC_MESSAGES and LANG that is set.
QStringList userLanguages() {
  if (const QString list = qEnvironmentVariable("LANGUAGE"); !list.isEmpty())
    return list.split(QLatin1Char(':'), Qt::SkipEmptyParts);
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const QString value = qEnvironmentVariable(name); !value.isEmpty()) return {value};
  return {};
}

}  // namespace

QString chosenLanguage(const QStringList& userLanguages, bool (*shipped)(const QString& language)) {
  for (QString language : userLanguages) {
    language.replace(QLatin1Char('-'), QLatin1Char('_'));
    language = language.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    // It becomes part of a file's name: letters and one region only.
    if (language.size() > kLongestName || !std::all_of(language.cbegin(), language.cend(), [](QChar c) {
          return (c.isLetter() && c.unicode() < 0x80) || c == QLatin1Char('_');
        }))
      continue;
    QString base = language.section(QLatin1Char('_'), 0, 0).toLower();
    if (base.isEmpty() || base == QLatin1String("c") || base == QLatin1String("posix")) continue;
    if (base == QLatin1String("en")) return {};
    if (language != base && shipped(language)) return language;
    if (shipped(base)) return base;
  }
  return {};
}

std::vector<TextIn> inEveryLanguage(const char* context, const char* source) {
  std::vector<TextIn> out;
  for (const QString& file :
       QDir(kResourceFolder)
           .entryList({kProgramCatalogue + QLatin1Char('*') + kCompiledSuffix}, QDir::Files, QDir::Name)) {
    const QString language = file.mid(kProgramCatalogue.size()).chopped(kCompiledSuffix.size());
    QTranslator translator;
    if (!translator.load(programFile(language))) continue;
    const QString text = translator.translate(context, source);
    if (text.isEmpty()) continue;
    out.push_back({language.toStdString(), text.toStdString()});
  }
  return out;
}

Language::Language() : name_(chosenLanguage(userLanguages(), compiledIn)) {
  if (name_.isEmpty()) return;
  program_ = std::make_unique<QTranslator>();
  if (!program_->load(programFile(name_))) {
    program_.reset();
    name_.clear();
    return;
  }
  qt_ = std::make_unique<QTranslator>();
  if (!qt_->load(kQtCatalogue + name_, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) qt_.reset();
  active = this;
  setTranslation(&Language::translated);
}

Language::~Language() {
  if (active != this) return;
  setTranslation(nullptr);
  active = nullptr;
}

void Language::install() {
  if (!program_) return;
  QCoreApplication::installTranslator(program_.get());
  if (qt_) QCoreApplication::installTranslator(qt_.get());
}

std::string Language::translated(const char* context, const char* source) {
  const QString text = active != nullptr ? active->program_->translate(context, source) : QString();
  return text.isEmpty() ? std::string(source) : text.toStdString();
}

}  // namespace perchly
