# The program keeps no mutable state at namespace scope or in function statics: the game's
# state lives in objects that main makes and hands on. Reads the symbol table of each of the
# program's object files (OBJECTS, separated by "|") with OBJDUMP and fails on any data
# object in a writable section (.data, .bss and theirs, not .data.rel.ro, which is read-only
# once loaded). The one exception is SIGNAL_STATE, the object file whose signal handlers can
# reach no state but globals. Sanitizers' and the toolchain's own objects (names starting
# with "__" or "DW.ref") are not the program's.
string(REPLACE "|" ";" objects "${OBJECTS}")
set(found "")
set(checked 0)
foreach(object IN LISTS objects)
  get_filename_component(name "${object}" NAME)
  if(name STREQUAL SIGNAL_STATE)
    continue()
  endif()
  execute_process(COMMAND ${OBJDUMP} -t -C "${object}" OUTPUT_VARIABLE table
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -t ${object} failed")
  endif()
  math(EXPR checked "${checked} + 1")
  string(REPLACE "\n" ";" lines "${table}")
  foreach(line IN LISTS lines)
    # address, seven flag columns, section, size, name
    if(NOT line MATCHES "^[0-9a-f]+ (.......) ([^ \t]+)\t[0-9a-f]+ (.*)$")
      continue()
    endif()
    set(flags "${CMAKE_MATCH_1}")
    set(section "${CMAKE_MATCH_2}")
    set(symbol "${CMAKE_MATCH_3}")
    string(REGEX REPLACE "^\\.hidden " "" symbol "${symbol}")
    if(flags MATCHES "O" AND section MATCHES "^\\.(data|bss)" AND
       NOT section MATCHES "^\\.data\\.rel\\.ro" AND NOT symbol MATCHES "^(__|DW\\.ref)")
      list(APPEND found "${name}: ${symbol} (${section})")
    endif()
  endforeach()
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no object file was checked")
endif()
if(found)
  list(JOIN found "\n  " listed)
  message(FATAL_ERROR "mutable data outside ${SIGNAL_STATE}:\n  ${listed}")
endif()
message(STATUS "${checked} object files: no mutable data outside ${SIGNAL_STATE}")
