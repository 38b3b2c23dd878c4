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

# The part of a package's copyright file from the line that starts with `first` to the end
# of the line that contains `last`, both included; an error if either is missing, so that a
# changed file is noticed rather than quoted wrong.
function(debian_copyright_part out package first last)
  debian_copyright(text ${package})
  string(FIND "${text}" "\n${first}" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "/usr/share/doc/${package}/copyright has no line \"${first}\"")
  endif()
  math(EXPR start "${start} + 1")
  string(SUBSTRING "${text}" ${start} -1 text)
  string(FIND "${text}" "${last}" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "/usr/share/doc/${package}/copyright has no \"${last}\" after \"${first}\"")
  endif()
  string(LENGTH "${last}" last_length)
  math(EXPR end "${end} + ${last_length}")
  string(SUBSTRING "${text}" 0 ${end} text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text as the body of a field in Debian's copyright format: every line indented by one
# blank, an empty line as " .".
function(debian_field_text out text)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text " ${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
