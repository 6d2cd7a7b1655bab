# SPDX-License-Identifier: MIT
# Run at every build (target perchly_build_id): writes OUT, a header naming this build by
# `git describe`, or by the day where there is no git, and leaves it untouched while the name
# stays the same, so that only a new name rebuilds what includes it.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND git describe --tags --always --dirty
                WORKING_DIRECTORY "${SOURCE}"
                OUTPUT_VARIABLE id OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed ERROR_QUIET)
if(failed OR id STREQUAL "")
  string(TIMESTAMP id "%Y-%m-%d" UTC)
endif()
# Only what a C string may hold as it is.
string(REGEX REPLACE "[^A-Za-z0-9._+-]" "_" id "${id}")

set(text "// Made at build time by cmake/build_id.cmake.
#pragma once

namespace perchly {

inline constexpr char kBuildId[] = \"${id}\";

}  // namespace perchly
")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
