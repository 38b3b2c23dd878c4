# Writes a release into dist/: the source tarball, the Debian package built from it by
# dpkg-buildpackage (debian/), the Windows zip of the cross build, the web page of the web
# build and its served folder in a zip, and SHA256SUMS over them all.
#
# The same source gives the same bytes, wherever it lies and whoever builds it when, from a
# git clone or from the unpacked source tarball (in a git repository of its own or not):
# every time in an artifact is SOURCE_DATE_EPOCH, every step runs under umask 022, no build
# path reaches a binary (see CMakeLists.txt), and every artifact is built from a fresh copy
# of the tarball's files in a scratch folder, whatever stands in the tree's build folders.
# dist/ is written only once every artifact is made.
#
# Run by the release preset's `dist` target:
#
#   cmake -DSOURCE_DIR=<source> -DBUILD_DIR=<scratch parent> -DDIST_DIR=<dist>
#         -DVERSION=<project version> -P cmake/release/dist.cmake
#
# ISHIOKI_RELEASE_ALLOW_DIRTY=1 in the environment releases the last commit of a git tree
# with uncommitted changes, which otherwise stop it.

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

# ---- Where the source comes from ----------------------------------------------------------
# The source tarball has packaging/source-commit and packaging/source-date-epoch filled in
# (by `git archive` and by this script): its files are the source as they are, even in a git
# repository that it was imported into. Else a git work tree gives its last commit. Else
# (an export without the two filled in) the files are the source as they are.
file(STRINGS "${SOURCE_DIR}/packaging/source-commit" commit LIMIT_COUNT 1)
file(STRINGS "${SOURCE_DIR}/packaging/source-date-epoch" filled_epoch LIMIT_COUNT 1)
set(from_git NO)
if(NOT commit MATCHES "^[0-9a-f]+$")
  set(commit "")
  find_program(GIT git)
  if(GIT)
    execute_process(COMMAND "${GIT}" rev-parse --show-toplevel WORKING_DIRECTORY "${SOURCE_DIR}"
                    OUTPUT_VARIABLE git_top OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE not_git ERROR_QUIET)
    if(NOT not_git)
      file(REAL_PATH "${git_top}" git_top)
      file(REAL_PATH "${SOURCE_DIR}" real_source)
      if(git_top STREQUAL real_source)
        set(from_git YES)
      endif()
    endif()
  endif()
endif()

# ---- Every tool, checked before anything is made -------------------------------------------
# program : the Debian package that brings it
set(tools
  "tar:tar" "gzip:gzip" "zip:zip" "ninja:ninja-build" "dpkg-buildpackage:dpkg-dev"
  "dpkg-checkbuilddeps:dpkg-dev" "dh:debhelper"
  "x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64-posix" "emcc:emscripten" "node:nodejs"
  "npm:npm")
set(missing "")
foreach(tool IN LISTS tools)
  string(REGEX REPLACE ":.*" "" program "${tool}")
  string(REGEX REPLACE ".*:" "" package "${tool}")
  find_program(found_${program} ${program})
  if(NOT found_${program})
    string(APPEND missing "\n  ${program} (Debian package ${package})")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "The release needs, and cannot find:${missing}")
endif()
# The Debian package's build dependencies, but for those of its tests.
execute_process(COMMAND dpkg-checkbuilddeps -P nocheck WORKING_DIRECTORY "${SOURCE_DIR}"
                ERROR_VARIABLE unmet RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "The Debian package cannot be built here: ${unmet}")
endif()
# The page's terminal comes from npm: its registry, or its cache when offline.
set(npm_check "${BUILD_DIR}/npm-check")
file(REMOVE_RECURSE "${npm_check}")
file(COPY "${SOURCE_DIR}/web/package.json" "${SOURCE_DIR}/web/package-lock.json"
     DESTINATION "${npm_check}")
execute_process(COMMAND npm ci --prefer-offline --ignore-scripts --no-audit --no-fund
                WORKING_DIRECTORY "${npm_check}" OUTPUT_QUIET ERROR_VARIABLE npm_said
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "npm cannot install the page's packages (web/package-lock.json) from "
                      "its registry or its cache (for an offline release, fill the cache "
                      "once with the registry in reach):\n${npm_said}")
endif()
file(REMOVE_RECURSE "${npm_check}")

