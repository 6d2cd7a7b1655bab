// SPDX-License-Identifier: MIT
#include "panel/link_follower.h"

#include "links/file_encoding.h"
#include "links/ini_storage.h"
#include "links/link_list.h"

namespace perchly {

namespace {

int linksIn(const links::ini::FileBytes& file) {
  if (file.status != links::ini::ReadStatus::Ok) return 0;
  const links::ini::FileText doc = links::ini::FileText::decode(file.bytes);
  return links::linkCount(links::linkTableOf(doc.text()));
}

}  // namespace

LinkFollower::LinkFollower(LinkBook& book, LinkSlots& slots, const EditInProgress& editing,
                           const Options& options, TimerService& timers, FileWatch& watch)
    : book_(book),
      slots_(slots),
      editing_(editing),
      options_(options),
      watch_(watch),
      timer_(timers, "link file settle", kSettleMs, false) {
  timer_.setTick([this] { settle(); });
}

void LinkFollower::start() {
  timer_.arm();
  watch_.watch(book_.path(), [this] { changed(); });
}

void LinkFollower::changed() {
  haveRead_ = false;
  timer_.setEnabled(true);  // every notice starts the wait anew
}

void LinkFollower::settle() {
  timer_.setEnabled(false);
  if (editing_.underWay()) return again();
  links::ini::FileBytes file = links::ini::readFile(book_.path());
  if (!haveRead_ || !links::sameRead(file, lastRead_)) {
    lastRead_ = file;
    haveRead_ = true;
    agreeing_ = 0;
    return again();
  }
  ++agreeing_;
  if (linksIn(file) < links::linkCount(book_.table()) && agreeing_ < kShrinkReads) return again();
  haveRead_ = false;
  lastRead_ = {};
  book_.load();
  slots_.showPage(options_.value(Option::Mode));
}

}  // namespace perchly
