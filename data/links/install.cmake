# Lays out the starter link file beside the program, never over the user's own.
if(NOT EXISTS "${DEST}/plink.dat")
  file(MAKE_DIRECTORY "${DEST}")
  file(COPY "${SRC}/plink.dat" DESTINATION "${DEST}")
endif()
