# Reads every include of the game and platform folders under SOURCE_DIR and
# fails, naming each one, where an include points up or sideways:
#   app/                 may include app, game, graphics, input, sound, platform
#   game/                game, graphics, input, sound, platform
#   graphics/ input/ sound/   their own folder, platform
#   platform/*.h         (the public face) only public platform headers, no SDL
#   platform/internal/   platform, platform/internal
#   platform/common/     platform, platform/internal, its own folder (headers
#                        private to its files)
#   platform/<backend>/  platform, platform/internal, its own folder
#   texts/               (the bottom: every folder may include it) only texts
# where "platform" means the public headers platform/*.h. Only the platform's
# own files include SDL.
cmake_minimum_required(VERSION 3.25)

set(allowed_app app game graphics input sound platform texts)
set(allowed_game game graphics input sound platform texts)
set(allowed_graphics graphics platform texts)
set(allowed_input input platform texts)
set(allowed_sound sound platform texts)

# The area an included path belongs to: a game folder, "platform" (public),
# "platform/internal" or "platform/<backend>"; empty for anything else.
function(area_of path out)
  if(path MATCHES "^(app|game|graphics|input|sound|texts)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(path MATCHES "^platform/([^/]+)/")
    set(${out} platform/${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(path MATCHES "^platform/")
    set(${out} platform PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

function(allowed_for file out)
  area_of(${file} area)
  if(area MATCHES "^(app|game|graphics|input|sound)$")
    set(${out} ${allowed_${area}} PARENT_SCOPE)
  elseif(area STREQUAL "texts")
    set(${out} texts PARENT_SCOPE)
  elseif(area STREQUAL "platform" AND file MATCHES "\\.h$")
    set(${out} platform texts PARENT_SCOPE)
  elseif(area MATCHES "^platform(/internal)?$")
    set(${out} platform platform/internal texts PARENT_SCOPE)
  else()
    set(${out} platform platform/internal ${area} texts PARENT_SCOPE)
  endif()
endfunction()

function(may_include_sdl file out)
  area_of(${file} area)
  if(area MATCHES "^platform" AND NOT (area STREQUAL "platform" AND file MATCHES "\\.h$"))
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp
  ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp
  ${SOURCE_DIR}/graphics/*.h ${SOURCE_DIR}/graphics/*.cpp
  ${SOURCE_DIR}/input/*.h ${SOURCE_DIR}/input/*.cpp
  ${SOURCE_DIR}/sound/*.h ${SOURCE_DIR}/sound/*.cpp
  ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp
  ${SOURCE_DIR}/texts/*.h)

set(faults 0)
foreach(file IN LISTS files)
  allowed_for(${file} allowed)
  may_include_sdl(${file} sdl_allowed)
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" included "${line}")
    area_of(${included} area)
    if(included MATCHES "^SDL" AND NOT sdl_allowed)
      message("${file} includes SDL (\"${included}\"): only the platform does")
      math(EXPR faults "${faults} + 1")
    elseif(NOT area STREQUAL "" AND NOT area IN_LIST allowed)
      message("${file} includes \"${included}\": ${area} is not below it")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files checked)
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) point the wrong way")
endif()
message("${checked} files checked: every include points down")
