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
