# Installs the build into a fresh prefix and checks what lands there: the program in the
# build's program folder (bin/, or games/ as Debian configures it) and the manual page in
# man6/ of its manual folder, which must render without a single warning. Both must tell the
# project's version. The desktop entry, the icons and the metainfo in the data folder, the
# entry and the metainfo valid (where desktop-file-validate and appstreamcli are installed),
# the metainfo's newest release the project's version.
#
#   cmake -DBUILD_DIR=<build> -DPREFIX=<scratch folder> -DVERSION=<version>
#         -DBINDIR=<CMAKE_INSTALL_BINDIR> -DMANDIR=<CMAKE_INSTALL_MANDIR>
#         -DDATADIR=<CMAKE_INSTALL_DATADIR>
#         -DEXPECTED_GAME=<program that writes the expected output of one_game.txt>
#         -P check_install.cmake

if(NOT BUILD_DIR OR NOT PREFIX OR NOT VERSION OR NOT BINDIR OR NOT MANDIR OR NOT DATADIR
   OR NOT EXPECTED_GAME)
  message(FATAL_ERROR "usage: cmake -DBUILD_DIR=<build> -DPREFIX=<dir> -DVERSION=<version> "
                      "-DBINDIR=<dir> -DMANDIR=<dir> -DDATADIR=<dir> -DEXPECTED_GAME=<program> "
                      "-P check_install.cmake")
endif()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE install_result
  OUTPUT_VARIABLE install_output
  ERROR_VARIABLE install_output)
if(NOT install_result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${install_result}):\n${install_output}")
endif()

set(program "${PREFIX}/${BINDIR}/ishioki")
set(page "${PREFIX}/${MANDIR}/man6/ishioki.6")
if(NOT EXISTS "${program}" OR IS_DIRECTORY "${program}")
  message(FATAL_ERROR "not installed: ${program}\n${install_output}")
endif()
if(NOT EXISTS "${page}" OR IS_DIRECTORY "${page}")
  message(FATAL_ERROR "not installed: ${page}\n${install_output}")
endif()

# The installed program must be the game, not a leftover: fed one whole game it finishes,
# with exactly the expected output.
execute_process(
  COMMAND "${program}"
  INPUT_FILE "${CMAKE_CURRENT_LIST_DIR}/one_game.txt"
  OUTPUT_FILE "${PREFIX}/one_game.out"
  RESULT_VARIABLE game_result)
if(NOT game_result EQUAL 0)
  message(FATAL_ERROR "the installed program did not finish a whole game: ${game_result}")
endif()
execute_process(COMMAND "${EXPECTED_GAME}" OUTPUT_FILE "${PREFIX}/one_game.expected"
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E compare_files "${PREFIX}/one_game.out" "${PREFIX}/one_game.expected"
  RESULT_VARIABLE compare_result)
if(NOT compare_result EQUAL 0)
  message(FATAL_ERROR "the installed program's game differs from the expected output: "
                      "${PREFIX}/one_game.out, ${PREFIX}/one_game.expected")
endif()

# The version, written in CMakeLists.txt alone, as the program and the page tell it.
execute_process(
  COMMAND "${program}" --version
  RESULT_VARIABLE version_result
  OUTPUT_VARIABLE version_output)
if(NOT version_result EQUAL 0 OR NOT version_output STREQUAL "ishioki ${VERSION}\n")
  message(FATAL_ERROR "ishioki --version gave \"${version_output}\" (${version_result}), "
                      "not \"ishioki ${VERSION}\"")
endif()
file(READ "${page}" page_text)
string(REGEX MATCHALL "ishioki [0-9]+\\.[0-9.]+" page_versions "${page_text}")
if(NOT page_versions)
  message(FATAL_ERROR "the manual page tells no version")
endif()
foreach(named IN LISTS page_versions)
  if(NOT named STREQUAL "ishioki ${VERSION}")
    message(FATAL_ERROR "the manual page tells \"${named}\", not \"ishioki ${VERSION}\"")
  endif()
endforeach()

