# The WebAssembly build (the web presets, Emscripten): the program as a module with its host
# functions, the Node entry beside it, and the page, one self-contained file.
#   build-web/ishioki.js, ishioki.wasm  the program: the C++ game and console layer
#   build-web/ishioki.cjs               node build-web/ishioki.cjs: the program on the
#                                       process's standard streams
#   build-web/ishioki.html              the page: terminal, program and styles in one file
#   build-web/site/                     the page served: index.html (the same page, with
#                                       its manifest, the WebAssembly beside it in
#                                       ishioki.wasm), the web app manifest, the icons and
#                                       the service worker that keeps it for play offline
set(web_dir ${CMAKE_SOURCE_DIR}/web)
set(page_dir ${web_dir}/page)            # the page's ES modules, its template and styles
set(worker_dir ${web_dir}/worker)        # the served folder's service worker
set(build_scripts ${web_dir}/build)      # the Node scripts that build the page and the site
set(node_dir ${web_dir}/node)            # the Node entry
set(host_dir ${web_dir}/host)            # the program's host functions, for Emscripten

# The game ends by an error it throws and catches at the top.
target_compile_options(ishioki_core PUBLIC -fexceptions)
target_link_options(ishioki_core PUBLIC -fexceptions)

# A factory that the page and the Node entry call for every run, each with its own host (the
# page hands it the module it compiled once, through instantiateWasm: program-module.js);
# the host's read waits through Asyncify; exit() ends a run with its status. The report's
# address comes from the engine's stack trace (__builtin_return_address), which needs the
# offset converter. No file system, no eval: the page's Content-Security-Policy forbids it.
set(web_link_options
  -sMODULARIZE=1
  -sEXPORT_NAME=createIshioki
  -sENVIRONMENT=web,node
  -sASYNCIFY=1
  "-sASYNCIFY_IMPORTS=['ishioki_read']"
  -sEXIT_RUNTIME=1
  -sUSE_OFFSET_CONVERTER=1
  -sFILESYSTEM=0
  -sDYNAMIC_EXECUTION=0
  "-sINCOMING_MODULE_JS_API=['host','wasmBinary','instantiateWasm','thisProgram','preRun','onExit','quit','print','printErr']"
  "-sEXPORTED_RUNTIME_METHODS=['ENV']"
  --js-library ${host_dir}/host-library.js
)
target_link_options(ishioki PRIVATE ${web_link_options})
set_property(TARGET ishioki APPEND PROPERTY LINK_DEPENDS ${host_dir}/host-library.js)

configure_file(${node_dir}/node-entry.cjs ${CMAKE_BINARY_DIR}/ishioki.cjs COPYONLY)

# The terminal, xterm.js, from npm: the version web/package-lock.json pins, installed into
# the build folder (npm needs the registry the first time, and its own cache after that).
find_program(NPM npm REQUIRED)
find_program(NODE node REQUIRED)
set(npm_dir ${CMAKE_BINARY_DIR}/npm)
set(xterm_dir ${npm_dir}/node_modules/@xterm/xterm)
set(esbuild ${npm_dir}/node_modules/esbuild/bin/esbuild)
add_custom_command(
  OUTPUT ${xterm_dir}/lib/xterm.js ${xterm_dir}/css/xterm.css ${xterm_dir}/LICENSE ${esbuild}
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/package.json ${web_dir}/package-lock.json ${npm_dir}
  COMMAND ${NPM} ci --no-audit --no-fund --loglevel=error
  WORKING_DIRECTORY ${npm_dir}
  DEPENDS ${web_dir}/package.json ${web_dir}/package-lock.json
  COMMENT "npm ci: the page's terminal (xterm.js) and its bundler (esbuild)"
)
file(MAKE_DIRECTORY ${npm_dir})

