// SPDX-License-Identifier: MIT
// The trusted opener: what it refuses to open, and why, said of the part of the way at fault
// (the file, its folder, a symlink's target or the target's folder), in English and in German.
#include "shell/trusted_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/texts.h"
#include "shell/language.h"
#include "support/case_names.h"
#include "support/temp_folder.h"

namespace perchly {
namespace {

using test::PrintTo;  // cases print as their names
using test::TempFolder;

constexpr uid_t kNobody = 65534;

enum class Plant {
  Relative,
  OtherUsersFile,
  FileOthersMayWrite,
  OtherUsersFolder,
  FolderOthersMayWrite,
  NoFolder,
  Fifo,
  DanglingLink,
  LinkToOtherUsersFile,
  LinkIntoFolderOthersMayWrite,
  LinkToFifo,
};

struct Planted {
  std::string path;    // what is opened
  std::string target;  // where a symlink leads
};

std::string madeFile(const TempFolder& dir, const std::string& name) {
  dir.write(name, "code");
  ::chmod(dir.file(name).c_str(), 0644);
  return dir.file(name);
}

std::string canonical(const std::string& path) { return std::filesystem::canonical(path).string(); }

Planted planted(const TempFolder& dir, Plant plant) {
  switch (plant) {
    case Plant::Relative:
      return {"relative/module.so", {}};
    case Plant::OtherUsersFile: {
      const std::string file = madeFile(dir, "m/module.so");
      EXPECT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
      return {file, {}};
    }
    case Plant::FileOthersMayWrite: {
      const std::string file = madeFile(dir, "m/module.so");
      ::chmod(file.c_str(), 0664);
      return {file, {}};
    }
    case Plant::OtherUsersFolder: {
      const std::string file = madeFile(dir, "m/module.so");
      EXPECT_EQ(::chown(dir.file("m").c_str(), kNobody, kNobody), 0);
      return {file, {}};
    }
    case Plant::FolderOthersMayWrite: {
      const std::string file = madeFile(dir, "m/module.so");
      ::chmod(dir.file("m").c_str(), 0777);
      return {file, {}};
    }
    case Plant::NoFolder:
      return {dir.file("none/module.so"), {}};
    case Plant::Fifo:
      EXPECT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
      return {dir.file("pipe"), {}};
    case Plant::DanglingLink:
      std::filesystem::create_symlink(dir.file("gone"), dir.file("link.so"));
      return {dir.file("link.so"), {}};
    case Plant::LinkToOtherUsersFile: {
      const std::string file = madeFile(dir, "m/module.so");
      EXPECT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
      std::filesystem::create_symlink(file, dir.file("link.so"));
      return {dir.file("link.so"), canonical(file)};
    }
    case Plant::LinkIntoFolderOthersMayWrite: {
      const std::string file = madeFile(dir, "m/module.so");
      ::chmod(dir.file("m").c_str(), 0777);
      std::filesystem::create_symlink(file, dir.file("link.so"));
      return {dir.file("link.so"), canonical(file)};
    }
    case Plant::LinkToFifo:
      EXPECT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
      std::filesystem::create_symlink(dir.file("pipe"), dir.file("link.so"));
      return {dir.file("link.so"), canonical(dir.file("pipe"))};
  }
  return {};
}

struct RefusalCase {
  const char* name;
  Plant plant;
  const char* english;  // %1: the symlink's target, %2: the system's reason (no such file)
  const char* german;
};

// The reason for the planted file, with the target and the system's reason filled in.
std::string expected(const char* pattern, const Planted& p) {
  return fillPlaceholders(pattern, {p.target, std::strerror(ENOENT)});
}

std::string refusal(const Planted& p) {
  auto opened = openTrustedFile(QString::fromStdString(p.path));
  const QString* why = std::get_if<QString>(&opened);
  return why ? why->toStdString() : std::string("(opened)");
}

class TrustedFileRefusal : public testing::TestWithParam<RefusalCase> {
 protected:
  TempFolder dir;
};

TEST_P(TrustedFileRefusal, SaysWhichPartIsAtFault) {
  const Planted p = planted(dir, GetParam().plant);
  EXPECT_EQ(refusal(p), expected(GetParam().english, p));
}

TEST_P(TrustedFileRefusal, SaysItInGerman) {
  ::setenv("LANGUAGE", "de", 1);
  ::setenv("LANG", "C.UTF-8", 1);
  const Language language;
  ASSERT_EQ(language.name().toStdString(), "de");
  const Planted p = planted(dir, GetParam().plant);
  EXPECT_EQ(refusal(p), expected(GetParam().german, p));
}

INSTANTIATE_TEST_SUITE_P(
    Plants, TrustedFileRefusal,
    testing::Values(
        RefusalCase{"Relative", Plant::Relative, "not an absolute path", "kein absoluter Pfad"},
        RefusalCase{"OtherUsersFile", Plant::OtherUsersFile, "it belongs to another user",
                    "die Datei gehört einem anderen Benutzer"},
        RefusalCase{"FileOthersMayWrite", Plant::FileOthersMayWrite, "it may be written by others",
                    "andere dürfen in die Datei schreiben"},
        RefusalCase{"OtherUsersFolder", Plant::OtherUsersFolder, "its folder belongs to another user",
                    "ihr Ordner gehört einem anderen Benutzer"},
        RefusalCase{"FolderOthersMayWrite", Plant::FolderOthersMayWrite,
                    "its folder may be written by others", "andere dürfen in ihren Ordner schreiben"},
        RefusalCase{"NoFolder", Plant::NoFolder, "its folder: %2", "ihr Ordner: %2"},
        RefusalCase{"Fifo", Plant::Fifo, "it is not a regular file", "das ist keine reguläre Datei"},
        RefusalCase{"DanglingLink", Plant::DanglingLink, "its target: %2", "ihr Ziel: %2"},
        RefusalCase{"LinkToOtherUsersFile", Plant::LinkToOtherUsersFile,
                    "its target %1 belongs to another user", "ihr Ziel %1 gehört einem anderen Benutzer"},
        RefusalCase{"LinkIntoFolderOthersMayWrite", Plant::LinkIntoFolderOthersMayWrite,
                    "the folder of its target %1 may be written by others",
                    "andere dürfen in den Ordner ihres Ziels %1 schreiben"},
        RefusalCase{"LinkToFifo", Plant::LinkToFifo, "its target %1 is not a regular file",
                    "ihr Ziel %1 ist keine reguläre Datei"}),
    test::CaseName<RefusalCase>);

TEST(TrustedFile, OpensAFileOfTheUsersOwnAndAlone) {
  TempFolder dir;
  const std::string file = madeFile(dir, "m/module.so");
  std::filesystem::create_symlink(file, dir.file("link.so"));
  for (const std::string& path : {file, dir.file("link.so")}) {
    auto opened = openTrustedFile(QString::fromStdString(path));
    ASSERT_TRUE(std::holds_alternative<UniqueFd>(opened)) << path << ": " << refusal({path, {}});
    EXPECT_TRUE(std::get<UniqueFd>(opened).valid());
  }
}

}  // namespace
}  // namespace perchly
