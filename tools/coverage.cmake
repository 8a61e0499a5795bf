# Included after the project's project() call by tools/coverage.sh (CMAKE_PROJECT_INCLUDE): once
# every target is declared, the game's floors are compiled for gcov without optimisation, so that
# each function keeps its own counts, and the two programs that run them link gcov's runtime. The
# virtual PC and the sound library below them keep their speed.
function(zindle_coverage_flags)
  foreach(floor ${ZINDLE_GAME_FLOORS})
    target_compile_options(z${floor} PRIVATE --coverage -O0)
  endforeach()
  foreach(program zindle autoplay)
    target_link_options(${program} PRIVATE --coverage)
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zindle_coverage_flags)
