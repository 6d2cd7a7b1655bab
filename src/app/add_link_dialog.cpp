// SPDX-License-Identifier: MIT
#include "app/add_link_dialog.h"

#include "app/docking.h"
#include "core/numbers.h"
#include "platform/texts.h"

#include <string_view>

namespace perchly {

namespace {

const std::string kTitle = "Perchly";
constexpr Text kNeedsHttp = PERCHLY_TEXT("AddLinkDialog", "Please begin your URL with http:// or https://");
// The beginnings an address may have, exactly as written.
constexpr std::string_view kSchemes[] = {"http://", "https://"};

bool hasWebScheme(std::string_view url) {
  for (std::string_view scheme : kSchemes)
    if (url.starts_with(scheme)) return true;
  return false;
}

// The save's questions, asked in message boxes.
class AskTheUser : public links::SaveQuestions {
 public:
  explicit AskTheUser(Dialogs& dialogs) : dialogs_(dialogs) {}

  bool writeIntoSmaller(int had, int has) override {
    const Text question =
        has == 1 ? PERCHLY_TEXT("AddLinkDialog",
                                "The link file now holds %1 link; it held %2 when it was last read. Another "
                                "program may be writing it.\n\nSave your link into the file as it is now?")
                 : PERCHLY_TEXT("AddLinkDialog",
                                "The link file now holds %1 links; it held %2 when it was last read. Another "
                                "program may be writing it.\n\nSave your link into the file as it is now?");
    return yes(localized(question, {std::to_string(has), std::to_string(had)}));
  }
  bool replaceChanged(const links::SlotEdit&, const links::Link& onDisk) override {
    keptDisk_ =
        !yes(localized(PERCHLY_TEXT("AddLinkDialog",
                                    "This slot was changed on disk since the dialog showed it. It now "
                                    "holds:\n\n%1\n%2\n\nReplace it with yours? No keeps the one on disk."),
                       {onDisk.name, onDisk.url}));
    return !keptDisk_;
  }
  bool keptDisk() const { return keptDisk_; }

 private:
  bool yes(const std::string& text) {
    return dialogs_.messageBox(text, kTitle, MessageButtons::YesNo, MessageIcon::Question) ==
           MessageAnswer::Yes;
  }

