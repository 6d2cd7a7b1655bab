# SPDX-License-Identifier: MIT
# Fails when a binary's own NEEDED entries lack a library it must ask for, or name one it must
# not: the start of the program must not load the network library, only the fetch module does.
#   cmake -DREADELF=... -DBINARY=... -DMUST=lib1;lib2 -DMUST_NOT=lib3 -P needed_libraries.cmake
# Each name matches the start of an entry ("libQt6Network" matches "libQt6Network.so.6").
execute_process(COMMAND ${READELF} --dynamic --wide ${BINARY}
                OUTPUT_VARIABLE dynamic RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${READELF} could not read ${BINARY}: ${errors}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^[]*\\[[^]]+\\]" lines "${dynamic}")
set(needed "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE ".*\\[([^]]+)\\]" "\\1" name "${line}")
  list(APPEND needed "${name}")
endforeach()
message(STATUS "${BINARY} needs: ${needed}")

function(needs result prefix)
  set(found FALSE)
  foreach(name IN LISTS needed)
    string(FIND "${name}" "${prefix}." at)
    if(at EQUAL 0)
      set(found TRUE)
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

foreach(prefix IN LISTS MUST)
  needs(found ${prefix})
  if(NOT found)
    message(FATAL_ERROR "${BINARY} should need ${prefix}, but needs only: ${needed}")
  endif()
endforeach()
foreach(prefix IN LISTS MUST_NOT)
  needs(found ${prefix})
  if(found)
    message(FATAL_ERROR "${BINARY} needs ${prefix}, which it must not: ${needed}")
  endif()
endforeach()
