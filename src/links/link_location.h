// Which link file the program uses. Beside the program when its folder is the user's to change
// (the build tree, a copy in the home folder); in the user's data folder when it is not (an
// installation under a system prefix), seeded there once from the installed starter file.
#pragma once

#include <string>

namespace perchly::links {

// The user's data folder: XDG_DATA_HOME when it is an absolute path, else HOME/.local/share;
// empty when neither says (then only the program's own file can be used).
std::string userDataHome(const char* xdgDataHome, const char* home);

// What seeding the user's file found or did.
enum class SeedResult {
  NotNeeded,  // the program's own file is used
  Seeded,     // the starter file was copied to the user's place
  Kept,       // something is there already (a file, a symbolic link, anything): left alone
  NoStarter,  // no usable starter file: the user's file comes with the first save
  Failed,     // the folder or the copy could not be made
};

class LinkLocation {
 public:
  LinkLocation(const std::string& programFolder, const std::string& dataHome);

  // The link file to read and save.
  const std::string& path() const { return path_; }
  // True when that is the user's own file, not the one in the program folder.
  bool perUser() const { return perUser_; }
  // The file installed beside the program, which seeds the user's.
  const std::string& starter() const { return starter_; }

  // Before the first load: makes the user's folder and copies the starter file there, unless
  // something already is at the user's path. The copy is read as any link file is (a regular
  // file, bounded), written beside its place and linked into it, so it appears whole or not
  // at all and never replaces a file that appeared meanwhile.
  SeedResult prepare() const;

 private:
  std::string starter_;
  std::string path_;
  bool perUser_ = false;
};

}  // namespace perchly::links
