#include "shell/sound_canberra.h"

#include <canberra.h>
#include <dlfcn.h>

namespace perchly {

namespace {
// All our sounds share one id; nothing cancels them one by one.
constexpr std::uint32_t kSoundId = 1;

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA prints a screenful to stderr at every attempt to play. Its printer
// is switched off once canberra's ALSA driver has brought the library in. False while ALSA is
// not loaded (another driver plays); asking again costs one look-up.
bool quietenAlsa() {
  void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) return false;
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(&quietAlsa);
  ::dlclose(alsa);
  return true;
}
}  // namespace

CanberraSound::~CanberraSound() {
  if (context_) ca_context_destroy(context_);
}

ca_context* CanberraSound::context() {
  if (context_ || failed_) return context_;
  ca_context* created = nullptr;
  if (ca_context_create(&created) != CA_SUCCESS) {
    failed_ = true;
    return nullptr;
  }
  ca_context_change_props(created, CA_PROP_APPLICATION_NAME, "Perchly-Blue", CA_PROP_APPLICATION_ID,
                          "Perchly-Blue", nullptr);
  // Open now rather than inside the first play, so that a box where no driver can start is
  // found out once and not at every click.
  if (ca_context_open(created) != CA_SUCCESS) {
    ca_context_destroy(created);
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
  ca_context_play(ctx, kSoundId, CA_PROP_MEDIA_FILENAME, path.c_str(), CA_PROP_MEDIA_ROLE, "event", nullptr);
}

}  // namespace perchly
