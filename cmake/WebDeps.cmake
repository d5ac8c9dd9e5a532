# The libraries of the browser build, as the same target names the native build finds.
# em++ must not see the machine's /usr/include (its C library headers break the build), so the
# header-only libraries are reached through a folder of links to their own include folders,
# and Box2D, libcsv and fmt are compiled from their Debian sources (web/fetch-sources).
set(PLATFORMER_WEB_SOURCES ${CMAKE_BINARY_DIR}/_sources)
if(NOT EXISTS ${PLATFORMER_WEB_SOURCES}/box2d/CMakeLists.txt OR NOT EXISTS ${PLATFORMER_WEB_SOURCES}/libcsv/libcsv.c
   OR NOT EXISTS ${PLATFORMER_WEB_SOURCES}/fmtlib/src/format.cc)
  execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/web/fetch-sources ${PLATFORMER_WEB_SOURCES}
                  RESULT_VARIABLE fetch_result)
  if(NOT fetch_result EQUAL 0)
    message(FATAL_ERROR "web/fetch-sources could not unpack the Box2D, libcsv and fmt sources")
  endif()
endif()

set(header_links ${CMAKE_BINARY_DIR}/_headers)
file(MAKE_DIRECTORY ${header_links})
foreach(folder nlohmann CLI)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-deps")
  endif()
  if(NOT EXISTS ${header_links}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${header_links}/${folder} SYMBOLIC)
  endif()
endforeach()

add_library(web_nlohmann INTERFACE)
target_include_directories(web_nlohmann SYSTEM INTERFACE ${header_links})
add_library(nlohmann_json::nlohmann_json ALIAS web_nlohmann)

add_library(web_fmt STATIC ${PLATFORMER_WEB_SOURCES}/fmtlib/src/format.cc)
target_include_directories(web_fmt SYSTEM PUBLIC ${PLATFORMER_WEB_SOURCES}/fmtlib/include)
add_library(fmt::fmt ALIAS web_fmt)

add_library(web_cli11 INTERFACE)
target_include_directories(web_cli11 SYSTEM INTERFACE ${header_links})
add_library(CLI11::CLI11 ALIAS web_cli11)

# No threads in the browser build; the layers name the target all the same.
add_library(Threads::Threads INTERFACE IMPORTED)

set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_DOCS OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
add_subdirectory(${PLATFORMER_WEB_SOURCES}/box2d ${CMAKE_BINARY_DIR}/_box2d EXCLUDE_FROM_ALL)
add_library(box2d::box2d ALIAS box2d)
# The runtime supplies Box2D's allocation functions (physics/Box2DMemory.cpp); natively the shared
# library gives way to them, here the library's own copies are renamed out of their way.
set_source_files_properties(${PLATFORMER_WEB_SOURCES}/box2d/src/common/b2_settings.cpp TARGET_DIRECTORY box2d
  PROPERTIES COMPILE_DEFINITIONS "b2Alloc_Default=b2Alloc_Library;b2Free_Default=b2Free_Library")

enable_language(C)
add_library(web_csv STATIC ${PLATFORMER_WEB_SOURCES}/libcsv/libcsv.c)
target_include_directories(web_csv SYSTEM PUBLIC ${PLATFORMER_WEB_SOURCES}/libcsv)
set(CSV_LIBRARY web_csv)
set(CSV_INCLUDE_DIR ${PLATFORMER_WEB_SOURCES}/libcsv)

# clang's view of the layers' gcc warning list, and the experimental coroutine header of
# emcc's libc++ (chosen by platform/routine/Coroutine.hpp).
add_compile_options(-Wno-unknown-warning-option -Wno-deprecated-experimental-coroutine -fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Node 20 refuses emcmake's default runner flags; wasm test programs run with this instead.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)
