#include "app/add_link_dialog.h"

#include "app/docking.h"
#include "core/numbers.h"
#include "platform/texts.h"

namespace perchly {

namespace {

const std::string kTitle = "Perchly";
constexpr Text kNeedsHttp = PERCHLY_TEXT("AddLinkDialog", "Please begin your URL with http://     ");

std::string trimSpaces(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

AddLinkDialog::AddLinkDialog(Window& dialog, LinkBook& book, LinkSlots& slots, TabStrip& strip,
                             const Options& options, Dialogs& dialogs, Pointer& pointer, Screen& screen,
                             const WebPages& web)
    : dialog_(dialog),
      book_(book),
      slots_(slots),
      strip_(strip),
      options_(options),
      dialogs_(dialogs),
      pointer_(pointer),
      screen_(screen) {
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
  std::string name = trimSpaces(box(ControlId::NameBox).caption());
  std::string url = trimSpaces(box(ControlId::UrlBox).caption());
  if (name.empty() || url.empty()) return;
  if (url.compare(0, 7, "http://") != 0) {
    dialogs_.messageBox(localized(kNeedsHttp), kTitle, mb::kOkOnly | mb::kExclamation);
    return;
  }
  int mode = options_.value(Option::Mode);
  if (!book_.save(mode, slot_, name, url)) {
    // Nothing typed is lost: the dialog stays with it, and the slot keeps what the file holds.
    dialogs_.messageBox(
        localized(
            PERCHLY_TEXT("AddLinkDialog", "The link could not be saved: %1.\n\nYour entry is still here."),
            {book_.whyNotSaved()}),
        kTitle, mb::kOkOnly | mb::kExclamation);
    return;
  }
  slots_.showName(slot_, name);
  close();
}

void AddLinkDialog::cancel() { close(); }

void AddLinkDialog::close() {
  box(ControlId::NameBox).textEntered("");
  box(ControlId::UrlBox).textEntered("");
  box(ControlId::OkButton).setEnabled(false);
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
