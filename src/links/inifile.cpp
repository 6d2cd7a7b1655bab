#include "links/inifile.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "links/fileencoding.h"
#include "links/iniformat.h"
#include "links/inistorage.h"
#include "links/textcodec.h"

namespace perchly::links {
namespace {

std::string withoutNuls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '\0') out += c;
  }
  return out;
}

// Runs one edit of the file: read, change, save, all under the file's lock. Returns the return
// code; status gets what the read found.
template <typename Edit>
std::int32_t editFile(const std::string& path, bool createsLines, ini::ReadStatus& status, Edit edit) {
  ini::FileEdit file(path);
  const ini::FileBytes& read = file.file();
  status = read.status;
  if (read.status != ini::ReadStatus::Ok && read.status != ini::ReadStatus::Missing) return 0;
  if (read.status == ini::ReadStatus::Missing && !createsLines) {
    return ini::folderExists(path) ? 1 : 0;  // nothing to remove
  }
  const ini::FileText text = ini::FileText::decode(read.bytes);
  const std::optional<std::string> changed = edit(std::string_view(text.text()));
  if (!changed) return 0;
  if (read.status == ini::ReadStatus::Ok && *changed == text.text()) return 1;
  return file.save(text.encode(*changed)) ? 1 : 0;
}

// The listing as the profile function's buffer holds it: names each followed by NUL; when
// they do not fit, cut to two bytes short of the buffer.
std::string listing(const std::vector<std::string_view>& names) {
  std::string raw;
  for (const auto& n : names) {
    raw.append(n);
    raw += '\0';
    if (raw.size() > CIniFile::kListBuffer) break;
  }
  if (raw.size() > CIniFile::kListBuffer - 2) raw.resize(CIniFile::kListBuffer - 2);
  std::string out;
  std::size_t from = 0;
  while (from < raw.size()) {
    const auto nul = raw.find('\0', from);
    const std::size_t to = nul == std::string::npos ? raw.size() : nul;
    out += text::fromFile(std::string_view(raw).substr(from, to - from));
    if (nul == std::string::npos) break;
    out += '\0';
    from = nul + 1;
  }
  return out;
}

void splitAtNuls(const std::string& s, bool skipEmpty, std::vector<std::string>& list, std::int32_t& count) {
  count = 0;
  list.clear();
  if (s.empty()) return;
  std::size_t from = 0;
  for (auto nul = s.find('\0'); nul != std::string::npos; nul = s.find('\0', from)) {
    if (!(skipEmpty && nul == from)) {
      list.push_back(s.substr(from, nul - from));
      ++count;
    }
    from = nul + 1;
  }
}

// The number conversion's blanks: those of the INI reader before ^Z joined them.
std::string_view trimNumberBlanks(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::int32_t checked(std::int64_t v) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
    throw std::overflow_error("overflow");
  }
  return static_cast<std::int32_t>(v);
}

// One axis of the fit: keeps pos/size inside [margin, extent - margin] as far as they go.
void fitAxis(std::int32_t& pos, std::int32_t& size, std::int32_t extent, std::int32_t margin) {
  if (pos < margin) pos = margin;
  if (checked(std::int64_t{pos} + size) > checked(std::int64_t{extent} - margin)) {
    pos = checked(std::int64_t{extent} - margin - size);
    if (pos < margin) pos = margin;
    if (checked(std::int64_t{pos} + size) > checked(std::int64_t{extent} - margin)) {
      size = checked(std::int64_t{extent} - pos - margin);
    }
  }
}

std::int32_t marginOf(double twipsPerPixel) {
  const double m = std::nearbyint(4.0 * twipsPerPixel);
  if (!std::isfinite(m) || std::fabs(m) > 2147483647.0) throw std::overflow_error("overflow");
  return static_cast<std::int32_t>(m);
}

}  // namespace

std::string CIniFile::value() const {
  ini::FileBytes file = ini::readFile(path_);
  fileStatus_ = file.status;
  if (file.status == ini::ReadStatus::Ok) {
    const ini::FileText doc = ini::FileText::decode(std::move(file.bytes));
    if (const auto raw = ini::findValue(doc.text(), section_, key_)) return text::fromFile(*raw);
  }
  return std::string(ini::cleanDefault(default_));
}

void CIniFile::setValue(std::string_view text) {
  const std::string clean = withoutNuls(text);
  lastReturnCode_ = editFile(path_, true, fileStatus_, [&](std::string_view doc) {
    return ini::withValue(doc, section_, key_, clean);
  });
}

void CIniFile::deleteKey() {
  lastReturnCode_ = editFile(path_, false, fileStatus_, [&](std::string_view doc) {
    return std::optional<std::string>(ini::withoutKey(doc, section_, key_));
  });
}

