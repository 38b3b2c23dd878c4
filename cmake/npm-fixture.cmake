# Packages that tests take from npm, pinned by a package.json and its package-lock.json: `npm
# ci` into a folder of the build (npm needs the registry the first time, its own cache after
# that), run by a test of the given name that the tests using them require as their fixture.
function(ishioki_add_npm_fixture name npm package_dir folder comment)
  file(MAKE_DIRECTORY ${folder})
  add_custom_command(
    OUTPUT ${folder}/node_modules/.package-lock.json
    COMMAND ${CMAKE_COMMAND} -E copy ${package_dir}/package.json ${package_dir}/package-lock.json
            ${folder}
    COMMAND ${npm} ci --no-audit --no-fund --loglevel=error
    WORKING_DIRECTORY ${folder}
    DEPENDS ${package_dir}/package.json ${package_dir}/package-lock.json
    COMMENT "npm ci: ${comment}"
  )
  add_custom_target(ishioki_${name} DEPENDS ${folder}/node_modules/.package-lock.json)
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ishioki_${name})
  set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${name})
endfunction()
