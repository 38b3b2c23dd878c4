# Packages that tests take from npm, pinned by a package.json and its package-lock.json: `npm
# ci` into a folder of the build (npm needs the registry the first time, its own cache after
# that), run by a test of the given name that the tests using them require as their fixture.
# With FROM_CACHE_ONLY npm never reaches the registry: where its cache lacks a package the
# test is skipped, and those requiring it check for the packages (with-npm-packages.cmake).
function(ishioki_add_npm_fixture name npm package_dir folder comment)
  cmake_parse_arguments(PARSE_ARGV 5 arg "FROM_CACHE_ONLY" "" "")
  set(offline "")
  if(arg_FROM_CACHE_ONLY)
    set(offline --offline)
    string(APPEND comment " (from npm's cache alone: where it lacks them, the tests that use "
                          "them are skipped; ISHIOKI_PAGE_TESTS=ON fetches them from the registry)")
  endif()
  file(MAKE_DIRECTORY ${folder})
  add_custom_command(
    OUTPUT ${folder}/node_modules/.package-lock.json
    COMMAND ${CMAKE_COMMAND} -E copy ${package_dir}/package.json ${package_dir}/package-lock.json
            ${folder}
    COMMAND ${npm} ci ${offline} --no-audit --no-fund --loglevel=error
    WORKING_DIRECTORY ${folder}
    DEPENDS ${package_dir}/package.json ${package_dir}/package-lock.json
    COMMENT "npm ci: ${comment}"
  )
  add_custom_target(ishioki_${name} DEPENDS ${folder}/node_modules/.package-lock.json)
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ishioki_${name})
  set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${name})
  if(arg_FROM_CACHE_ONLY)
    # npm's code for a package its cache lacks, when it may not ask the registry.
    set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "ENOTCACHED")
  endif()
endfunction()