  Dialogs& dialogs_;
  bool keptDisk_ = false;
};

std::string trimSpaces(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

AddLinkDialog::AddLinkDialog(Window& dialog, LinkBook& book, LinkSlots& slots, TabStrip& strip,
                             const Options& options, Dialogs& dialogs, Pointer& pointer, Screen& screen,
                             const WebPages& web, EventPump& events)
    : dialog_(dialog),
      book_(book),
      slots_(slots),
      strip_(strip),
      options_(options),
      dialogs_(dialogs),
      pointer_(pointer),
      screen_(screen),
      events_(events) {
  dialog.onActivate([this] { activated(); });
  for (ControlId id : {ControlId::UrlBox, ControlId::NameBox}) box(id).onKeyUp([this] { updateOk(); });
  box(ControlId::OkButton).on(MouseEvent::Click, [this](const MouseArgs&) { ok(); });
  box(ControlId::CancelButton).on(MouseEvent::Click, [this](const MouseArgs&) { cancel(); });
  dialog.onKey(Key::Enter, [this] {
    if (box(ControlId::OkButton).enabled()) ok();
  });
  dialog.onKey(Key::Escape, [this] { cancel(); });
  Control& grip = box(ControlId::Grip);
  grip.on(MouseEvent::Down, [this](const MouseArgs& a) { gripPress(a); });
  grip.on(MouseEvent::Move, [this](const MouseArgs&) { gripMove(); });
  grip.on(MouseEvent::Up, [this](const MouseArgs&) { dragging_ = false; });
  box(ControlId::Logo).on(MouseEvent::Click, [&web](const MouseArgs&) { web.open(WebPage::DownloadPage); });
  box(ControlId::Site).on(MouseEvent::Click, [&web](const MouseArgs&) { web.open(WebPage::SiteRoot); });
  box(ControlId::OkButton).setEnabled(false);
}

void AddLinkDialog::open(int slot) {
  const links::LinkTable& table = book_.table();
  int mode = options_.value(Option::Mode);
  bool known = table.loaded && mode >= 0 && mode < links::kModes;
  auto page = static_cast<std::size_t>(known ? mode : 0);
  show(slot, known ? table.names[page][slot] : "", known ? table.urls[page][slot] : "");
}

void AddLinkDialog::openWith(int slot, const DraggedLink& link) {
  // What the user is typing in the open dialog stays.
  if (!dialog_.visible()) show(slot, link.title, link.address);
}

void AddLinkDialog::show(int slot, const std::string& name, const std::string& url) {
  slot_ = slot;
  seen_ = links::linkAt(book_.table(), options_.value(Option::Mode), slot);
  // Centred on the screen the tab docks on and filled once, when shown: switching away and back
  // keeps what was typed and where the dialog was dragged.
  centreOn(dialog_, screen_.screen());
  box(ControlId::NameBox).textEntered(name);
  box(ControlId::UrlBox).textEntered(url);
  dialog_.setVisible(true);
  activated();
}

void AddLinkDialog::activated() {
  if (!dialog_.visible()) return;
  updateOk();
  box(ControlId::UrlBox).setFocus();
}

void AddLinkDialog::updateOk() {
  bool filled = !trimSpaces(box(ControlId::NameBox).caption()).empty() &&
                !trimSpaces(box(ControlId::UrlBox).caption()).empty();
  box(ControlId::OkButton).setEnabled(filled);
}

void AddLinkDialog::ok() {
  if (saving_) return;
  std::string name = trimSpaces(box(ControlId::NameBox).caption());
  std::string url = trimSpaces(box(ControlId::UrlBox).caption());
  if (name.empty() || url.empty()) return;
  if (!hasWebScheme(url)) {
    dialogs_.messageBox(localized(kNeedsHttp), kTitle, MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  int mode = options_.value(Option::Mode);
  AskTheUser questions(dialogs_);
  saving_ = true;
  const links::SaveResult saved = book_.save({mode, slot_, seen_, {name, url}}, questions,
                                             [this](int ms) { return events_.waitFor(ms / 1000.0); });
  saving_ = false;
  switch (saved.outcome) {
    case links::SaveOutcome::Saved:
      slots_.showName(slot_, name);
      close();
      return;
    case links::SaveOutcome::Refused:
      // Kept what the file holds: the slot shows it. Else the dialog stays with the entry.
      if (questions.keptDisk()) {
        book_.load();
        slots_.showPage(mode);
        close();
      }
      return;
    case links::SaveOutcome::Failed:
      // Nothing typed is lost: the dialog stays with it, and the slot keeps what the file holds.
      dialogs_.messageBox(
          localized(
              PERCHLY_TEXT("AddLinkDialog", "The link could not be saved: %1.\n\nYour entry is still here."),
              {saved.why}),
          kTitle, MessageButtons::Ok, MessageIcon::Warning);
      return;
    case links::SaveOutcome::Ended:
      return;
  }
}

void AddLinkDialog::cancel() {
  if (!saving_) close();
}

void AddLinkDialog::close() {
  box(ControlId::NameBox).textEntered("");
  box(ControlId::UrlBox).textEntered("");
  box(ControlId::OkButton).setEnabled(false);
  // The keyboard goes where it goes next while the dialog still has it: hidden first, the
  // window manager would hand it on to some other program.
  if (closed_) closed_();
  dialog_.setVisible(false);
  dragging_ = false;
  if (options_.value(Option::AutoRetract) == 1) strip_.restartRetraction();
}

void AddLinkDialog::gripPress(const MouseArgs& args) {
  dragging_ = true;
  grabX_ = args.x;
  grabY_ = args.y;
}

void AddLinkDialog::gripMove() {
  if (!dragging_) return;
  // The pointer's pixels at a fixed 15 twips, whatever the screen's factor.
  PointPx p = pointer_.cursorPos();
  dialog_.setTop(roundToInt(static_cast<double>(p.y) * kTwipsPerPixel - grabY_));
  dialog_.setLeft(roundToInt(static_cast<double>(p.x) * kTwipsPerPixel - grabX_));
}

}  // namespace perchly
