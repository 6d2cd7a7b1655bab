#pragma once
// The web fetch lives in a module of its own, opened at the first fetch: the network library
// and the nine libraries it brings are then loaded a minute after start, not before main.
// Both sides are built together against the same Qt; the module hands out a WebFetch made by
// its own code, and only through these two plain entry points.

namespace perchly {

class WebFetch;

// Beside the program, and nowhere else.
inline constexpr const char* kFetchModuleFile = "perchly-fetch.so";
inline constexpr const char* kFetchInterfaceSymbol = "perchly_fetch_interface";
inline constexpr const char* kFetchCreateSymbol = "perchly_fetch_create";
// Changes whenever WebFetch or the entry points change, so a module left from another build
// is refused instead of called.
inline constexpr int kFetchInterface = 1;

using FetchInterfaceFunction = int (*)();
// A new WebFetch, owned by the caller; nothing when none can be made.
using FetchCreateFunction = WebFetch* (*)();

}  // namespace perchly