# On a desktop: the menu entry, the icon in the hicolor theme, the software centres' metainfo.
set(entry "${PREFIX}/${DATADIR}/applications/invalid.ishioki.ishioki.desktop")
set(metainfo "${PREFIX}/${DATADIR}/metainfo/invalid.ishioki.ishioki.metainfo.xml")
set(icons "${PREFIX}/${DATADIR}/icons/hicolor")
foreach(file "${entry}" "${metainfo}" "${icons}/scalable/apps/ishioki.svg"
        "${icons}/48x48/apps/ishioki.png" "${icons}/256x256/apps/ishioki.png"
        "${icons}/scalable/apps/invalid.ishioki.ishioki.svg"
        "${icons}/48x48/apps/invalid.ishioki.ishioki.png")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}\n${install_output}")
  endif()
endforeach()
file(READ "${metainfo}" metainfo_text)
if(NOT metainfo_text MATCHES "<release version=\"([^\"]*)\"" OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the metainfo's newest release is \"${CMAKE_MATCH_1}\", not ${VERSION}: "
                      "NEWS needs its notes")
endif()
# A menu hides the entry where its program is not on PATH; the software centres find the
# game by the same Japanese words as the menu.
file(READ "${entry}" entry_text)
if(NOT entry_text MATCHES "\nTryExec=ishioki\n")
  message(FATAL_ERROR "the desktop entry has no TryExec=ishioki: a menu would show it without "
                      "the program")
endif()
if(NOT entry_text MATCHES "\nKeywords\\[ja\\]=([^\n]*)")
  message(FATAL_ERROR "the desktop entry has no Japanese keywords")
endif()
set(words "${CMAKE_MATCH_1}")
list(REMOVE_ITEM words "")
foreach(word IN LISTS words)
  if(NOT metainfo_text MATCHES "<keyword xml:lang=\"ja\">${word}</keyword>")
    message(FATAL_ERROR "the metainfo's Japanese keywords lack ${word}, which the menu has")
  endif()
endforeach()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${entry}"
                  RESULT_VARIABLE entry_result OUTPUT_VARIABLE entry_said ERROR_VARIABLE entry_said)
  if(NOT entry_result EQUAL 0 OR NOT entry_said STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate ${entry}:\n${entry_said}")
  endif()
else()
  message(STATUS "desktop-file-validate not found: the desktop entry is not validated")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND "${APPSTREAMCLI}" validate --pedantic --no-net "${metainfo}"
                  RESULT_VARIABLE metainfo_result OUTPUT_VARIABLE metainfo_said
                  ERROR_VARIABLE metainfo_said)
  if(NOT metainfo_result EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate ${metainfo}:\n${metainfo_said}")
  endif()
else()
  message(STATUS "appstreamcli not found: the metainfo is not validated")
endif()

# mandoc's lint, where mandoc is installed (BSD systems and some distributions render pages
# with it): no warning or error, its style notes aside (lines longer than 80 bytes).
find_program(MANDOC mandoc)
if(MANDOC)
  execute_process(COMMAND "${MANDOC}" -Tlint -W warning "${page}"
                  RESULT_VARIABLE lint_result OUTPUT_VARIABLE lint_said ERROR_VARIABLE lint_said)
  if(NOT lint_result EQUAL 0 OR NOT lint_said STREQUAL "")
    message(FATAL_ERROR "mandoc -Tlint ${page}:\n${lint_said}")
  endif()
else()
  message(STATUS "mandoc not found: the manual page is not linted")
endif()

# groff comes with man-db on Debian. -k reads the page's UTF-8 (its coding line), -ww turns
# every warning on, -z renders without printing.
find_program(GROFF groff)
if(NOT GROFF)
  message(STATUS "groff not found: the rendering of the manual page is not checked")
  return()
endif()
execute_process(
  COMMAND "${GROFF}" -k -man -Tutf8 -ww -z "${page}"
  RESULT_VARIABLE render_result
  OUTPUT_VARIABLE render_output
  ERROR_VARIABLE render_output)
if(NOT render_result EQUAL 0 OR NOT render_output STREQUAL "")
  message(FATAL_ERROR "the manual page does not render cleanly (${render_result}):\n"
                      "${render_output}")
endif()
