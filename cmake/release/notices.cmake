# Notices of what the packages carry besides ishioki's own code, taken from the copyright
# files of the Debian packages that the build links them from (/usr/share/doc/<package>/
# copyright), so that they say what the installed tool chain really is. Elsewhere than on
# Debian (no dpkg-query) there are none, and the packages are made without them.
find_program(ISHIOKI_DPKG_QUERY dpkg-query)

# The version of an installed Debian package, for the notices to name it.
function(debian_package_version out package)
  execute_process(COMMAND ${ISHIOKI_DPKG_QUERY} -W -f=\${Version} ${package}
                  OUTPUT_VARIABLE version RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR version STREQUAL "")
    message(FATAL_ERROR "The notices need the Debian package ${package}, which is not installed")
  endif()
  set(${out} "${version}" PARENT_SCOPE)
endfunction()

# The whole copyright file of an installed Debian package.
function(debian_copyright out package)
  set(file /usr/share/doc/${package}/copyright)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "No ${file}: the notices are taken from it")
  endif()
  file(READ ${file} text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The part of a package's copyright file from the line that starts with `first` to the end of
# the first `last` after it, both included, read by the release's one reader of Debian
# copyright files (packaging/debian-copyright.cjs, shared with the web page's notices); an
# error if either is missing, so that a changed file is noticed rather than quoted wrong.
find_program(ISHIOKI_NODE node)
function(debian_copyright_part out package first last)
  if(NOT ISHIOKI_NODE)
    message(FATAL_ERROR "The notices are read with node (Debian package nodejs), not found")
  endif()
  set(file /usr/share/doc/${package}/copyright)
  execute_process(COMMAND ${ISHIOKI_NODE} ${PROJECT_SOURCE_DIR}/packaging/debian-copyright.cjs
                          part ${file} "${first}" "${last}"
                  OUTPUT_VARIABLE text ERROR_VARIABLE error RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot quote ${file}: ${error}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
