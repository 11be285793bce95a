# The libraries of the browser build, from the folder scripts/web_libs.sh built them into,
# under the names the native build finds them by.
set(QV_WEB_PREFIX "$ENV{QV_WEB_PREFIX}" CACHE PATH "The libraries built for the browser (scripts/web_libs.sh)")
if(NOT EXISTS "${QV_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "QV_WEB_PREFIX (${QV_WEB_PREFIX}) holds no libraries for the browser: build with ./web")
endif()

# Every file is compiled with catchable exceptions, as the game throws on bad content and
# scripts: WebAssembly's own, which cost nothing until thrown (emscripten's older kind calls
# out to the page's JavaScript around every call that may throw).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

add_library(qv_web_sdl INTERFACE)
# SDL2's own folder first: emscripten's bundled SDL 1 headers would be found otherwise.
target_include_directories(qv_web_sdl SYSTEM INTERFACE ${QV_WEB_PREFIX}/include/SDL2 ${QV_WEB_PREFIX}/include)
target_link_libraries(qv_web_sdl INTERFACE
  ${QV_WEB_PREFIX}/lib/libSDL2_ttf.a ${QV_WEB_PREFIX}/lib/libSDL2_image.a ${QV_WEB_PREFIX}/lib/libSDL2_mixer.a
  ${QV_WEB_PREFIX}/lib/libfreetype.a ${QV_WEB_PREFIX}/lib/libSDL2.a)
add_library(PkgConfig::SDL2 ALIAS qv_web_sdl)

add_library(qv_web_sqlite INTERFACE)
target_include_directories(qv_web_sqlite SYSTEM INTERFACE ${QV_WEB_PREFIX}/include)
target_link_libraries(qv_web_sqlite INTERFACE ${QV_WEB_PREFIX}/lib/libsqlite3.a)
add_library(SQLite::SQLite3 ALIAS qv_web_sqlite)

add_library(qv_web_json INTERFACE)
target_include_directories(qv_web_json SYSTEM INTERFACE ${QV_WEB_PREFIX}/include)
add_library(nlohmann_json::nlohmann_json ALIAS qv_web_json)
