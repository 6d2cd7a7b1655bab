// SPDX-License-Identifier: MIT
#include "shell/sound_canberra.h"

#include <canberra.h>
#include <dlfcn.h>

#include <utility>

namespace perchly {

namespace {
// All our sounds share one id; nothing cancels them one by one.
constexpr std::uint32_t kSoundId = 1;

// libcanberra is opened at the first sound, not at start-up: it and the codecs it brings cost
// every start their loading, and a box without it still runs, silently.
struct Canberra {
  decltype(&::ca_context_create) create = nullptr;
  decltype(&::ca_context_destroy) destroy = nullptr;
  decltype(&::ca_context_open) open = nullptr;
  decltype(&::ca_context_change_props) changeProps = nullptr;
  decltype(&::ca_context_play) play = nullptr;

  // The functions of the library at lib; false when one is missing.
  bool bind(void* lib) {
    create = reinterpret_cast<decltype(create)>(::dlsym(lib, "ca_context_create"));
    destroy = reinterpret_cast<decltype(destroy)>(::dlsym(lib, "ca_context_destroy"));
    open = reinterpret_cast<decltype(open)>(::dlsym(lib, "ca_context_open"));
    changeProps = reinterpret_cast<decltype(changeProps)>(::dlsym(lib, "ca_context_change_props"));
    play = reinterpret_cast<decltype(play)>(::dlsym(lib, "ca_context_play"));
    return create && destroy && open && changeProps && play;
  }
};

// One library for the process: every handle to it gives the same functions.
Canberra& canberra() {
  static Canberra functions;
  return functions;
}

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA prints a screenful to stderr at every attempt to play. Its printer
// is switched off once canberra's ALSA driver has brought the library in. False while ALSA is
// not loaded (another driver plays); asking again costs one look-up.
bool quietenAlsa() {
  void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) return false;
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
    set(&quietAlsa);
  ::dlclose(alsa);
  return true;
}
}  // namespace

CanberraSound::CanberraSound(TimerService& timers, std::function<void()> rested)
    : rested_(std::move(rested)), rest_(timers, "sound rest", kSoundRestMs, false) {
  rest_.setTick([this] {
    letGo();
    if (rested_) rested_();
  });
  rest_.arm();
}

CanberraSound::~CanberraSound() { letGo(); }

void CanberraSound::letGo() {
  rest_.setEnabled(false);
  if (context_) canberra().destroy(context_);
  context_ = nullptr;
  if (library_) ::dlclose(library_);
  library_ = nullptr;
  alsaQuiet_ = false;  // a library loaded again is loud again
}

ca_context* CanberraSound::context() {
  if (context_ || failed_) return context_;
  library_ = ::dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_LOCAL);
  const Canberra& ca = canberra();
  ca_context* created = nullptr;
  if (!library_ || !canberra().bind(library_) || ca.create(&created) != CA_SUCCESS) {
    letGo();
    failed_ = true;
    return nullptr;
  }
  ca.changeProps(created, CA_PROP_APPLICATION_NAME, "Perchly-Blue", CA_PROP_APPLICATION_ID, "Perchly-Blue",
                 nullptr);
  // Open now rather than inside the first play, so that a box where no driver can start is
  // found out once and not at every click.
  if (ca.open(created) != CA_SUCCESS) {
    ca.destroy(created);
    letGo();
    failed_ = true;
    return nullptr;
  }
  context_ = created;
  return context_;
}

void CanberraSound::play(const std::string& path) {
  if (path.empty()) return;
  ca_context* ctx = context();
  if (!ctx) return;
  if (!alsaQuiet_) alsaQuiet_ = quietenAlsa();
  // Asynchronous: the sound plays on after this returns. A missing or unreadable file comes
  // back as an error code, which is ours to ignore.
  canberra().play(ctx, kSoundId, CA_PROP_MEDIA_FILENAME, path.c_str(), CA_PROP_MEDIA_ROLE, "event", nullptr);
  rest_.setEnabled(true);  // the rest is counted from the last sound
}

}  // namespace perchly
