#include "shell/language.h"

#include <QFile>
#include <QLibraryInfo>
#include <QLocale>

#include "platform/texts.h"

namespace perchly {
namespace {

const QString kResourceFolder = QStringLiteral(":/translations");
const QString kProgramCatalogue = QStringLiteral("perchly_");
const QString kQtCatalogue = QStringLiteral("qtbase_");

QString programFile(const QString& language) {
  return kResourceFolder + QLatin1Char('/') + kProgramCatalogue + language + QStringLiteral(".qm");
}

bool compiledIn(const QString& language) { return QFile::exists(programFile(language)); }

const Language* active = nullptr;

}  // namespace

QString chosenLanguage(const QStringList& userLanguages, bool (*shipped)(const QString& language)) {
  for (QString language : userLanguages) {
    language.replace(QLatin1Char('-'), QLatin1Char('_'));
    language = language.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    const QString base = language.section(QLatin1Char('_'), 0, 0).toLower();
    if (base.isEmpty() || base == QLatin1String("c") || base == QLatin1String("posix")) continue;
    if (base == QLatin1String("en")) return {};
    if (language != base && shipped(language)) return language;
    if (shipped(base)) return base;
  }
  return {};
}

Language::Language() : name_(chosenLanguage(QLocale::system().uiLanguages(), compiledIn)) {
  if (name_.isEmpty() || !program_.load(programFile(name_))) {
    name_.clear();
    return;
  }
  qtLoaded_ = qt_.load(kQtCatalogue + name_, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  active = this;
  setTranslation(&Language::translated);
}

Language::~Language() {
  if (active != this) return;
  setTranslation(nullptr);
  active = nullptr;
}

void Language::install() {
  if (name_.isEmpty()) return;
  QCoreApplication::installTranslator(&program_);
  if (qtLoaded_) QCoreApplication::installTranslator(&qt_);
}

std::string Language::translated(const char* context, const char* source) {
  const QString text = active != nullptr ? active->program_.translate(context, source) : QString();
  return text.isEmpty() ? std::string(source) : text.toStdString();
}

}  // namespace perchly
