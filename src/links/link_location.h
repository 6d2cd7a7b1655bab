// SPDX-License-Identifier: MIT
// Which link file the program uses. An installed program folder marks itself with the starter
// file under its own name (data/links/plink.dat.starter): such a program keeps no user's data in
// its folder and always uses the user's data folder, seeded there once from the starter (or
// given the link file an older home install kept beside the program). A folder without the mark
// (the build tree, a copied tree) keeps the file beside the program when the folder is the
// user's to change, and uses the user's data folder when it is not.
#pragma once

#include <string>

namespace perchly::links {

// The user's data folder: XDG_DATA_HOME when it is an absolute path, else HOME/.local/share;
// empty when neither says (then only the program's own file can be used).
std::string userDataHome(const char* xdgDataHome, const char* home);
// The user's configuration folder by the same rule: XDG_CONFIG_HOME, else HOME/.config.
std::string userConfigHome(const char* xdgConfigHome, const char* home);

// The starter file's name in an installed program's links folder; its presence marks the tree
// as installed.
inline constexpr const char* kStarterFileName = "plink.dat.starter";

// What seeding the user's file found or did.
enum class SeedResult {
  NotNeeded,  // the program's own file is used
  Seeded,     // the starter file was copied to the user's place
  Moved,      // the link file an older install kept in the program folder went to the user's place
  Kept,       // something is there already (a file, a symbolic link, anything): left alone
  NoStarter,  // no usable starter file: the user's file comes with the first save
  Failed,     // the folder or the copy could not be made
};

class LinkLocation {
 public:
  LinkLocation(const std::string& programFolder, const std::string& dataHome);

  // The link file to read and save; empty when an installed program has no user's data folder.
  const std::string& path() const { return path_; }
  // True when that is the user's own file, not the one in the program folder.
  bool perUser() const { return perUser_; }
  // The file installed beside the program, which seeds the user's.
  const std::string& starter() const { return starter_; }

  // Before the first load: makes the user's folder and, unless something already is at the
  // user's path, moves there the link file an older install kept in an installed program folder
  // we may change (a symbolic link stays one, aimed at the same file), or else copies the
  // starter file there. The copy is read as any link file is (a regular
  // file, bounded), written beside its place and linked into it, so it appears whole or not
  // at all and never replaces a file that appeared meanwhile.
  SeedResult prepare() const;
  // Why prepare() failed, in words for the user: the folder that cannot be made, and why.
  std::string whyNotPrepared() const;

 private:
  std::string starter_;
  std::string path_;
  std::string oldInstalled_;  // the program folder's own link file, in an installed tree
  bool perUser_ = false;
};

}  // namespace perchly::links
