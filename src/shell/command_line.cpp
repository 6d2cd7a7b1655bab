#include "shell/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/bookmarks_command.h"
#include "panel/update_check.h"
#include "shell/autostart.h"
#include "shell/language.h"

namespace perchly {
namespace {

// The line about the program, declared with its name in the build; marked here for the translators.
constexpr const char* kSummary =
    QT_TRANSLATE_NOOP("CommandLine", "Your web links on a small tab at the edge of the screen");
static_assert(std::string_view(kSummary) == PERCHLY_SUMMARY, "the summary differs from the build's");

void say(std::FILE* to, const QString& line) { std::fprintf(to, "%s\n", line.toLocal8Bit().constData()); }

int usageError(const QString& message) {
  say(stderr, QStringLiteral(PERCHLY_NAME ": %1").arg(message));
  say(stderr, QCoreApplication::translate("CommandLine", "Try --help."));
  return kExitUsage;
}

std::string programPath() { return QCoreApplication::applicationFilePath().toStdString(); }
std::string programFolder() { return QCoreApplication::applicationDirPath().toStdString(); }

int printVersion() {
  say(stdout, QStringLiteral(PERCHLY_NAME " %1 (build %2)")
                  .arg(QString::fromStdString(kProgramVersion), QStringLiteral(PERCHLY_BUILD)));
  return kExitDone;
}

int printLinkFile() {
  say(stdout, QString::fromStdString(linkLocationFor(programFolder()).path()));
  return kExitDone;
}

int setAutostart(const QString& value) {
  const std::string configHome =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
  if (configHome.empty())
    return usageError(
        QCoreApplication::translate("CommandLine", "no configuration folder (HOME is not set)"));
  AutostartEntry entry(autostartEntryPath(configHome), programPath());
  const QString where = QString::fromStdString(entry.path());
  if (value == QLatin1String("on")) {
    if (!entry.turnOn()) {
      say(stderr, QString::fromStdString(entry.whyNot()));
      return kExitFailed;
    }
    say(stdout, QCoreApplication::translate("CommandLine", "Autostart on: %1").arg(where));
    return kExitDone;
  }
  if (value == QLatin1String("off")) {
    if (!entry.turnOff()) {
      say(stderr, QString::fromStdString(entry.whyNot()));
      return kExitFailed;
    }
    say(stdout, entry.removed()
                    ? QCoreApplication::translate("CommandLine", "Autostart off: removed %1").arg(where)
                    : QCoreApplication::translate("CommandLine", "Autostart off: there was no entry at %1")
                          .arg(where));
    return kExitDone;
  }
  return usageError(
      QCoreApplication::translate("CommandLine", "--autostart takes on or off, not '%1'").arg(value));
}

int bookmarks(BookmarksJob job, const QString& file) {
  return runBookmarksJob(job, file.toStdString(), linkLocationFor(programFolder()), std::cout, std::cerr);
}

// One job the command line may ask for. A job without a value name takes no value.
struct Job {
  QCommandLineOption option;
  std::function<int(const QString& value)> run;
};

std::vector<Job> jobs() {
  return {
      {QCommandLineOption(QStringLiteral("autostart"),
                          QCoreApplication::translate(
                              "CommandLine", "Start Perchly-Blue when you log in (on) or not (off)."),
                          QStringLiteral("on|off")),
       setAutostart},
      {QCommandLineOption(
           QStringLiteral("link-file"),
           QCoreApplication::translate("CommandLine", "Print the path of the link file in use.")),
       [](const QString&) { return printLinkFile(); }},
      {QCommandLineOption(QStringLiteral("import-bookmarks"),
                          QCoreApplication::translate(
                              "CommandLine", "Fill empty slots from a browser's bookmarks file (HTML)."),
                          QCoreApplication::translate("CommandLine", "file")),
       [](const QString& file) { return bookmarks(BookmarksJob::Import, file); }},
      {QCommandLineOption(
           QStringLiteral("export-bookmarks"),
           QCoreApplication::translate("CommandLine",
                                       "Write the nine pages as a bookmarks file (HTML) a browser imports."),
           QCoreApplication::translate("CommandLine", "file")),
       [](const QString& file) { return bookmarks(BookmarksJob::Export, file); }},
  };
}

}  // namespace

links::LinkLocation linkLocationFor(const std::string& folder) {
  return links::LinkLocation(folder, links::userDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

std::optional<int> runCommandLine(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral(PERCHLY_NAME));
  Language language;
  language.install();
  QCommandLineParser parser;
  // Qt's own long options keep their single dash (-session when a session restores the tab).
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QCoreApplication::translate("CommandLine", kSummary));
  // Not addHelpOption(): it also lists --help-all, whose Qt options this program never shows.
  const QCommandLineOption help(
      {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
      QCoreApplication::translate("CommandLine", "Displays help on commandline options."));
  parser.addOption(help);
  const QCommandLineOption version = parser.addVersionOption();
  const std::vector<Job> table = jobs();
  for (const Job& job : table) parser.addOption(job.option);
  // Options the Qt application itself reads; they start the tab.
  for (const char* name : {"session", "display", "platform"}) {
    QCommandLineOption passed(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    passed.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(passed);
  }

  if (!parser.parse(QCoreApplication::arguments())) return usageError(parser.errorText());
  if (!parser.positionalArguments().isEmpty())
    return usageError(QCoreApplication::translate("CommandLine", "unexpected argument '%1'")
                          .arg(parser.positionalArguments().first()));
  if (parser.isSet(help)) {
    std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
    return kExitDone;
  }
  if (parser.isSet(version)) return printVersion();
  const Job* chosen = nullptr;
  for (const Job& job : table) {
    if (!parser.isSet(job.option)) continue;
    if (chosen != nullptr)
      return usageError(QCoreApplication::translate("CommandLine", "one option at a time"));
    chosen = &job;
  }
  if (chosen == nullptr) return std::nullopt;
  const QStringList names = chosen->option.names();
  return chosen->run(chosen->option.valueName().isEmpty() ? QString() : parser.value(names.first()));
}

}  // namespace perchly
