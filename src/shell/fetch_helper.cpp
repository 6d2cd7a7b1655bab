// The entry points of perchly-fetch.so.

#include "shell/fetch_module.h"

#include <new>

#include "shell/web_fetch_qt.h"

#define PERCHLY_FETCH_EXPORT extern "C" __attribute__((visibility("default")))

PERCHLY_FETCH_EXPORT int perchly_fetch_interface() { return perchly::kFetchInterface; }

PERCHLY_FETCH_EXPORT perchly::WebFetch* perchly_fetch_create() {
  return new (std::nothrow) perchly::QtWebFetch;
}