# ---- The source: a clean commit, its time, its version ---------------------------------
if(from_git)
  execute_process(COMMAND git status --porcelain WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE changes COMMAND_ERROR_IS_FATAL ANY)
  if(NOT changes STREQUAL "")
    if("$ENV{ISHIOKI_RELEASE_ALLOW_DIRTY}" STREQUAL "1")
      message(WARNING "The release is the last commit; these changes are not in it:\n"
                      "${changes}")
    else()
      message(FATAL_ERROR "The tree has uncommitted changes, which the release (the last "
                          "commit) would leave out:\n${changes}Commit them, or set "
                          "ISHIOKI_RELEASE_ALLOW_DIRTY=1 to release the last commit anyway.")
    endif()
  endif()
  execute_process(COMMAND git rev-parse HEAD WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
endif()

# The time of every file in the artifacts, in seconds since 1970: the caller's
# SOURCE_DATE_EPOCH, else the one the source tarball carries, else the last commit's.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  set(epoch_from "the caller's SOURCE_DATE_EPOCH")
elseif(filled_epoch MATCHES "^[0-9]+$")
  set(epoch "${filled_epoch}")
  set(epoch_from "packaging/source-date-epoch")
elseif(from_git)
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(epoch_from "the last commit")
else()
  message(FATAL_ERROR "No time for the release: packaging/source-date-epoch is not filled in "
                      "(\"${filled_epoch}\") and ${SOURCE_DIR} is no git work tree (or git, "
                      "of the Debian package git, is not on the PATH). Set SOURCE_DATE_EPOCH "
                      "to the source's time in seconds since 1970, e.g. "
                      "SOURCE_DATE_EPOCH=$(date -d 2026-12-14 +%s).")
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

# A release says what it changes: the Debian changelog starts with this version.
file(STRINGS "${SOURCE_DIR}/debian/changelog" changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^ishioki \\(${VERSION}-[0-9]+\\) ")
  message(FATAL_ERROR "debian/changelog does not start with an entry for ${VERSION}: "
                      "${changelog_top}")
endif()

# ---- The source tarball --------------------------------------------------------------------
# The files of the last commit (with packaging/source-commit filled in by `git archive`), or
# the source's files as they are, but for build folders, dist/, .git and the Debian build's
# leftovers; packaging/
# source-date-epoch holds the time of the release. Written by GNU tar: the entries sorted by
# name, owned by root, of the time SOURCE_DATE_EPOCH, directories and programs 0755 and
# other files 0644; gzip -n writes neither name nor time.
set(scratch "${BUILD_DIR}/release")
set(name "ishioki-${VERSION}")
set(tree "${scratch}/source/${name}")
set(out "${scratch}/dist")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${tree}" "${out}")
if(from_git)
  run(sh -c "git -c core.autocrlf=false archive --format=tar HEAD | tar -xf - -C \"$1\""
      archive "${tree}")
else()
  # Neither .git, build folders, dist/, nor what dpkg-buildpackage leaves in the tree.
  set(excluded .git build* dist fuzz-out obj-* debian/.debhelper debian/ishioki debian/files
               debian/*.substvars debian/debhelper-build-stamp)
  list(TRANSFORM excluded PREPEND "--exclude=./")
  run(sh -c "tar -cf - --anchored \"$@\" . | tar -xf - -C \"$0\"" "${tree}" ${excluded})
endif()
file(WRITE "${tree}/packaging/source-date-epoch" "${epoch}\n")
set(tarball "${name}.tar.gz")
run_in("${scratch}/source" tar -cf "${out}/${name}.tar" --format=gnu --sort=name
       --owner=root:0 --group=root:0 --mtime=@${epoch} --mode=u=rwX,go=rX "${name}")
run_in("${out}" gzip -9n "${name}.tar")
message(STATUS "${tarball}: the source of commit ${commit}")

# ---- The web page --------------------------------------------------------------------------
# From the web preset in the tarball's files, shipped with a comment after its doctype line
# that names the version and the license.
run_in("${tree}" "${CMAKE_COMMAND}" --preset web)
run_in("${tree}" "${CMAKE_COMMAND}" --build --preset web)
set(page_name "ishioki-${VERSION}.html")
file(READ "${tree}/build-web/ishioki.html" page)
file(STRINGS "${tree}/LICENSE" copyright REGEX "^Copyright ")
set(notice "<!-- ishioki ${VERSION}. ${copyright}. MIT License. -->")
if(page MATCHES "^<![Dd][Oo][Cc][Tt][Yy][Pp][Ee] [^>]*>\n?")
  string(LENGTH "${CMAKE_MATCH_0}" doctype_length)
  string(SUBSTRING "${page}" 0 ${doctype_length} head)
  string(SUBSTRING "${page}" ${doctype_length} -1 rest)
  file(WRITE "${out}/${page_name}" "${head}${notice}\n${rest}")
else()
  file(WRITE "${out}/${page_name}" "${notice}\n${page}")
endif()

# ---- The zips ------------------------------------------------------------------------------
# A zip of everything in a folder, the same bytes wherever it is packed: by Info-ZIP's zip
# with no extra fields (-X: neither owner nor a second time stamp), its members sorted by
# name, directories and programs 0755, other files 0644, their times the local time of
# SOURCE_DATE_EPOCH, which here is UTC.
function(pack_zip zip_tree zip_file)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${zip_tree}/*")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}" OR entry MATCHES "\\.exe$")
      file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                 GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
      file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
  endforeach()
  run_in("${zip_tree}" find . -exec touch -h -d "@${epoch}" {} +)
  file(GLOB_RECURSE zip_files RELATIVE "${zip_tree}" "${zip_tree}/*")
  list(SORT zip_files)
  run_in("${zip_tree}" zip -X -D -9 -q "${zip_file}" ${zip_files})
endfunction()

# The served page: build-web/site/ as it is built, in one folder, for a web server (a player
# installs it from there as an app, and plays it offline).
set(web_zip "ishioki-${VERSION}-web.zip")
set(web_tree "${scratch}/web-zip")
file(MAKE_DIRECTORY "${web_tree}")
file(COPY "${tree}/build-web/site/" DESTINATION "${web_tree}/ishioki-${VERSION}-web")
pack_zip("${web_tree}" "${out}/${web_zip}")

# The Windows zip: CPack takes files in the order the file system lists them and a zip's
# owners from the builder, so it is unpacked and packed again.
set(windows_zip "ishioki-${VERSION}-windows-x86_64.zip")
set(windows_build "${tree}/build-release-windows")
set(zip_tree "${scratch}/zip")
run_in("${tree}" "${CMAKE_COMMAND}" --preset release-windows)
run_in("${tree}" "${CMAKE_COMMAND}" --build --preset release-windows)
run_in("${tree}" "${cpack}" --config "${windows_build}/CPackConfig.cmake"
       -B "${windows_build}/packages")
file(ARCHIVE_EXTRACT INPUT "${windows_build}/packages/${windows_zip}" DESTINATION "${zip_tree}")
pack_zip("${zip_tree}" "${out}/${windows_zip}")

# ---- The Debian package --------------------------------------------------------------------
# Built from the tarball, unpacked afresh, by dpkg-buildpackage as any Debian package is:
# debhelper with the distribution's flags, the tests left out (the release's checks run them
# on the same tarball), no debug symbols package. dpkg-deb sorts the members, clamps their
# times to SOURCE_DATE_EPOCH and dates the ar members with it.
set(deb_dir "${scratch}/deb")
file(MAKE_DIRECTORY "${deb_dir}")
run_in("${deb_dir}" tar -xzf "${out}/${tarball}")
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
run_in("${deb_dir}/${name}" "${CMAKE_COMMAND}" -E env
       "DEB_BUILD_OPTIONS=nocheck noddebs parallel=${jobs}"
       dpkg-buildpackage -us -uc -b -Pnocheck)
file(GLOB debs RELATIVE "${deb_dir}" "${deb_dir}/ishioki_${VERSION}-*_amd64.deb")
if(NOT debs MATCHES "^[^;]+$")
  message(FATAL_ERROR "dpkg-buildpackage made no one package ishioki_${VERSION}-*: ${debs}")
endif()
file(COPY_FILE "${deb_dir}/${debs}" "${out}/${debs}")

# ---- Sums, modes, and dist/ ---------------------------------------------------------------
# What `sha256sum -c SHA256SUMS` checks in dist/; every file 0644 and dist/ 0755 whatever the
# caller's umask. dist/ is replaced only now, with every artifact made.
file(GLOB shipped RELATIVE "${out}" "${out}/*")
list(SORT shipped)
set(sums "")
foreach(artifact IN LISTS shipped)
  file(SHA256 "${out}/${artifact}" hash)
  file(SIZE "${out}/${artifact}" size)
  string(APPEND sums "${hash}  ${artifact}\n")
  message(STATUS "dist/${artifact}: ${size} bytes")
endforeach()
file(WRITE "${out}/SHA256SUMS" "${sums}")
file(GLOB everything "${out}/*")
file(CHMOD ${everything} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(CHMOD "${out}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
           WORLD_READ WORLD_EXECUTE)
file(REMOVE_RECURSE "${DIST_DIR}")
file(RENAME "${out}" "${DIST_DIR}")
