# One case of the manifest checks: copies the manifest and png/ from SOURCE to WORK, spoils the
# copy as CASE says, runs check.cmake on it and expects it to pass (Committed) or to fail with
# the message that names the fault.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${SOURCE}/manifest.txt" "${SOURCE}/png" DESTINATION "${WORK}")
set(manifest "${WORK}/manifest.txt")
set(png "${WORK}/png")
file(READ "${manifest}" text)

# Replaces one row of the manifest; the row must be there.
macro(edit_row old new)
  string(FIND "${text}" "${old}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "case ${CASE}: the manifest has no row '${old}'")
  endif()
  string(REPLACE "${old}" "${new}" text "${text}")
endmacro()

set(expect "")
if(CASE STREQUAL "Committed")
elseif(CASE STREQUAL "PictureOfAnotherSize")
  file(COPY_FILE "${png}/icon_16.png" "${png}/button_4.png")
  set(expect "png/button_4.png is 16 x 16 pixels, but [^\n]*manifest.txt:[0-9]+ gives 12 x 13")
elseif(CASE STREQUAL "NotAPng")
  file(WRITE "${png}/mode_3.png" "GIF89a, not a PNG at all")
  set(expect "png/mode_3.png: not a PNG file")
elseif(CASE STREQUAL "StrayPicture")
  file(COPY_FILE "${png}/skin.png" "${png}/skin_old.png")
  set(expect "png/skin_old.png: not in [^\n]*manifest.txt")
elseif(CASE STREQUAL "MissingPicture")
  file(REMOVE "${png}/light_2.png")
  set(expect "png/light_2.png: not drawn yet")
elseif(CASE STREQUAL "SizeDiffersWithinList")
  edit_row("Button  4 StayOnTopOn    button_4.png  12 13" "Button  4 StayOnTopOn    button_4.png  12 14")
  set(expect "manifest.txt:[0-9]+: button_4.png is 12 x 14 but the pictures of Button are 12 x 13")
elseif(CASE STREQUAL "IndexOutOfOrder")
  edit_row("Button  3 StayOnTopOff   button_3.png  12 13\n" "")
  set(expect "manifest.txt:[0-9]+: picture 4 of Button where picture 3 comes next")
elseif(CASE STREQUAL "FileNamedTwice")
  edit_row("Link  2 Key2 link_2.png" "Link  2 Key2 link_1.png")
  set(expect "manifest.txt:[0-9]+: link_1.png is named twice")
elseif(CASE STREQUAL "RoleNamedTwice")
  edit_row("Button 12 Spare12" "Button 12 Spare11")
  set(expect "manifest.txt:[0-9]+: Button already has a picture for role Spare11")
elseif(CASE STREQUAL "UndeclaredList")
  edit_row("Update 2 Lit" "Updte 2 Lit")
  set(expect "manifest.txt:[0-9]+: no list Updte is declared above this row")
elseif(CASE STREQUAL "BadRow")
  edit_row("Cursor 2 Move cursor_move.png 32 32" "Cursor 2 Move cursor_move.png 32")
  set(expect "manifest.txt:[0-9]+: a picture row is: <list> <index> <role> <file> <width> <height>")
else()
  message(FATAL_ERROR "no case ${CASE}")
endif()
file(WRITE "${manifest}" "${text}")

execute_process(
  COMMAND "${CMAKE_COMMAND}" -DMANIFEST=${manifest} -DFOLDER=${png} -DHEADER=${WORK}/art/pictures.h
          -P "${SOURCE}/check.cmake"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)

if(expect STREQUAL "")
  if(NOT status EQUAL 0 OR NOT EXISTS "${WORK}/art/pictures.h")
    message(FATAL_ERROR "case ${CASE}: the committed manifest and pictures were refused:\n${out}")
  endif()
elseif(status EQUAL 0)
  message(FATAL_ERROR "case ${CASE}: the check passed; expected a failure matching '${expect}'")
elseif(NOT out MATCHES "${expect}")
  message(FATAL_ERROR "case ${CASE}: the check failed, but not with '${expect}':\n${out}")
endif()
