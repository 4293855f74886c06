# The game for a web page (pokko.js and pokko.wasm beside index.html; the content is packed apart, by scripts/web)
# and its node twin (node/pokko.js), which reads and writes the real file system so CI can replay runs with it.
# Both link the same objects.

# SDL's browser audio calls helpers of emscripten's JavaScript library that only its own port would pull in. The
# names start with '$', which a shell would expand, so they go through a response file.
set(POKKO_WEB_JS_HELPERS ${CMAKE_BINARY_DIR}/js-helpers.rsp)
file(WRITE ${POKKO_WEB_JS_HELPERS} "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")

set(POKKO_WEB_LINK_OPTIONS
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1            # the content package is loaded by its own script
  "@${POKKO_WEB_JS_HELPERS}")

set(POKKO_WEB_PLATFORM ${CMAKE_SOURCE_DIR}/engine/platform/web)

add_executable(pokko ${APP_SOURCES} ${CMAKE_SOURCE_DIR}/app/web/web_probe.cpp)
target_compile_options(pokko PRIVATE ${POKKO_WARNINGS})
target_link_libraries(pokko PRIVATE pokko_game CLI11::CLI11)
target_link_options(pokko PRIVATE ${POKKO_WEB_LINK_OPTIONS}
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"addRunDependency\",\"removeRunDependency\",\"ccall\"]
  -lidbfs.js
  "SHELL:--pre-js ${POKKO_WEB_PLATFORM}/data_folder.js"
  "SHELL:--pre-js ${POKKO_WEB_PLATFORM}/audio_unlock.js")
set_target_properties(pokko PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${POKKO_WEB_PLATFORM}/data_folder.js;${POKKO_WEB_PLATFORM}/audio_unlock.js")

add_executable(pokko_node ${APP_SOURCES})
target_compile_options(pokko_node PRIVATE ${POKKO_WARNINGS})
target_link_libraries(pokko_node PRIVATE pokko_game CLI11::CLI11)
target_link_options(pokko_node PRIVATE ${POKKO_WEB_LINK_OPTIONS}
  -sENVIRONMENT=node
  -sNODERAWFS=1
  -sEXIT_RUNTIME=1                # the exit code reaches node's
  -sWASM_ASYNC_COMPILATION=0      # node 20's own fetch cannot load the wasm by its path
  "SHELL:--pre-js ${POKKO_WEB_PLATFORM}/node_stubs.js")
set_target_properties(pokko_node PROPERTIES OUTPUT_NAME pokko SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node
  LINK_DEPENDS "${POKKO_WEB_PLATFORM}/node_stubs.js")