void CIniFile::deleteSection() {
  lastReturnCode_ = editFile(path_, false, fileStatus_, [&](std::string_view doc) {
    return std::optional<std::string>(ini::withoutSection(doc, section_));
  });
}

std::string CIniFile::iniSection() const {
  ini::FileBytes file = ini::readFile(path_);
  fileStatus_ = file.status;
  if (file.status != ini::ReadStatus::Ok) return {};
  const ini::FileText doc = ini::FileText::decode(std::move(file.bytes));
  return listing(ini::keyNames(doc.text(), section_));
}

void CIniFile::setIniSection(std::string_view entries) {
  std::vector<std::string> list;
  std::size_t from = 0;
  while (from <= entries.size()) {
    const auto nul = entries.find('\0', from);
    const std::size_t to = nul == std::string_view::npos ? entries.size() : nul;
    list.emplace_back(entries.substr(from, to - from));
    if (nul == std::string_view::npos) break;
    from = nul + 1;
  }
  for (const auto& e : list) {
    const std::string flat = ini::flattenLines(e);
    const auto line = ini::trimBlanks(flat);
    if (!line.empty() && line.front() == '[' && line.find(']') != std::string_view::npos) {
      lastReturnCode_ = 0;  // would open another section
      return;
    }
  }
  lastReturnCode_ = editFile(path_, true, fileStatus_, [&](std::string_view doc) {
    return std::optional<std::string>(ini::withSectionBody(doc, section_, list));
  });
}

std::string CIniFile::sections() const {
  ini::FileBytes file = ini::readFile(path_);
  fileStatus_ = file.status;
  if (file.status != ini::ReadStatus::Ok) return {};
  const ini::FileText doc = ini::FileText::decode(std::move(file.bytes));
  return listing(ini::sectionNames(doc.text()));
}

void CIniFile::enumerateCurrentSection(std::vector<std::string>& keys, std::int32_t& count) const {
  splitAtNuls(iniSection(), false, keys, count);
}

void CIniFile::enumerateAllSections(std::vector<std::string>& sectionList, std::int32_t& count) const {
  splitAtNuls(sections(), true, sectionList, count);
}

void CIniFile::saveFormPosition(FormWindow& window) {
  const std::string rememberedKey = key_;
  try {
    const int state = window.windowState();
    if (state != FormWindow::Minimised) {
      key_ = "Maximised";
      setValue(state == FormWindow::Maximised ? "1" : "0");
      if (state != FormWindow::Maximised) {
        const std::int32_t place[] = {window.left(), window.top(), window.width(), window.height()};
        const char* names[] = {"Left", "Top", "Width", "Height"};
        for (int i = 0; i < 4; ++i) {
          key_ = names[i];
          setValue(std::to_string(place[i]));
        }
      }
    }
  } catch (...) {
    lastReturnCode_ = 0;
  }
  key_ = rememberedKey;
}

void CIniFile::loadFormPosition(FormWindow& window, const ScreenMetrics& screen, std::int32_t minWidth,
                                std::int32_t minHeight) {
  const std::string rememberedKey = key_;
  const std::string rememberedDefault = default_;
  default_ = "FAIL";
  const auto stored = [&](const char* name, std::int32_t fallback) {
    key_ = name;
    return cLngDefault(value(), fallback);
  };
  try {
    std::int32_t left = stored("Left", window.left());
    std::int32_t top = stored("Top", window.top());
    std::int32_t width = stored("Width", window.width());
    std::int32_t height = stored("Height", window.height());
    if (width < minWidth) width = minWidth;
    if (height < minHeight) height = minHeight;
    fitAxis(left, width, screen.width, marginOf(screen.twipsPerPixelX));
    fitAxis(top, height, screen.height, marginOf(screen.twipsPerPixelY));
    if (width >= minWidth && height >= minHeight) window.move(left, top, width, height);
    if (stored("Maximised", 0) != 0) window.setWindowState(FormWindow::Maximised);
  } catch (...) {
    lastReturnCode_ = 0;
  }
  key_ = rememberedKey;
  default_ = rememberedDefault;
}

std::int32_t CIniFile::cLngDefault(std::string_view text, std::int32_t lDefault) {
  std::string_view s = trimNumberBlanks(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Plain decimal digits with an optional fraction and exponent; no "inf", "nan" or hex.
  if (s.empty() || !((s.front() >= '0' && s.front() <= '9') || s.front() == '.')) return lDefault;
  double v = 0.0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return lDefault;
  const double rounded = std::nearbyint(negative ? -v : v);
  if (rounded < -2147483648.0 || rounded > 2147483647.0) return lDefault;
  return static_cast<std::int32_t>(rounded);
}

}  // namespace perchly::links
