# SPDX-License-Identifier: MIT
# Fails when a binary takes a symbol it must not from a shared library: the program must not set
# up the C++ standard streams at its start (std::ios_base::Init), whose locale costs every tab
# memory it never uses.
#   cmake -DREADELF=... -DBINARY=... -DMUST_NOT=sym1;sym2 -P imported_symbols.cmake
# Each name is a mangled symbol, matched whole before its version ("sym@GLIBCXX_3.4").
execute_process(COMMAND ${READELF} --dyn-syms --wide ${BINARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${READELF} could not read ${BINARY}: ${errors}")
endif()
string(REGEX MATCHALL " UND [^\n]+" imports "${symbols}")
list(LENGTH imports count)
if(count EQUAL 0)
  message(FATAL_ERROR "${BINARY} imports no symbols at all: ${READELF} said ${symbols}")
endif()
foreach(name IN LISTS MUST_NOT)
  foreach(line IN LISTS imports)
    if(line MATCHES " ${name}(@|$| )")
      message(FATAL_ERROR "${BINARY} imports ${name}, which it must not:${line}")
    endif()
  endforeach()
endforeach()
message(STATUS "${BINARY}: ${count} imports, none of ${MUST_NOT}")
