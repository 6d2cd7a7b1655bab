// A fetch module of another build: its interface is not the program's, and its fetch must
// never be made.

#include <cstdlib>

#define EXPORTED extern "C" __attribute__((visibility("default")))

EXPORTED int perchly_fetch_interface() { return -7; }

EXPORTED void* perchly_fetch_create() { std::abort(); }
