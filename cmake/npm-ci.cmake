# `npm ci` of a package.json and its package-lock.json into a folder of the build, for the
# tests that use the packages (the fixture of npm-fixture.cmake); nothing when the folder
# already holds them. npm writes no log file (its debug logs would go under the user's home).
# With OFFLINE npm takes the packages from its own cache alone, and where the cache lacks
# one, one line says that the tests using them are skipped, and why.
# cmake -DNPM=<npm> -DPACKAGE_DIR=<dir> -DFOLDER=<dir> -DWHAT=<text> [-DOFFLINE=ON] -P npm-ci.cmake
set(installed "${FOLDER}/node_modules/.package-lock.json")
if(EXISTS "${installed}" AND NOT "${PACKAGE_DIR}/package-lock.json" IS_NEWER_THAN "${installed}"
   AND NOT "${PACKAGE_DIR}/package.json" IS_NEWER_THAN "${installed}")
  return()
endif()
file(MAKE_DIRECTORY "${FOLDER}")
file(COPY "${PACKAGE_DIR}/package.json" "${PACKAGE_DIR}/package-lock.json" DESTINATION "${FOLDER}")
set(offline "")
if(OFFLINE)
  set(offline --offline)
endif()
execute_process(COMMAND "${NPM}" ci ${offline} --no-audit --no-fund --no-update-notifier
                        --loglevel=error --logs-max=0
                WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE result OUTPUT_VARIABLE said
                ERROR_VARIABLE said)
if(result EQUAL 0)
  return()
endif()
# npm's code for a package its cache lacks, when it may not ask the registry.
if(OFFLINE AND said MATCHES "ENOTCACHED")
  message("skipped: npm's cache lacks ${WHAT}, and this build may not fetch them from the "
          "registry (-DISHIOKI_PAGE_TESTS=ON lets it)")
  return()
endif()
message(FATAL_ERROR "npm ci in ${FOLDER} failed (${result}):\n${said}")
