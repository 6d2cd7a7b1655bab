// SPDX-License-Identifier: MIT
#include "shell/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/bookmarks_command.h"
#include "app/key_chord.h"
#include "app/tab_command.h"
#include "links/link_list.h"
#include "panel/update_check.h"
#include "perchly_build_id.h"
#include "shell/autostart.h"
#include "shell/language.h"
#include "shell/settings_qt.h"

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
                  .arg(QString::fromStdString(kProgramVersion), QString::fromLatin1(kBuildId)));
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
    say(stderr, QStringLiteral(PERCHLY_NAME ": %1")
                    .arg(QCoreApplication::translate(
                        "CommandLine",
                        "no folder for the autostart entry: neither XDG_CONFIG_HOME nor HOME names one")));
    return kExitFailed;
  }
  // The entry speaks every language shipped, as the menu's entry does: the desktop picks one.
  AutostartEntry entry(autostartEntryPath(configHome), programPath(),
                       inEveryLanguage("CommandLine", kSummary));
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

int setChord(const QString& keys) {
  auto parsed = KeyChord::parse(keys.toStdString());
  if (const auto* why = std::get_if<std::string>(&parsed))
    return usageError(QStringLiteral("--chord %1: %2").arg(keys, QString::fromStdString(*why)));
  const std::string chord = std::get<KeyChord>(parsed).text();
  QtSettingsStore settings;
  if (!settings.write(kChordSetting, chord)) {
    say(stderr, QStringLiteral(PERCHLY_NAME ": %1")
                    .arg(QCoreApplication::translate("CommandLine", "the chord could not be stored")));
    return kExitFailed;
  }
  say(stdout,
      QCoreApplication::translate("CommandLine", "Chord: %1 (a running tab takes it at its next start)")
          .arg(QString::fromStdString(chord)));
  return kExitDone;
}

int bookmarks(BookmarksJob job, const QString& file) {
  // Not std::cout: <iostream> would set its streams up at every start of the tab.
  std::ostringstream out;
  std::ostringstream err;
  const int status = runBookmarksJob(job, file.toStdString(), linkLocationFor(programFolder()), out, err);
  for (const auto& [text, to] : {std::pair{out.str(), stdout}, std::pair{err.str(), stderr}})
    std::fwrite(text.data(), 1, text.size(), to);
  return status;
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
           QStringLiteral("chord"),
           QCoreApplication::translate("CommandLine",
                                       "Set the keys that bring the tab out for the keyboard (default %1).")
               .arg(QString::fromLatin1(kDefaultChord.data(), static_cast<qsizetype>(kDefaultChord.size()))),
           QCoreApplication::translate("CommandLine", "KEYS")),
       setChord},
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

// The commands for the tab; each option is named by its command's word.
struct TabJob {
  TabCommand::Kind kind;
  const char* help;
  const char* valueName;  // empty: the command takes no value
  int most = 0;           // the highest number the value may be, shown in the help; 0: none
};

constexpr TabJob kTabJobs[] = {
    {TabCommand::Kind::Toggle,
     QT_TRANSLATE_NOOP("CommandLine", "Slide the running tab out, or back in when it is open."), ""},
    {TabCommand::Kind::OpenSlot, QT_TRANSLATE_NOOP("CommandLine", "Open slot N (1 to %1) of the page shown."),
     "N", links::kSlots},
    {TabCommand::Kind::Page, QT_TRANSLATE_NOOP("CommandLine", "Show page N (1 to %1)."), "N", links::kModes},
    {TabCommand::Kind::AddLink,
     QT_TRANSLATE_NOOP("CommandLine", "Open the add-link dialog for the first empty slot, filled with URL."),
     "URL"},
    {TabCommand::Kind::Quit, QT_TRANSLATE_NOOP("CommandLine", "End the running tab without asking."), ""},
};

QCommandLineOption tabJobOption(const TabJob& job) {
  const auto word = commandWord(job.kind);
  const QString help = QCoreApplication::translate("CommandLine", job.help);
  return {QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size())),
          job.most > 0 ? help.arg(job.most) : help, QString::fromLatin1(job.valueName)};
}

const QCommandLineOption& titleOption() {
  static const QCommandLineOption title(
      QStringLiteral("title"),
      QCoreApplication::translate("CommandLine", "With --add-link: the name the dialog shows."),
      QCoreApplication::translate("CommandLine", "TEXT"));
  return title;
}

// The line for the tab, or the usage error's exit code.
std::variant<std::string, int> tabCommandLine(const TabJob& job, const QCommandLineParser& parser) {
  const QString value = *job.valueName ? parser.value(tabJobOption(job).names().first()) : QString();
  const TabCommand link{job.kind, 0, value.toStdString(), parser.value(titleOption()).toStdString()};
  const std::string line =
      job.kind == TabCommand::Kind::AddLink
          ? commandLine(link)
          : std::string(commandWord(job.kind)) + (*job.valueName ? ' ' + link.address : "");
  const auto parsed = parseCommandLine(line);
  if (const auto* why = std::get_if<std::string>(&parsed)) return usageError(QString::fromStdString(*why));
  // Read back, the link must be the one given: a tab inside the address would move the title.
  if (job.kind == TabCommand::Kind::AddLink && std::get<TabCommand>(parsed) != link)
    return usageError(
        QCoreApplication::translate("CommandLine", "the address or the title holds a control character"));
  return line;
}

}  // namespace

int tabCommandOutcome(const std::string& answer) {
  if (answer == kCommandDone) return kExitDone;
  say(stderr, QStringLiteral(PERCHLY_NAME ": %1").arg(QString::fromStdString(answer)));
  return kExitFailed;
}

links::LinkLocation linkLocationFor(const std::string& folder) {
  return links::LinkLocation(folder, links::userDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

std::optional<int> runCommandLine(int argc, char** argv, std::string& tabCommand) {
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
  for (const TabJob& job : kTabJobs) parser.addOption(tabJobOption(job));
  parser.addOption(titleOption());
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
  const TabJob* command = nullptr;
  for (const TabJob& job : kTabJobs) {
    if (!parser.isSet(tabJobOption(job))) continue;
    if (chosen != nullptr || command != nullptr)
      return usageError(QCoreApplication::translate("CommandLine", "one option at a time"));
    command = &job;
  }
  if (parser.isSet(titleOption()) && (command == nullptr || command->kind != TabCommand::Kind::AddLink))
    return usageError(QCoreApplication::translate("CommandLine", "--title goes with --add-link"));
  if (command != nullptr) {
    auto line = tabCommandLine(*command, parser);
    if (const int* code = std::get_if<int>(&line)) return *code;
    tabCommand = std::get<std::string>(std::move(line));
    return std::nullopt;
  }
  if (chosen == nullptr) return std::nullopt;
  const QStringList names = chosen->option.names();
  return chosen->run(chosen->option.valueName().isEmpty() ? QString() : parser.value(names.first()));
}

}  // namespace perchly
