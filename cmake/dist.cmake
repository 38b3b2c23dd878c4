# Writes a release into an empty dist/: the Debian package of this (Linux) build, the
# Windows zip of the cross build, the web page of the web build, the source as
# committed, and SHA256SUMS over them all. Run by the release preset's `dist` target:
#
#   cmake -DSOURCE_DIR=<source> -DBUILD_DIR=<Linux release build> -DDIST_DIR=<dist>
#         -DVERSION=<project version> -P cmake/dist.cmake

foreach(var SOURCE_DIR BUILD_DIR DIST_DIR VERSION)
  if(NOT ${var})
    message(FATAL_ERROR "dist.cmake needs -D${var}=...")
  endif()
endforeach()

cmake_path(GET CMAKE_COMMAND PARENT_PATH cmake_bin)
set(cpack "${cmake_bin}/cpack")

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${SOURCE_DIR}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Copies a file that a step must have made into dist/ under its release name.
function(ship from name)
  if(NOT EXISTS "${from}")
    message(FATAL_ERROR "not made: ${from}")
  endif()
  file(COPY_FILE "${from}" "${DIST_DIR}/${name}")
  list(APPEND shipped "${name}")
  set(shipped "${shipped}" PARENT_SCOPE)
endfunction()

# A release says what it changes: the Debian package's changelog starts with this version.
file(STRINGS "${SOURCE_DIR}/packaging/debian/changelog" changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^ishioki \\(${VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog does not start with an entry for "
                      "${VERSION}: ${changelog_top}")
endif()

file(REMOVE_RECURSE "${DIST_DIR}")
file(MAKE_DIRECTORY "${DIST_DIR}")
set(shipped "")

# The Debian package, from this build's install rules.
file(REMOVE_RECURSE "${BUILD_DIR}/packages")
run("${cpack}" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${BUILD_DIR}/packages")
ship("${BUILD_DIR}/packages/ishioki_${VERSION}_amd64.deb" "ishioki_${VERSION}_amd64.deb")

# The Windows zip, from a cross build of the program alone.
set(windows_zip "ishioki-${VERSION}-windows-x86_64.zip")
run("${CMAKE_COMMAND}" --preset release-windows)
run("${CMAKE_COMMAND}" --build --preset release-windows)
file(REMOVE_RECURSE "${SOURCE_DIR}/build-release-windows/packages")
run("${cpack}" --config "${SOURCE_DIR}/build-release-windows/CPackConfig.cmake"
    -B "${SOURCE_DIR}/build-release-windows/packages")
ship("${SOURCE_DIR}/build-release-windows/packages/${windows_zip}" "${windows_zip}")

# The web page, from the web preset (configured here when it is not yet), shipped with a
# comment after its doctype line that names the version and the license.
set(web_build "${SOURCE_DIR}/build-web")
if(NOT EXISTS "${web_build}/CMakeCache.txt")
  run("${CMAKE_COMMAND}" --preset web)
endif()
run("${CMAKE_COMMAND}" --build --preset web)
ship("${web_build}/ishioki.html" "ishioki-${VERSION}.html")
set(page_file "${DIST_DIR}/ishioki-${VERSION}.html")
file(READ "${page_file}" page)
file(STRINGS "${SOURCE_DIR}/LICENSE" copyright REGEX "^Copyright ")
set(notice "<!-- ishioki ${VERSION}. ${copyright}. MIT License. -->")
if(page MATCHES "^<![Dd][Oo][Cc][Tt][Yy][Pp][Ee] [^>]*>\n?")
  string(LENGTH "${CMAKE_MATCH_0}" doctype_length)
  string(SUBSTRING "${page}" 0 ${doctype_length} head)
  string(SUBSTRING "${page}" ${doctype_length} -1 rest)
  file(WRITE "${page_file}" "${head}${notice}\n${rest}")
else()
  file(WRITE "${page_file}" "${notice}\n${page}")
endif()

# The source as committed, whatever else lies in the working tree.
execute_process(COMMAND git status --porcelain WORKING_DIRECTORY "${SOURCE_DIR}"
                OUTPUT_VARIABLE changes COMMAND_ERROR_IS_FATAL ANY)
if(NOT changes STREQUAL "")
  message(WARNING "The source tarball is the last commit; these changes are not in it:\n"
                  "${changes}")
endif()
set(source_tarball "ishioki-${VERSION}.tar.gz")
run(git archive --format=tar.gz "--prefix=ishioki-${VERSION}/" -o "${DIST_DIR}/${source_tarball}"
    HEAD)
list(APPEND shipped "${source_tarball}")

# What `sha256sum -c SHA256SUMS` checks in dist/.
list(SORT shipped)
set(sums "")
foreach(name IN LISTS shipped)
  file(SHA256 "${DIST_DIR}/${name}" hash)
  file(SIZE "${DIST_DIR}/${name}" size)
  string(APPEND sums "${hash}  ${name}\n")
  message(STATUS "dist/${name}: ${size} bytes")
endforeach()
file(WRITE "${DIST_DIR}/SHA256SUMS" "${sums}")
