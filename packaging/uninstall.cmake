# SPDX-License-Identifier: MIT
# `cmake --build build --target uninstall`: removes what the last `cmake --install` of this
# build put in place, by its manifest, then the program's own folders when nothing else is left
# in them. In: MANIFEST.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is not there (no install from this build)")
endif()
file(STRINGS "${MANIFEST}" installed)
set(own_folders "")
foreach(path IN LISTS installed)
  if(IS_SYMLINK "${path}" OR EXISTS "${path}")
    message(STATUS "Removing ${path}")
    file(REMOVE "${path}")
  endif()
  if(path MATCHES "^(.*/(lib|share/doc)/perchly-blue)/")
    list(APPEND own_folders "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES own_folders)
# Folders below the program's own, deepest first, each only when empty: what the user or another
# program put there stays.
foreach(top IN LISTS own_folders)
  file(GLOB_RECURSE below LIST_DIRECTORIES true "${top}/*")
  list(SORT below ORDER DESCENDING)
  foreach(folder IN LISTS below top)
    if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
      file(GLOB left "${folder}/*" "${folder}/.*")
      if(left STREQUAL "")
        file(REMOVE_RECURSE "${folder}")
      endif()
    endif()
  endforeach()
endforeach()
