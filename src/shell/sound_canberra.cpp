// SPDX-License-Identifier: MIT
#include "shell/sound_canberra.h"

#include <canberra.h>
#include <dlfcn.h>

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

  static const Canberra* get() {
    static const Canberra loaded = [] {
      Canberra c;
      void* lib = ::dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_LOCAL);
      if (!lib) return c;
      c.create = reinterpret_cast<decltype(c.create)>(::dlsym(lib, "ca_context_create"));
      c.destroy = reinterpret_cast<decltype(c.destroy)>(::dlsym(lib, "ca_context_destroy"));
      c.open = reinterpret_cast<decltype(c.open)>(::dlsym(lib, "ca_context_open"));
      c.changeProps = reinterpret_cast<decltype(c.changeProps)>(::dlsym(lib, "ca_context_change_props"));
      c.play = reinterpret_cast<decltype(c.play)>(::dlsym(lib, "ca_context_play"));
      return c;
    }();
    bool complete = loaded.create && loaded.destroy && loaded.open && loaded.changeProps && loaded.play;
    return complete ? &loaded : nullptr;
  }
};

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

CanberraSound::~CanberraSound() {
  if (context_) Canberra::get()->destroy(context_);
}

ca_context* CanberraSound::context() {
  if (context_ || failed_) return context_;
  const Canberra* ca = Canberra::get();
  ca_context* created = nullptr;
  if (!ca || ca->create(&created) != CA_SUCCESS) {
    failed_ = true;
    return nullptr;
  }
  ca->changeProps(created, CA_PROP_APPLICATION_NAME, "Perchly-Blue", CA_PROP_APPLICATION_ID, "Perchly-Blue",
                  nullptr);
  // Open now rather than inside the first play, so that a box where no driver can start is
  // found out once and not at every click.
  if (ca->open(created) != CA_SUCCESS) {
    ca->destroy(created);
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
  Canberra::get()->play(ctx, kSoundId, CA_PROP_MEDIA_FILENAME, path.c_str(), CA_PROP_MEDIA_ROLE, "event",
                        nullptr);
}

}  // namespace perchly
