# SPDX-License-Identifier: MIT
# cmake -D FROM=<kept corpus> -D TO=<working copy> -P fresh_corpus.cmake
# Each bounded fuzz run starts from the kept corpus alone, so every run does the same.
file(REMOVE_RECURSE ${TO})
file(COPY ${FROM}/ DESTINATION ${TO})
