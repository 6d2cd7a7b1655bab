# SPDX-License-Identifier: MIT
# The real ports of the shell: settings store, single-instance gate, sound, browser, file watch
# and the starter of the web fetch helper.
# Included from src/shell/CMakeLists.txt.
find_package(Qt6 REQUIRED COMPONENTS Core Gui)
find_package(PkgConfig REQUIRED)
pkg_check_modules(CANBERRA REQUIRED IMPORTED_TARGET libcanberra)

add_library(perchly_shell_adapters STATIC
  ${CMAKE_CURRENT_LIST_DIR}/settings_qt.h
  ${CMAKE_CURRENT_LIST_DIR}/settings_qt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instance_gate.h
  ${CMAKE_CURRENT_LIST_DIR}/instance_gate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unix_socket.h
  ${CMAKE_CURRENT_LIST_DIR}/unix_socket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_bus_check.h
  ${CMAKE_CURRENT_LIST_DIR}/session_bus_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_lock.h
  ${CMAKE_CURRENT_LIST_DIR}/file_lock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/private_folder.h
  ${CMAKE_CURRENT_LIST_DIR}/private_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/errno_text.h
  ${CMAKE_CURRENT_LIST_DIR}/errno_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_status.h
  ${CMAKE_CURRENT_LIST_DIR}/file_status.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_canberra.h
  ${CMAKE_CURRENT_LIST_DIR}/sound_canberra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/browser_qt.h
  ${CMAKE_CURRENT_LIST_DIR}/browser_qt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_watch_qt.h
  ${CMAKE_CURRENT_LIST_DIR}/file_watch_qt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fetch_helper.h
  ${CMAKE_CURRENT_LIST_DIR}/web_fetch_helper.h
  ${CMAKE_CURRENT_LIST_DIR}/web_fetch_helper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trusted_file.h
  ${CMAKE_CURRENT_LIST_DIR}/trusted_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_module.h
  ${CMAKE_CURRENT_LIST_DIR}/program_module.cpp)
# The gate's raiseRequested signal needs moc.
set_target_properties(perchly_shell_adapters PROPERTIES AUTOMOC ON)
# "platform/ports.h" and "shell/..." from the src folder.
target_include_directories(perchly_shell_adapters PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(perchly_shell_adapters
  PUBLIC perchly_platform Qt6::Core Qt6::Gui
  PRIVATE perchly_links ${CMAKE_DL_LIBS} perchly_warnings perchly_sanitize)
# Only canberra's header: the library itself is opened at the first sound.
target_include_directories(perchly_shell_adapters PRIVATE ${CANBERRA_INCLUDE_DIRS})
