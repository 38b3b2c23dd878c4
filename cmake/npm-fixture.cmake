# Packages that tests take from npm, pinned by a package.json and its package-lock.json: `npm
# ci` into a folder of the build (npm needs the registry the first time, its own cache after
# that), run by a test of the given name that the tests using them require as their fixture
# (npm-ci.cmake). With FROM_CACHE_ONLY npm never reaches the registry: where its cache lacks a
# package the test is skipped, saying why in one line, and those requiring it check for the
# packages (with-npm-packages.cmake).
function(ishioki_add_npm_fixture name npm package_dir folder what)
  cmake_parse_arguments(PARSE_ARGV 5 arg "FROM_CACHE_ONLY" "" "")
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DNPM=${npm} -DPACKAGE_DIR=${package_dir} -DFOLDER=${folder}
                   -DWHAT=${what} -DOFFLINE=${arg_FROM_CACHE_ONLY}
                   -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/npm-ci.cmake)
  set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${name} SKIP_REGULAR_EXPRESSION "skipped: ")
endfunction()
