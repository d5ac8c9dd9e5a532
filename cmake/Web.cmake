# The browser wing and the web program (emcmake only). `make web` builds the target `web_site`,
# a folder any static server can serve: build/web/site/ with our own index.html, platformer.js,
# platformer.wasm, platformer.data (the assets, preloaded into the program's file system) and
# the game's fonts as web fonts.
runtime_layer(platform_web FOLDERS web DEPS platform)

set(WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(WEB_BRIDGE ${CMAKE_SOURCE_DIR}/src/platform/web/webBridge.js)
file(GLOB_RECURSE WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)

# Levels the build list names as editor maps reach the browser as the scene files the importer
# makes of them, converted by the native program when the data is packed: the importer and its
# XML and compression libraries stay out of the download, and the scene is the one the desktop
# plays. The browser reads a build list of its own (levels/build.json), naming the converted files.
set(PLATFORMER_HOST_PROGRAM ${CMAKE_SOURCE_DIR}/build/default/platformer CACHE FILEPATH
    "the native platformer, which turns the build list's maps into scenes for the browser")
set(WEB_LEVELS ${CMAKE_BINARY_DIR}/levels)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/build.json)
file(READ ${CMAKE_SOURCE_DIR}/assets/build.json build_list_text)
string(JSON scene_count LENGTH "${build_list_text}" scenes)
file(GLOB_RECURSE MAP_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/maps/*)
set(web_scene_list "")
set(WEB_LEVEL_FILES "")
math(EXPR last_scene "${scene_count} - 1")
foreach(i RANGE ${last_scene})
  string(JSON scene GET "${build_list_text}" scenes ${i})
  if(scene MATCHES "\\.(tmx|tmj)$")
    string(REGEX REPLACE "\\.(tmx|tmj)$" ".json" converted "${scene}")
    get_filename_component(converted_dir ${WEB_LEVELS}/${converted} DIRECTORY)
    add_custom_command(OUTPUT ${WEB_LEVELS}/${converted}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${converted_dir}
                       COMMAND ${PLATFORMER_HOST_PROGRAM} import ${CMAKE_SOURCE_DIR}/assets/${scene}
                               --out ${WEB_LEVELS}/${converted} --build ${CMAKE_SOURCE_DIR}/assets/build.json
                       DEPENDS ${MAP_FILES} ${PLATFORMER_HOST_PROGRAM} VERBATIM)
    list(APPEND WEB_LEVEL_FILES ${WEB_LEVELS}/${converted})
    list(APPEND web_scene_list "\"${converted}\"")
  else()
    list(APPEND web_scene_list "\"../${scene}\"")
  endif()
endforeach()
if(WEB_LEVEL_FILES AND NOT EXISTS ${PLATFORMER_HOST_PROGRAM})
  message(FATAL_ERROR "the build list names maps: build the native program first (make build), or set "
                      "PLATFORMER_HOST_PROGRAM")
endif()
list(JOIN web_scene_list ", " web_scene_list)
file(WRITE ${WEB_LEVELS}/build.json "{\"scenes\": [${web_scene_list}]}\n")
add_custom_target(web_levels DEPENDS ${WEB_LEVEL_FILES})

add_executable(platformer_web src/app/browser/main.cpp)
add_dependencies(platformer_web web_levels)
target_compile_options(platformer_web PRIVATE ${PLATFORMER_WARNINGS})
target_link_libraries(platformer_web PRIVATE app_components platform_web)
set_target_properties(platformer_web PROPERTIES OUTPUT_NAME platformer SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE} LINK_DEPENDS "${WEB_BRIDGE};${WEB_ASSETS};${WEB_LEVEL_FILES}")
target_link_options(platformer_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=[\"UTF8ToString\"]"
  -sFORCE_FILESYSTEM=1
  --js-library ${WEB_BRIDGE}
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${WEB_LEVELS}@/assets/levels"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/sprites/README.md")

# The fonts the scenes name, from the Debian font packages (never kept in the repository).
set(WEB_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf
  /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
# Cut down to Latin (with its extensions), Cyrillic, punctuation, currency signs and arrows, the
# scripts of the localization tables' languages: the whole DejaVu faces would be most of the download.
find_program(PYFTSUBSET pyftsubset)
set(WEB_FONT_RANGES "U+0020-007E,U+00A0-024F,U+0400-04FF,U+2000-206F,U+20A0-20CF,U+2190-21FF,U+25A0-25FF")
set(WEB_SITE_FILES "")
foreach(font ${WEB_FONTS})
  get_filename_component(name ${font} NAME)
  if(PYFTSUBSET)
    set(make_font ${PYFTSUBSET} ${font} --unicodes=${WEB_FONT_RANGES} --layout-features=* --output-file=${WEB_SITE}/fonts/${name})
  else()
    message(WARNING "pyftsubset (fonttools) is missing: the web fonts are shipped whole")
    set(make_font ${CMAKE_COMMAND} -E copy ${font} ${WEB_SITE}/fonts/${name})
  endif()
  add_custom_command(OUTPUT ${WEB_SITE}/fonts/${name}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_SITE}/fonts
                     COMMAND ${make_font} DEPENDS ${font} VERBATIM)
  list(APPEND WEB_SITE_FILES ${WEB_SITE}/fonts/${name})
endforeach()
add_custom_command(OUTPUT ${WEB_SITE}/index.html
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${WEB_SITE}/index.html
                   DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html)
list(APPEND WEB_SITE_FILES ${WEB_SITE}/index.html)
add_custom_target(web_site ALL DEPENDS platformer_web ${WEB_SITE_FILES})

# The stress level in the browser for `make bench-web` (not in the site): build/web/bench/.
set(WEB_BENCH ${CMAKE_BINARY_DIR}/bench)
add_executable(platformer_web_stress EXCLUDE_FROM_ALL src/app/browser/stress.cpp)
target_compile_options(platformer_web_stress PRIVATE ${PLATFORMER_WARNINGS})
target_link_libraries(platformer_web_stress PRIVATE app_components platform_web)
set_target_properties(platformer_web_stress PROPERTIES OUTPUT_NAME platformer SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${WEB_BENCH} LINK_DEPENDS "${WEB_BRIDGE};${WEB_ASSETS}")
target_link_options(platformer_web_stress PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1
  --js-library ${WEB_BRIDGE}
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/bench/scenes@/bench/scenes")
add_custom_command(OUTPUT ${WEB_BENCH}/index.html
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${WEB_BENCH}/index.html
                   COMMAND ${CMAKE_COMMAND} -E copy_directory ${WEB_SITE}/fonts ${WEB_BENCH}/fonts
                   DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html web_site)
add_custom_target(web_stress DEPENDS platformer_web_stress ${WEB_BENCH}/index.html)
