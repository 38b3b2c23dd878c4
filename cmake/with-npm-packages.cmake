# Runs a test's COMMAND (a list) if its npm packages are installed in PACKAGES (a
# node_modules folder, complete once npm has written its .package-lock.json), and otherwise
# says that it is skipped: the fixture that installs them may take them from npm's cache
# alone, and skips itself where the cache lacks them (npm-fixture.cmake).
# cmake -DPACKAGES=<folder> -DCOMMAND=<command;args> -P with-npm-packages.cmake
if(NOT EXISTS "${PACKAGES}/.package-lock.json")
  message("skipped: the npm packages it needs are not installed in ${PACKAGES}: npm's cache "
          "lacks them; configure with -DISHIOKI_PAGE_TESTS=ON to fetch them from the registry")
  return()
endif()
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${COMMAND} ended with ${result}")
endif()
