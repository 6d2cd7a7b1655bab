// SPDX-License-Identifier: MIT
#include "shell/link_drag.h"

#include <QByteArray>
#include <QMimeData>
#include <QString>
#include <QTimer>

#include <string>
#include <string_view>
#include <utility>

#include "shell/drag_data_x11.h"
#include "shell/window_places.h"

namespace perchly {

namespace {

QString qtString(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// The link a drag carries, from no more than the first bytes of each format. Qt gathers the
// text formats of X11 under "text/plain"; the others are read as the source sends them, and
// only those the drag offers (Qt lists text/x-moz-url as a uri-list).
std::optional<DraggedLink> linkOf(const QMimeData* data) {
  if (!data) return std::nullopt;
  return readDraggedLink([data](std::string_view format) -> std::optional<std::string> {
    constexpr auto kMax = static_cast<qsizetype>(kMaxDragBytes);
    if (format == drag_format::kPlainText) {
      if (!data->hasText()) return std::nullopt;
      return data->text().left(kMax).toUtf8().left(kMax).toStdString();
    }
    if (!data->hasFormat(qtString(format == drag_format::kMozUrl ? drag_format::kUriList : format)))
      return std::nullopt;
    if (std::optional<std::string> bytes = dragData(format, kMaxDragBytes); bytes && !bytes->empty())
      return bytes;
    QByteArray bytes = data->data(qtString(format));
    if (bytes.isEmpty()) return std::nullopt;
    return bytes.left(kMax).toStdString();
  });
}

}  // namespace

void LinkDrag::enter(QDragEnterEvent& e) {
  dragged_ = window_.dropSite() ? linkOf(e.mimeData()) : std::nullopt;
  // A drag without a link is refused for good; one with a link is answered at every move.
  if (dragged_)
    e.accept();
  else
    e.ignore();
}

void LinkDrag::move(QDragMoveEvent& e) {
  DropSite* site = window_.dropSite();
  QPoint t = twipsAt(e.position());
  if (!dragged_ || !site || !site->takesDrop(t.x(), t.y())) {
    e.ignore();
  } else {
    e.setDropAction(Qt::CopyAction);
    e.accept();
  }
  if (!dragged_ || !site) return;
  QTimer::singleShot(0, &context_, [&window = window_, t] {
    if (DropSite* s = window.dropSite()) s->dragOver(t.x(), t.y());
  });
}

void LinkDrag::leave(QDragLeaveEvent& e) {
  dragged_.reset();
  e.accept();
}

void LinkDrag::drop(QDropEvent& e) {
  DropSite* site = window_.dropSite();
  QPoint t = twipsAt(e.position());
  std::optional<DraggedLink> link = std::move(dragged_);
  dragged_.reset();
  if (!link || !site || !site->takesDrop(t.x(), t.y())) {
    e.ignore();
    return;
  }
  e.setDropAction(Qt::CopyAction);
  e.accept();
  QTimer::singleShot(0, &context_, [&window = window_, t, link = *link] {
    if (DropSite* s = window.dropSite()) s->dropped(t.x(), t.y(), link);
  });
}

}  // namespace perchly
