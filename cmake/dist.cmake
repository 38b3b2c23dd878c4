# Writes a release into an empty dist/: the Debian package of this (Linux) build, the
# Windows zip of the cross build, the web page of the web build, the source as
# committed, and SHA256SUMS over them all.
#
# The same commit gives the same bytes, wherever it lies and whoever builds it when: every
# time in an artifact is SOURCE_DATE_EPOCH (the caller's, else the last commit's, else that
# of the unpacked source tarball, which carries it in packaging/source-date-epoch), every
# step runs under umask 022, and no build path reaches a binary (see CMakeLists.txt). The
# unpacked source tarball makes the same release, the tarball included.
#
# Run by the release preset's `dist` target:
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

# Each step under umask 022, whatever the caller's: what it creates is not group-writable.
# run_in runs a command in a folder of its own, run in the source folder.
function(run_in dir)
  execute_process(COMMAND sh -c "umask 022 && exec \"$@\"" umask-022 ${ARGN}
                  WORKING_DIRECTORY "${dir}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()
function(run)
  run_in("${SOURCE_DIR}" ${ARGN})
endfunction()

# The time of every file in the artifacts, in seconds since 1970: the caller's
# SOURCE_DATE_EPOCH, else the commit's time in a git clone, else the time that `git archive`
# wrote into packaging/source-date-epoch of the source tarball.
execute_process(COMMAND git rev-parse --show-toplevel WORKING_DIRECTORY "${SOURCE_DIR}"
                OUTPUT_VARIABLE git_top OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE not_git ERROR_QUIET)
set(from_git NO)
if(NOT not_git AND EXISTS "${git_top}")
  file(REAL_PATH "${git_top}" git_top)
  file(REAL_PATH "${SOURCE_DIR}" real_source)
  if(git_top STREQUAL real_source)
    set(from_git YES)
  endif()
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  set(epoch_from "the caller's SOURCE_DATE_EPOCH")
elseif(from_git)
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(epoch_from "the last commit")
else()
  file(STRINGS "${SOURCE_DIR}/packaging/source-date-epoch" epoch LIMIT_COUNT 1)
  set(epoch_from "packaging/source-date-epoch")
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH from ${epoch_from} is no number of seconds: "
                      "\"${epoch}\"")
endif()
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
# A zip's entry times are local times: local here is UTC, so that they do not depend on the
# builder's time zone. Messages and any sorting the same in every locale.
set(ENV{TZ} UTC0)
set(ENV{LC_ALL} C.UTF-8)
message(STATUS "SOURCE_DATE_EPOCH=${epoch} (${epoch_from})")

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