# The page's own font: BIZ UDGothic (Debian's fonts-morisawa-bizud-gothic, SIL Open Font
# License 1.1), cut down by fontTools to the characters the program and the page write and
# what a player types, as WOFF2. The same sources give the same bytes (no time stamp goes
# into the subset), so the page is the same from build to build.
set(font_file /usr/share/fonts/truetype/bizud-gothic/BIZUDGothic-Regular.ttf)
set(font_copyright /usr/share/doc/fonts-morisawa-bizud-gothic/copyright)
if(NOT EXISTS ${font_file} OR NOT EXISTS ${font_copyright})
  message(FATAL_ERROR "The page's font ${font_file} is missing: install the Debian package "
                      "fonts-morisawa-bizud-gothic")
endif()
find_program(FONT_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT FONT_PYTHON)
  message(FATAL_ERROR "The page's font is cut down by /usr/bin/python3 with fontTools: install "
                      "the Debian packages python3-fonttools and python3-brotli")
endif()
execute_process(COMMAND ${FONT_PYTHON} -c "import fontTools.subset, brotli"
                RESULT_VARIABLE font_tools_missing OUTPUT_QUIET ERROR_QUIET)
if(font_tools_missing)
  message(FATAL_ERROR "The page's font is cut down by ${FONT_PYTHON} with fontTools and "
                      "brotli: install the Debian packages python3-fonttools and python3-brotli")
endif()

