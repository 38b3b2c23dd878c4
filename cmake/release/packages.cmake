# The Windows zip, ishioki-<version>-windows-x86_64.zip, packed by CPack from install rules
# of the component "package", which a plain `cmake --install` leaves out: the program and
# three texts for players. The release preset's `dist` target makes it, the Debian package
# (from debian/, by dpkg-buildpackage), the web page and the source tarball, and writes them
# into dist/ (see dist.cmake beside this file).

include(${CMAKE_CURRENT_LIST_DIR}/notices.cmake)

set(CPACK_PACKAGE_VENDOR "the ishioki authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "console game of placing stones on a board, for two players at one keyboard")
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
    debian_package_version(ISHIOKI_MINGW_GXX_VERSION g++-mingw-w64-x86-64-posix)
    debian_package_version(ISHIOKI_MINGW_GCC_VERSION gcc-mingw-w64-x86-64-posix)
    debian_copyright(ISHIOKI_MINGW_COPYRIGHT mingw-w64-x86-64-dev)
    string(REGEX REPLACE "\n+$" "" ISHIOKI_MINGW_COPYRIGHT "${ISHIOKI_MINGW_COPYRIGHT}")
    debian_copyright_part(ISHIOKI_GCC_RUNTIME gcc-mingw-w64-base
                          "The following runtime libraries are licensed" " - libvtv")
    debian_copyright_part(ISHIOKI_GCC_EXCEPTION gcc-mingw-w64-base
                          "GCC RUNTIME LIBRARY EXCEPTION" "requirements of the license of GCC.")
    # CR LF on every line: configure_file's NEWLINE_STYLE would leave the quoted texts' lines
    # with LF. The quoted texts name people with letters that code page 932 lacks (ü, é, ó),
    # and a notice is quoted unchanged: the file is UTF-16LE with its byte order mark,
    # Windows' own Unicode text, which Notepad (any version) and a console's `type` (on any
    # code page) read by the mark and show letter for letter.
    file(READ packaging/windows/THIRD-PARTY-NOTICES.txt.in notices)
    string(CONFIGURE "${notices}" notices @ONLY)
    string(REPLACE "\n" "\r\n" notices "${notices}")
    string(ASCII 239 187 191 byte_order_mark)  # U+FEFF in UTF-8
    file(WRITE ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.utf-8 "${byte_order_mark}${notices}")
    execute_process(COMMAND iconv -f UTF-8 -t UTF-16LE
                    INPUT_FILE ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.utf-8
                    OUTPUT_FILE ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt
                    COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 packaging/windows/THIRD-PARTY-NOTICES.txt.in)
    set(notices_file ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
  endif()

  install(TARGETS ishioki RUNTIME DESTINATION . COMPONENT package EXCLUDE_FROM_ALL)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt
                ${notices_file} DESTINATION . COMPONENT package EXCLUDE_FROM_ALL)
endif()

# The web build is shipped as it is, without CPack.
if(CPACK_GENERATOR)
  include(CPack)
endif()

# The release preset names the folder for the `dist` target, which runs dist.cmake.
set(ISHIOKI_DIST_DIR "" CACHE PATH "Where the dist target writes a release (empty: no target)")
if(ISHIOKI_DIST_DIR AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_custom_target(dist
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBUILD_DIR=${PROJECT_BINARY_DIR}
            -DDIST_DIR=${ISHIOKI_DIST_DIR} -DVERSION=${PROJECT_VERSION}
            -P ${CMAKE_CURRENT_LIST_DIR}/dist.cmake
    USES_TERMINAL VERBATIM)
endif()
