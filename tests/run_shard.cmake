# Runs one share of a test program's tests in one process:
#   cmake -DPROGRAM=<test program> -DSHARD=<i> -DSHARDS=<n> -P run_shard.cmake
# The shares are runs of consecutive tests in the program's own order, so every test still finds
# what the tests before it in the whole program would have left behind, save at a share's start.
# The window tests have entries of their own.
execute_process(COMMAND ${PROGRAM} --gtest_list_tests --gtest_filter=-*Window*
  OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} could not list its tests")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(names "")
set(suite "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  if(line MATCHES "^[^ ].*\\.[ ]*$")
    string(STRIP "${line}" suite)
  elseif(line MATCHES "^  [^ ]")
    string(STRIP "${line}" test)
    list(APPEND names "${suite}${test}")
  endif()
endforeach()
list(LENGTH names count)
math(EXPR first "${count} * ${SHARD} / ${SHARDS}")
math(EXPR end "${count} * (${SHARD} + 1) / ${SHARDS}")
math(EXPR take "${end} - ${first}")
if(take LESS_EQUAL 0)
  return()
endif()
list(SUBLIST names ${first} ${take} share)
list(JOIN share ":" filter)
# Death tests run the program again for their child, so LeakSanitizer checks a small child
# rather than a fork of a large process.
execute_process(COMMAND ${PROGRAM} --gtest_filter=${filter} --gtest_death_test_style=threadsafe
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM}, tests ${first} to ${end} of ${count}: exit ${result}")
endif()
