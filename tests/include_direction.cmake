# The floors, from the bottom. A folder includes from its own floor and the floors below it, never
# from one above:
#   platform  the virtual PC: its devices, DOS and BIOS services, the SDL and headless presenters
#   sound     the sound library both programs link: the card and FM drivers, the mixer, FM music
#   config    zindle.cfg, the sound settings both programs share
#   engine    the game's machine layer: actors and their lists, files and archives, input, timer,
#             video, tile and Z maps, sound effects and CD music
#   world     the stage's ground: the camera's view, the effects, the stage's state and flags and
#             the table of stages
#   heroes    the two heroes: states, moves, attacks, hits, items in hand, level-ups, the status bar
#   objects   what heroes and enemies touch: items, keys and locks, machines, terrain (breakables,
#             gates, lifts, scenery)
#   enemies   the enemies and their kit
#   play      the stage loop: the stage-module driver, a frame's steps, the draw list, the heroes'
#             share of a frame, the start of the view, a stage's clean-up, the front end's services
#   scripts   the stages' scripts and scenes, the hint characters, the event people, the stage-3
#             event stage and the special room
#   bosses    the five bosses and their stages
#   stages    the seven stages' modules and the placement of their objects; it fills in the hooks
#             through which the floors below call up
#   frontend  start-up, the chain of screen states, the menus, the saves and the cheats
# setup (the VZSETUP program) stands beside the game: it shares platform, sound and config with it,
# and neither includes the other. tests/ and tools/ may include anything.
#   cmake -DSOURCE_DIR=<top of the tree> -P include_direction.cmake
# Fails naming each offending file and line, and each folder that has no floor.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(floors platform sound config engine world heroes objects enemies play scripts bosses stages frontend)

set(failures "")

# Every folder of the tree stands on a floor.
file(GLOB tops RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(top ${tops})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${top} OR top MATCHES "^(\\.|build)" OR top STREQUAL "tests" OR top STREQUAL "tools")
    continue()
  endif()
  if(NOT top IN_LIST floors AND NOT top STREQUAL "setup")
    string(APPEND failures "\n  ${top}/: a folder with no floor in include_direction.cmake")
  endif()
endforeach()

# folder -> the folders above it, which it must not include from
list(LENGTH floors count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET floors ${i} folder)
  math(EXPR next "${i} + 1")
  set(above setup)
  if(next LESS count)
    list(SUBLIST floors ${next} -1 higher)
    list(APPEND above ${higher})
  endif()
  if(folder STREQUAL "platform" OR folder STREQUAL "sound" OR folder STREQUAL "config")
    list(REMOVE_ITEM above setup)
  endif()
  set(rule_${folder} ${above})
endforeach()
list(SUBLIST floors 3 -1 rule_setup)

foreach(folder ${floors} setup)
  if(NOT rule_${folder})
    continue()
  endif()
  list(JOIN rule_${folder} "|" forbidden)
  set(pattern "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})/")
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.c)
  foreach(f ${files})
    file(STRINGS ${f} hits REGEX "${pattern}")
    if(NOT hits)
      continue()
    endif()
    # Only a file that has such a line is read line by line, for the line numbers.
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
    # Read whole so that empty lines count; a ';' would split a list item.
    file(READ ${f} text)
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "${pattern}")
        string(APPEND failures "\n  ${rel}:${number}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes that point up a floor, or folders with none:${failures}")
endif()
message(STATUS "Every include points down")
