# Makes ready what the program under test needs before its first test (the fixture of every
# test of the program, run by CTest first). Under Wine (ISHIOKI_COMMAND names wine64), the
# Wine prefix: a fresh one is set up by the first program started in it, which then says so
# on standard error, where a test of the command line would take it for the program's words.
# The prefix is made here, and the program must then start quietly. The native program and
# the Node entry need nothing.
set(command "$ENV{ISHIOKI_COMMAND}")
separate_arguments(command UNIX_COMMAND "${command}")
list(LENGTH command words)
if(words EQUAL 0)
  return()
endif()
list(GET command 0 wine)
get_filename_component(wine_name "${wine}" NAME)
if(NOT wine_name MATCHES "^wine")
  return()
endif()
# wineboot's words go to a file, not a pipe: the services it starts keep what they inherit
# open for as long as the Wine server runs (.ci/windows.sh keeps one running), and a pipe
# would then never end.
set(boot_log "${CMAKE_CURRENT_BINARY_DIR}/wineboot.log")
execute_process(COMMAND "${wine}" wineboot --init RESULT_VARIABLE booted OUTPUT_FILE "${boot_log}"
                ERROR_FILE "${boot_log}")
if(NOT booted EQUAL 0)
  file(READ "${boot_log}" boot_said)
  message(FATAL_ERROR "wineboot --init in $ENV{WINEPREFIX} failed (${booted}):\n${boot_said}")
endif()
execute_process(COMMAND ${command} --version RESULT_VARIABLE result OUTPUT_VARIABLE said
                ERROR_VARIABLE error_said)
if(NOT result EQUAL 0 OR NOT error_said STREQUAL "")
  message(FATAL_ERROR "the program does not start quietly in the prepared prefix "
                      "(status ${result}):\n${said}${error_said}")
endif()
message(STATUS "Wine prefix ready: $ENV{WINEPREFIX}")