# Each package as CPack makes it, then packed again by a distribution's own tools, since
# CPack takes files in the order the file system lists them and a zip's owners from the
# builder: the members sorted by name, directories and programs 0755, other files 0644,
# owned by root, all of the time SOURCE_DATE_EPOCH.
function(normalise_tree dir programs)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${dir}/*")
  foreach(entry IN LISTS entries)
    file(RELATIVE_PATH relative "${dir}" "${entry}")
    if(IS_DIRECTORY "${entry}" OR relative MATCHES "${programs}")
      file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                 GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
      file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
  endforeach()
  run(find "${dir}" -exec touch -h -d "@${epoch}" {} +)
endfunction()

# The Debian package, from this build's install rules, packed again by dpkg-deb: it sorts
# the members, clamps their times to SOURCE_DATE_EPOCH and dates the ar members with it.
# md5sums is written again in the same order.
set(deb "ishioki_${VERSION}_amd64.deb")
set(deb_tree "${BUILD_DIR}/packages/tree")
file(REMOVE_RECURSE "${BUILD_DIR}/packages")
run("${cpack}" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${BUILD_DIR}/packages")
run(dpkg-deb --raw-extract "${BUILD_DIR}/packages/${deb}" "${deb_tree}")
file(GLOB_RECURSE data_files RELATIVE "${deb_tree}" "${deb_tree}/usr/*")
set(md5sums "")
foreach(name IN LISTS data_files)
  file(MD5 "${deb_tree}/${name}" hash)
  string(APPEND md5sums "${hash}  ${name}\n")
endforeach()
file(WRITE "${deb_tree}/DEBIAN/md5sums" "${md5sums}")
normalise_tree("${deb_tree}" "^usr/games/")
run(dpkg-deb --root-owner-group -Zgzip -z9 --build "${deb_tree}" "${DIST_DIR}/${deb}")
list(APPEND shipped "${deb}")

# The Windows zip, from a cross build of the program alone, packed again by Info-ZIP's zip
# with no extra fields (-X: neither owner nor a second time stamp), its entry times the
# local time of SOURCE_DATE_EPOCH, which here is UTC.
set(windows_zip "ishioki-${VERSION}-windows-x86_64.zip")
set(windows_build "${SOURCE_DIR}/build-release-windows")
set(zip_tree "${windows_build}/packages/tree")
run("${CMAKE_COMMAND}" --preset release-windows)
run("${CMAKE_COMMAND}" --build --preset release-windows)
file(REMOVE_RECURSE "${windows_build}/packages")
run("${cpack}" --config "${windows_build}/CPackConfig.cmake" -B "${windows_build}/packages")
file(ARCHIVE_EXTRACT INPUT "${windows_build}/packages/${windows_zip}" DESTINATION "${zip_tree}")
normalise_tree("${zip_tree}" "\\.exe$")
file(GLOB_RECURSE zip_files RELATIVE "${zip_tree}" "${zip_tree}/*")
run_in("${zip_tree}" zip -X -D -9 -q "${DIST_DIR}/${windows_zip}" ${zip_files})
list(APPEND shipped "${windows_zip}")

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

# The source tarball, the same from the git clone and from the unpacked tarball: the files
# of the last commit (with packaging/source-date-epoch and packaging/source-commit filled in
# by `git archive`, as the tarball has them), committed again in a scratch repository under
# fixed names, message and time, then written by `git archive` from there. So its entries
# are in git's order, of the time SOURCE_DATE_EPOCH, owned by root, with the modes that
# tar.umask leaves (set here: its default 002 makes them group-writable), and gzip -n writes
# neither name nor time. The commit named in the tarball's header is that scratch commit; its
# message names the commit of the source.
set(source_tarball "ishioki-${VERSION}.tar.gz")
set(scratch "${BUILD_DIR}/source-tarball")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}")
if(from_git)
  execute_process(COMMAND git status --porcelain WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE changes COMMAND_ERROR_IS_FATAL ANY)
  if(NOT changes STREQUAL "")
    message(WARNING "The source tarball is the last commit; these changes are not in it:\n"
                    "${changes}")
  endif()
  execute_process(COMMAND git rev-parse HEAD WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(source_tree "${scratch}/tree")
  file(MAKE_DIRECTORY "${source_tree}")
  run(sh -c "git -c core.autocrlf=false archive --format=tar HEAD | tar -xf - -C \"$1\""
      archive "${source_tree}")
else()
  file(STRINGS "${SOURCE_DIR}/packaging/source-commit" commit LIMIT_COUNT 1)
  set(source_tree "${SOURCE_DIR}")
endif()
if(NOT commit MATCHES "^[0-9a-f]+$")
  message(FATAL_ERROR "No commit of the source: \"${commit}\"")
endif()
set(scratch_git
  "${CMAKE_COMMAND}" -E env
    "GIT_AUTHOR_NAME=the ishioki authors" "GIT_AUTHOR_EMAIL=maintainers@ishioki.invalid"
    "GIT_AUTHOR_DATE=@${epoch} +0000" "GIT_COMMITTER_NAME=the ishioki authors"
    "GIT_COMMITTER_EMAIL=maintainers@ishioki.invalid" "GIT_COMMITTER_DATE=@${epoch} +0000"
  git "--git-dir=${scratch}/repository" "--work-tree=${source_tree}"
    -c core.autocrlf=false -c core.fileMode=true -c core.excludesFile=/dev/null
    -c commit.gpgSign=false -c tar.umask=022 -c "tar.tar.gz.command=gzip -cn")
run(${scratch_git} init -q --template=)
run(${scratch_git} add -A)
run(${scratch_git} commit -q --no-verify -m "ishioki ${VERSION}, the source of commit ${commit}")
run(${scratch_git} archive --format=tar.gz "--prefix=ishioki-${VERSION}/"
    -o "${DIST_DIR}/${source_tarball}" HEAD)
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