# The page's own scripts: ES modules, one concern each, bundled by esbuild (inline in the
# page, so that each one's hash in the Content-Security-Policy covers it all): every
# script of web/page/.
file(GLOB page_modules CONFIGURE_DEPENDS ${page_dir}/*.js)
# Three entries, each bundled into one script: early.js, the first script of the page (its
# font), first-board.js, right after the board (a kept game's board drawn on it), and page.js,
# the page's own at the end. Minified: half the text for the browser to decode, parse and
# compile as the page opens (the page's own script 82 KB to 42 KB).
set(page_early ${CMAKE_BINARY_DIR}/bundle-early.js)
set(page_first_board ${CMAKE_BINARY_DIR}/bundle-first-board.js)
set(page_script ${CMAKE_BINARY_DIR}/bundle-page.js)
foreach(entry early first-board page)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/bundle-${entry}.js
    COMMAND ${esbuild} ${page_dir}/${entry}.js --bundle --minify --format=iife --target=es2020
            --charset=utf8 --log-level=warning --outfile=${CMAKE_BINARY_DIR}/bundle-${entry}.js
    DEPENDS ${esbuild} ${page_modules}
    COMMENT "The page's ${entry}.js: its modules bundled by esbuild"
  )
endforeach()
set(font_characters ${CMAKE_BINARY_DIR}/page-font-characters.txt)
set(font_subset ${CMAKE_BINARY_DIR}/page-font.woff2)
add_custom_command(
  OUTPUT ${font_characters}
  COMMAND ${NODE} ${build_scripts}/font-characters.cjs ${font_characters}
          ${CMAKE_SOURCE_DIR}/src/texts.h ${page_dir}/page.html
          ${page_modules}
  DEPENDS ${build_scripts}/font-characters.cjs ${CMAKE_SOURCE_DIR}/src/texts.h ${page_dir}/page.html
          ${page_modules}
  COMMENT "The characters of the page's font"
)
add_custom_command(
  OUTPUT ${font_subset}
  COMMAND ${FONT_PYTHON} -m fontTools.subset ${font_file} --text-file=${font_characters}
          --flavor=woff2 --output-file=${font_subset} --layout-features= --no-hinting
          --desubroutinize --drop-tables+=meta --name-IDs=* --name-languages=* --notdef-outline
  DEPENDS ${font_file} ${font_characters}
  COMMENT "The page's font: BIZ UDGothic, cut down"
  VERBATIM
)

# The notices of what the page carries, from the installed packages' license files.
set(notices ${CMAKE_BINARY_DIR}/page-notices.html)
set(notice_sources ${xterm_dir}/LICENSE /usr/share/doc/emscripten/copyright
                   /usr/share/common-licenses/Apache-2.0 ${font_copyright})
add_custom_command(
  OUTPUT ${notices}
  COMMAND ${NODE} ${build_scripts}/build-notices.cjs ${notices} ${notice_sources}
  DEPENDS ${build_scripts}/build-notices.cjs ${PROJECT_SOURCE_DIR}/packaging/debian-copyright.cjs
          ${page_dir}/words-ja.js
          ${notice_sources}
  COMMENT "The page's third-party notices"
)

# The page: the template with everything inline, alone and as the served folder's index.
set(site_dir ${CMAKE_BINARY_DIR}/site)
set(site_scripts ${build_scripts}/site-files.cjs ${build_scripts}/theme-colours.cjs)
set(page_sources
  ${build_scripts}/build-page.cjs ${build_scripts}/template-words.cjs ${page_dir}/page.html
  ${page_dir}/words-ja.js ${page_dir}/page.css ${page_early} ${page_first_board} ${page_script}
  ${site_scripts}
  ${xterm_dir}/lib/xterm.js ${xterm_dir}/css/xterm.css ${font_subset} ${notices}
)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/ishioki.html ${site_dir}/index.html ${site_dir}/ishioki.wasm
  COMMAND ${NODE} ${build_scripts}/build-page.cjs ${page_dir}/page.html ${CMAKE_BINARY_DIR}/ishioki.html
          --version ${PROJECT_VERSION} --font ${font_subset} --notices ${notices}
          --early ${page_early} --first-board ${page_first_board}
          --style ${xterm_dir}/css/xterm.css --style ${page_dir}/page.css
          --terminal ${xterm_dir}/lib/xterm.js --script $<TARGET_FILE:ishioki>
          --script ${page_script} --wasm ${CMAKE_BINARY_DIR}/ishioki.wasm
          --theme ${page_dir}/page.css --served ${site_dir}
  DEPENDS ishioki ${page_sources}
  COMMENT "The page: build-web/ishioki.html and build-web/site/index.html, ishioki.wasm"
)

# The served folder's icons, drawn as the Windows program's is (by the python3 above), and
# its manifest and service worker.
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_drawing ${CMAKE_SOURCE_DIR}/packaging/draw-icons.py)
add_custom_command(
  OUTPUT ${icon_dir}/drawn
  COMMAND ${NODE} ${build_scripts}/build-site.cjs icons ${icon_dir} ${FONT_PYTHON} ${icon_drawing}
  COMMAND ${CMAKE_COMMAND} -E touch ${icon_dir}/drawn
  DEPENDS ${build_scripts}/build-site.cjs ${site_scripts} ${icon_drawing}
  COMMENT "The served page's icons"
)
add_custom_command(
  OUTPUT ${site_dir}/service-worker.js
  COMMAND ${NODE} ${build_scripts}/build-site.cjs site ${site_dir} ${icon_dir} ${page_dir}/page.css
          ${worker_dir}/service-worker.js
  DEPENDS ${site_dir}/index.html ${icon_dir}/drawn ${build_scripts}/build-site.cjs ${site_scripts}
          ${page_dir}/page.css ${worker_dir}/service-worker.js ${page_dir}/words-ja.js
          ${page_dir}/words-en.js
  COMMENT "The served page: build-web/site/"
)
add_custom_target(ishioki_page ALL
                  DEPENDS ${CMAKE_BINARY_DIR}/ishioki.html ${site_dir}/service-worker.js)

# The page's pure parts, under node's own test runner (the headless terminal from the npm
# folder above, for the widths): `ctest --test-dir build-web`.
enable_testing()
add_test(NAME page_units
         COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${npm_dir}/node_modules
                 ${NODE} --test ${web_dir}/test/unit/)

# Its checks, for ctest.
include(${CMAKE_SOURCE_DIR}/cmake/web-tests.cmake)
