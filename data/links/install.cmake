# SPDX-License-Identifier: MIT
# The build tree's link file beside the program, laid out once, never over the user's own. An
# installation gets the starter as plink.dat.starter instead (packaging/CMakeLists.txt).
if(NOT EXISTS "${DEST}/plink.dat")
  file(MAKE_DIRECTORY "${DEST}")
  file(COPY "${SRC}/plink.dat" DESTINATION "${DEST}")
endif()
