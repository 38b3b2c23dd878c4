# What a release ships, packed by CPack from install rules of the component "package",
# which a plain `cmake --install` leaves out:
#   Linux:   ishioki_<version>_amd64.deb, in Debian's layout;
#   Windows: ishioki-<version>-windows-x86_64.zip, the program and two texts for players.
# The release preset's `dist` target makes both, the web page and the source tarball, and
# writes them into dist/ (see cmake/dist.cmake).

set(ISHIOKI_MAINTAINER "the ishioki authors <maintainers@ishioki.invalid>"
    CACHE STRING "Who answers for the packages: a name and a mail address")

# LICENSE is the one place of the copyright line and the terms.
file(READ LICENSE license_text)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyright_line "${license_text}")
set(ISHIOKI_COPYRIGHT "${CMAKE_MATCH_1}")

include(cmake/notices.cmake)

set(CPACK_PACKAGE_VENDOR "the ishioki authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "console game of placing stones on a board, for two players at one keyboard")
set(CPACK_PACKAGE_DESCRIPTION_FILE "${PROJECT_SOURCE_DIR}/packaging/description.txt")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
# Directories made by the install into the package's tree: 0755 whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};package;/")

if(WIN32)
  # Unpacks into a folder of its own with ishioki.exe, README.txt, LICENSE.txt and
  # THIRD-PARTY-NOTICES.txt, the texts with CR LF line ends, as Notepad and a console's
  # `type` expect.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-windows-x86_64")
  configure_file(packaging/windows/README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

  # THIRD-PARTY-NOTICES.txt: the notices of the libraries linked into ishioki.exe, from the
  # copyright files of the cross tool chain's Debian packages.
  set(notices_file "")
  if(ISHIOKI_DPKG_QUERY)
    debian_package_version(ISHIOKI_MINGW_VERSION mingw-w64-x86-64-dev)
    debian_package_version(ISHIOKI_MINGW_GCC_VERSION g++-mingw-w64-x86-64-posix)
    debian_copyright(ISHIOKI_MINGW_COPYRIGHT mingw-w64-x86-64-dev)
    string(REGEX REPLACE "\n+$" "" ISHIOKI_MINGW_COPYRIGHT "${ISHIOKI_MINGW_COPYRIGHT}")
    debian_copyright_part(ISHIOKI_GCC_RUNTIME gcc-mingw-w64-base
                          "The following runtime libraries are licensed" " - libvtv")
    debian_copyright_part(ISHIOKI_GCC_EXCEPTION gcc-mingw-w64-base
                          "GCC RUNTIME LIBRARY EXCEPTION" "requirements of the license of GCC.")
    # CR LF on every line: configure_file's NEWLINE_STYLE would leave the quoted texts' lines
    # with LF.
    file(READ packaging/windows/THIRD-PARTY-NOTICES.txt.in notices)
    string(CONFIGURE "${notices}" notices @ONLY)
    string(REPLACE "\n" "\r\n" notices "${notices}")
    file(WRITE ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt "${notices}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 packaging/windows/THIRD-PARTY-NOTICES.txt.in)
    set(notices_file ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
  endif()

  install(TARGETS ishioki RUNTIME DESTINATION . COMPONENT package EXCLUDE_FROM_ALL)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt
                ${notices_file} DESTINATION . COMPONENT package EXCLUDE_FROM_ALL)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ISHIOKI_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

  # Debian keeps manual pages and changelogs compressed with gzip -9n: no name or time
  # stamp in the header, so that the same page packs to the same bytes.
  set(debian_dir ${PROJECT_BINARY_DIR}/debian)
  add_custom_command(
    OUTPUT ${debian_dir}/ishioki.6.gz ${debian_dir}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/doc/ishioki.6
            ${PROJECT_SOURCE_DIR}/packaging/debian/changelog ${debian_dir}
    COMMAND gzip -9nf ${debian_dir}/ishioki.6 ${debian_dir}/changelog
    DEPENDS doc/ishioki.6 packaging/debian/changelog
    VERBATIM)
  add_custom_target(debian_files ALL DEPENDS ${debian_dir}/ishioki.6.gz ${debian_dir}/changelog.gz)

  # The copyright file in Debian's machine-readable format, with the terms of LICENSE (all
  # after its copyright line) each line indented by one blank, an empty line as " .".
  string(FIND "${license_text}" "${copyright_line}" terms_start)
  string(LENGTH "${copyright_line}\n\n" copyright_length)
  math(EXPR terms_start "${terms_start} + ${copyright_length}")
  string(SUBSTRING "${license_text}" ${terms_start} -1 license_terms)
  string(REGEX REPLACE "\n$" "" license_terms "${license_terms}")
  string(REPLACE "\n\n" "\n.\n" license_terms "${license_terms}")
  string(REPLACE "\n" "\n " ISHIOKI_LICENSE_TERMS " ${license_terms}")

  # The program carries, besides its own code, the start files of the C library and of GCC
  # (the rest comes from shared libraries): their terms join the copyright file, quoted
  # from the copyright files of the packages that the compiler takes them from.
  # Elsewhere than on Debian this build makes no Debian package.
  if(ISHIOKI_DPKG_QUERY)
    foreach(start libc:Scrt1.o gcc:crtbeginS.o)
      string(REGEX MATCH "^[a-z]+" part "${start}")
      string(REGEX REPLACE "^[a-z]+:" "" start "${start}")
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${start}
                      OUTPUT_VARIABLE start_path OUTPUT_STRIP_TRAILING_WHITESPACE)
      file(REAL_PATH "${start_path}" start_path)
      execute_process(COMMAND ${ISHIOKI_DPKG_QUERY} -S ${start_path} OUTPUT_VARIABLE owner
                      RESULT_VARIABLE failed ERROR_QUIET)
      if(failed)
        message(FATAL_ERROR "No Debian package owns ${start_path}, the compiler's ${start}")
      endif()
      string(REGEX REPLACE "^([^:,]+).*" "\\1" owner "${owner}")
      string(TOUPPER ${part} part)
      set(ISHIOKI_${part}_PACKAGE ${owner})
      debian_package_version(ISHIOKI_${part}_VERSION ${owner})
    endforeach()
    debian_copyright_part(terms ${ISHIOKI_LIBC_PACKAGE}
                          "    The GNU C Library is free software" "LGPL-2.1'.")
    debian_field_text(ISHIOKI_LIBC_TERMS "${terms}")
    debian_copyright_part(terms ${ISHIOKI_GCC_PACKAGE} "GCC is free software" "GPL-3'.")
    debian_field_text(ISHIOKI_GCC_TERMS "${terms}")
    debian_copyright_part(terms ${ISHIOKI_GCC_PACKAGE} "GCC RUNTIME LIBRARY EXCEPTION"
                          "requirements of the license of GCC.")
    debian_field_text(ISHIOKI_GCC_EXCEPTION "${terms}")
    configure_file(packaging/debian/copyright.in ${debian_dir}/copyright @ONLY)
  endif()

  install(TARGETS ishioki RUNTIME DESTINATION games COMPONENT package EXCLUDE_FROM_ALL)
  install(FILES ${debian_dir}/ishioki.6.gz DESTINATION share/man/man6
          COMPONENT package EXCLUDE_FROM_ALL)
  install(FILES ${debian_dir}/copyright ${debian_dir}/changelog.gz
          DESTINATION share/doc/ishioki COMPONENT package EXCLUDE_FROM_ALL)
endif()

# Other platforms (the web build) are shipped as they are, without CPack.
if(CPACK_GENERATOR)
  include(CPack)
endif()

# The release preset names the folder for the `dist` target, which runs cmake/dist.cmake.
set(ISHIOKI_DIST_DIR "" CACHE PATH "Where the dist target writes a release (empty: no target)")
if(ISHIOKI_DIST_DIR AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_custom_target(dist
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBUILD_DIR=${PROJECT_BINARY_DIR}
            -DDIST_DIR=${ISHIOKI_DIST_DIR} -DVERSION=${PROJECT_VERSION}
            -P ${PROJECT_SOURCE_DIR}/cmake/dist.cmake
    USES_TERMINAL VERBATIM)
  add_dependencies(dist ishioki debian_files)
endif()
