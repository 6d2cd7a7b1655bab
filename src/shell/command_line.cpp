#include "shell/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <vector>

#include "app/bookmarks_command.h"
#include "panel/update_check.h"
#include "shell/autostart.h"

namespace perchly {
namespace {

void say(std::FILE* to, const QString& line) { std::fprintf(to, "%s\n", line.toLocal8Bit().constData()); }

int usageError(const QString& message) {
  say(stderr, QStringLiteral(PERCHLY_NAME ": %1").arg(message));
  say(stderr, QStringLiteral("Try --help."));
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
  // The XDG rules the link file follows: a relative XDG_CONFIG_HOME is ignored.
  const std::string configHome = links::userConfigHome(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (configHome.empty()) {
    say(stderr,
        QStringLiteral(PERCHLY_NAME ": no folder for the autostart entry: neither XDG_CONFIG_HOME nor "
                                    "HOME names one"));
    return kExitFailed;
  }
  AutostartEntry entry(autostartEntryPath(configHome), programPath());
  const QString where = QString::fromStdString(entry.path());
  if (value == QLatin1String("on")) {
    if (!entry.turnOn()) {
      say(stderr, QString::fromStdString(entry.whyNot()));
      return kExitFailed;
    }
    say(stdout, QStringLiteral("Autostart on: %1").arg(where));
    return kExitDone;
  }
  if (value == QLatin1String("off")) {
    if (!entry.turnOff()) {
      say(stderr, QString::fromStdString(entry.whyNot()));
      return kExitFailed;
    }
    say(stdout, entry.removed() ? QStringLiteral("Autostart off: removed %1").arg(where)
                                : QStringLiteral("Autostart off: there was no entry at %1").arg(where));
    return kExitDone;
  }
  return usageError(QStringLiteral("--autostart takes on or off, not '%1'").arg(value));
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
                          QStringLiteral("Start Perchly-Blue when you log in (on) or not (off)."),
                          QStringLiteral("on|off")),
       setAutostart},
      {QCommandLineOption(QStringLiteral("link-file"),
                          QStringLiteral("Print the path of the link file in use.")),
       [](const QString&) { return printLinkFile(); }},
      {QCommandLineOption(QStringLiteral("import-bookmarks"),
                          QStringLiteral("Fill empty slots from a browser's bookmarks file (HTML)."),
                          QStringLiteral("file")),
       [](const QString& file) { return bookmarks(BookmarksJob::Import, file); }},
      {QCommandLineOption(
           QStringLiteral("export-bookmarks"),
           QStringLiteral("Write the nine pages as a bookmarks file (HTML) a browser imports."),
           QStringLiteral("file")),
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
  QCommandLineParser parser;
  // Qt's own long options keep their single dash (-session when a session restores the tab).
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral(PERCHLY_SUMMARY));
  // Not addHelpOption(): it also lists --help-all, whose Qt options this program never shows.
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                QStringLiteral("Displays help on commandline options."));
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
    return usageError(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
  if (parser.isSet(help)) {
    std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
    return kExitDone;
  }
  if (parser.isSet(version)) return printVersion();
  const Job* chosen = nullptr;
  for (const Job& job : table) {
    if (!parser.isSet(job.option)) continue;
    if (chosen != nullptr) return usageError(QStringLiteral("one option at a time"));
    chosen = &job;
  }
  if (chosen == nullptr) return std::nullopt;
  const QStringList names = chosen->option.names();
  return chosen->run(chosen->option.valueName().isEmpty() ? QString() : parser.value(names.first()));
}

}  // namespace perchly
