# The page's checks, run by ctest in build-web/ (ctest --preset web): the notices and version
# it shows, the browser test in Chromium, how the board looks and reads at six screens and
# its stones' contrast in each engine, axe-core at every point of a game in both views, and in each browser engine a whole game, a game kept
# over a reload, with undo, new game, a double tap and slips in the terminal, and a game
# that outlives its tab, with its moves listed and the rules, the board and an early tap
# before the program is ready, the page in English, a game shared by its address and a
# finished one looked back on; and the Node entry with and
# without its program's files beside it. The
# browsers' driver and axe-core come from npm, pinned by web/test/package-lock.json, installed
# into build-web/test-npm/ by the first test (npm needs the registry the first time).
enable_testing()

set(page_file ${CMAKE_BINARY_DIR}/ishioki.html)
set(page_test_dir ${web_dir}/test/browser)
set(page_test_npm ${CMAKE_BINARY_DIR}/test-npm)
include(${CMAKE_SOURCE_DIR}/cmake/npm-fixture.cmake)
ishioki_add_npm_fixture(page_test_packages ${NPM} ${web_dir}/test ${page_test_npm}
                        "the browser tests' driver (puppeteer-core) and axe-core")

add_test(NAME page_notices
         COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/.ci/page-notices.cjs ${page_file} ${PROJECT_VERSION})

# The Node entry copied with its program's files, and without each of them.
add_test(NAME node_entry_files COMMAND ${NODE} --test ${web_dir}/test/node/)
set_property(TEST node_entry_files PROPERTY ENVIRONMENT ISHIOKI_WEB_BUILD=${CMAKE_BINARY_DIR}
                                                      ISHIOKI_VERSION=${PROJECT_VERSION})

# Each browser run takes two processors: the browser and the program in it.
function(add_browser_test name)
  add_test(NAME ${name} COMMAND ${NODE} ${ARGN})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED page_test_packages PROCESSORS 2
                                          TIMEOUT 900)
  set_property(TEST ${name} PROPERTY ENVIRONMENT NODE_PATH=${page_test_npm}/node_modules
                                                 ISHIOKI_VERSION=${PROJECT_VERSION})
endfunction()
add_browser_test(page_chromium ${page_test_dir}/page-test.cjs ${page_file} ${CMAKE_BINARY_DIR})
add_browser_test(page_look ${page_test_dir}/look-test.cjs ${page_file} ${CMAKE_BINARY_DIR})
# axe-core with every rule at each point of a game, in both views, on a phone and a desktop.
add_browser_test(page_axe ${page_test_dir}/axe-test.cjs ${page_file})
foreach(engine chromium firefox webkit)
  add_browser_test(page_game_${engine} ${page_test_dir}/engine-game.cjs ${engine} ${page_file}
                   ${CMAKE_BINARY_DIR})
  # The game kept and given back, undo, new game, a double tap, slips in the terminal.
  add_browser_test(page_play_${engine} ${page_test_dir}/play-test.cjs ${engine} ${page_file}
                   ${CMAKE_BINARY_DIR})
  # The game in a new tab after the old one closed, two tabs at once, its moves over a reload
  # and an undo, a refused tap felt, the rules' dialog.
  add_browser_test(page_return_${engine} ${page_test_dir}/return-test.cjs ${engine}
                   ${page_file} ${CMAKE_BINARY_DIR})
  # Before the program is ready (its start held back): the board shown, an early tap played
  # once, a kept game's board the program's own.
  add_browser_test(page_early_${engine} ${page_test_dir}/early-test.cjs ${engine} ${page_file}
                   ${CMAKE_BINARY_DIR})
  # A game shared by its address and opened in a fresh profile, bad fragments noticed, a
  # finished game looked back on after its tab closed.
  add_browser_test(page_share_${engine} ${page_test_dir}/share-test.cjs ${engine} ${page_file})
  # The page in an English browser, the terminal's dialogue as the program writes it, and
  # the language switch, remembered over a reload.
  add_browser_test(page_words_${engine} ${page_test_dir}/words-test.cjs ${engine}
                   ${page_file} ${CMAKE_BINARY_DIR})
endforeach()
# The served folder: installable, kept by its service worker, and playing offline.
add_browser_test(page_site_chromium ${page_test_dir}/site-test.cjs ${CMAKE_BINARY_DIR}/site
                 ${page_file} ${CMAKE_BINARY_DIR})
