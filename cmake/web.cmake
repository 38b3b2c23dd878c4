# The WebAssembly build (the web presets, Emscripten): the program as a module with its host
# functions, the Node entry beside it, and the page, one self-contained file.
#   build-web/ishioki.js, ishioki.wasm  the program: the C++ game and console layer
#   build-web/ishioki.cjs               node build-web/ishioki.cjs: the program on the
#                                       process's standard streams
#   build-web/ishioki.html              the page: terminal, program and styles in one file
set(web_dir ${CMAKE_SOURCE_DIR}/web)

# The game ends by an error it throws and catches at the top.
target_compile_options(ishioki_core PUBLIC -fexceptions)
target_link_options(ishioki_core PUBLIC -fexceptions)

# A factory that the page and the Node entry call for every run, each with its own host;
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
  "-sINCOMING_MODULE_JS_API=['host','wasmBinary','thisProgram','onExit','quit','print','printErr']"
  --js-library ${web_dir}/host-library.js
)
target_link_options(ishioki PRIVATE ${web_link_options})
set_property(TARGET ishioki APPEND PROPERTY LINK_DEPENDS ${web_dir}/host-library.js)

configure_file(${web_dir}/node-entry.cjs ${CMAKE_BINARY_DIR}/ishioki.cjs COPYONLY)

# The terminal, xterm.js, from npm: the version web/package-lock.json pins, installed into
# the build folder (npm needs the registry the first time, and its own cache after that).
find_program(NPM npm REQUIRED)
find_program(NODE node REQUIRED)
set(npm_dir ${CMAKE_BINARY_DIR}/npm)
set(xterm_dir ${npm_dir}/node_modules/@xterm/xterm)
add_custom_command(
  OUTPUT ${xterm_dir}/lib/xterm.js ${xterm_dir}/css/xterm.css
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/package.json ${web_dir}/package-lock.json ${npm_dir}
  COMMAND ${NPM} ci --no-audit --no-fund --loglevel=error
  WORKING_DIRECTORY ${npm_dir}
  DEPENDS ${web_dir}/package.json ${web_dir}/package-lock.json
  COMMENT "npm ci: the page's terminal (xterm.js)"
)
file(MAKE_DIRECTORY ${npm_dir})

# The page: the template with everything inline.
set(page_sources
  ${web_dir}/build-page.cjs ${web_dir}/page.html ${web_dir}/page.css ${web_dir}/page.js
  ${xterm_dir}/lib/xterm.js ${xterm_dir}/css/xterm.css
)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/ishioki.html
  COMMAND ${NODE} ${web_dir}/build-page.cjs ${web_dir}/page.html ${CMAKE_BINARY_DIR}/ishioki.html
          --style ${xterm_dir}/css/xterm.css --style ${web_dir}/page.css
          --script ${xterm_dir}/lib/xterm.js --script $<TARGET_FILE:ishioki>
          --script ${web_dir}/page.js --wasm ${CMAKE_BINARY_DIR}/ishioki.wasm
  DEPENDS ishioki ${page_sources}
  COMMENT "The page: build-web/ishioki.html"
)
add_custom_target(ishioki_page ALL DEPENDS ${CMAKE_BINARY_DIR}/ishioki.html)
