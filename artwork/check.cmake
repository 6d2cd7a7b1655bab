# SPDX-License-Identifier: MIT
# Checks a picture manifest and its PNGs as the build does, without configuring a build:
#   cmake -DMANIFEST=artwork/manifest.txt -DFOLDER=artwork/png [-DHEADER=<out>/art/pictures.h] \
#         -P artwork/check.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/manifest.cmake)

perchly_art_read("${MANIFEST}")
perchly_art_check_pngs("${MANIFEST}" "${FOLDER}")
if(PERCHLY_ART_FAULTS)
  list(JOIN PERCHLY_ART_FAULTS "\n  " faults)
  message(FATAL_ERROR "artwork: the pictures do not match their manifest:\n  ${faults}")
endif()
if(HEADER)
  perchly_art_header(${CMAKE_CURRENT_LIST_DIR}/pictures.h.in "${HEADER}" /art)
endif()
