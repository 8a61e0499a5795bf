# Dependencies point down: a folder includes nothing from the floors above it.
#   cmake -DSOURCE_DIR=<top of the tree> -P include_direction.cmake
# Fails, naming each offending line, when a file does.
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(game_floors "world|heroes|enemies|scripts|bosses|frontend")
# folder -> the folders it must not include from
set(rule_platform "sound|config|engine|${game_floors}|setup")
set(rule_sound "config|engine|${game_floors}|setup")
set(rule_engine "${game_floors}|setup")
set(rule_config "engine|${game_floors}|setup")
set(rule_setup "engine|${game_floors}")

set(failures "")
foreach(folder platform sound engine config setup)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.c)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${rule_${folder}})/")
    foreach(line ${lines})
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
      string(APPEND failures "\n  ${rel}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes that point up a floor:${failures}")
endif()
message(STATUS "Every include points down")
