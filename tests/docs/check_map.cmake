# Checks that the map of the house (HACKING.md) names every source file of the folders it
# maps: each file by its name (`board.h`, `src/board/board.h`), or a header and its sources
# together by their stem (`options.*`). A name counts only whole: `engine-game.cpp` does not
# name `game.cpp`. Prints each file the map does not name, then how many there were.
#
#   cmake -DROOT=<folder> -DMAP=<document under it> -DFOLDERS=<folders under it,
#         comma-separated> -P check_map.cmake

cmake_minimum_required(VERSION 3.25)
if(NOT ROOT OR NOT MAP OR NOT FOLDERS)
  message(FATAL_ERROR "usage: cmake -DROOT=<folder> -DMAP=<document> -DFOLDERS=<folders> "
                      "-P check_map.cmake")
endif()

file(READ "${ROOT}/${MAP}" map)
# A name stands alone: not glued to a letter, digit, '_', '-' or '.' before it, nor to a
# letter, digit, '_' or '-' after it.
set(before "(^|[^A-Za-z0-9_.-])")
set(after "($|[^A-Za-z0-9_-])")

function(escaped text out)
  string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" folders "${FOLDERS}")
set(missing "")
set(count 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*")
  list(SORT files)
  foreach(file IN LISTS files)
    math(EXPR count "${count} + 1")
    get_filename_component(name "${file}" NAME)
    get_filename_component(stem "${file}" NAME_WLE)
    escaped("${name}" name_pattern)
    escaped("${stem}" stem_pattern)
    if(NOT map MATCHES "${before}${name_pattern}${after}" AND
       NOT map MATCHES "${before}${stem_pattern}\\.\\*")
      list(APPEND missing "${file}")
    endif()
  endforeach()
endforeach()

if(count EQUAL 0)
  message(FATAL_ERROR "map: no file found under ${FOLDERS}")
endif()
list(LENGTH missing unnamed)
foreach(file IN LISTS missing)
  message("${MAP}: names no ${file}")
endforeach()
if(unnamed GREATER 0)
  message(FATAL_ERROR "map: ${unnamed} of ${count} files not named in ${MAP}")
endif()
message("map: ${MAP} names all ${count} files")
