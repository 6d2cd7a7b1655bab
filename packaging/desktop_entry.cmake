# SPDX-License-Identifier: MIT
# Run at install time, when the prefix is known: the menu entry names the command, by its name
# when the prefix's bin folder is on the standard PATH, else by its full path (launchers hide an
# entry whose command they cannot find). In: TEMPLATE, OUTPUT, BINDIR (below the prefix).
set(standard_path /usr/local/sbin /usr/local/bin /usr/sbin /usr/bin /sbin /bin)
set(bin "${CMAKE_INSTALL_PREFIX}/${BINDIR}")
cmake_path(NORMAL_PATH bin)
string(REGEX REPLACE "/$" "" bin "${bin}")
set(on_path OFF)
foreach(folder ${standard_path})
  if(bin STREQUAL folder)
    set(on_path ON)
  endif()
endforeach()
if(on_path)
  set(PERCHLY_COMMAND perchly-blue)
  set(PERCHLY_TRY_COMMAND perchly-blue)
else()
  set(path "${bin}/perchly-blue")
  if(path MATCHES "[\n\r\t]")
    message(FATAL_ERROR "the command's path cannot be written into a desktop entry: ${path}")
  endif()
  # TryExec is a plain string; Exec's argument is quoted, its reserved characters escaped (and
  # escaped once more for the string), % doubled for the field codes.
  string(REPLACE "\\" "\\\\" PERCHLY_TRY_COMMAND "${path}")
  string(REPLACE "\\" "\\\\\\\\" quoted "${path}")
  string(REGEX REPLACE "([\"`$])" "\\\\\\\\\\1" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(PERCHLY_COMMAND "\"${quoted}\"")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
