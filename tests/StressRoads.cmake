# Read by CTest when it loads the tests (see tests/CMakeLists.txt): with
# CLIENT_STRESS_RUNS=N in the environment, N copies of every road that plays
# a fight, each a test of its own labelled stress, so that CTest runs them
# side by side. Without it, nothing.
if(NOT DEFINED ENV{CLIENT_STRESS_RUNS})
  return()
endif()
if(NOT "$ENV{CLIENT_STRESS_RUNS}" MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "CLIENT_STRESS_RUNS must be a positive number, not '$ENV{CLIENT_STRESS_RUNS}'")
endif()

# The suites of the end-to-end roads that fight, and the new role's start.
set(STRESS_ROADS
    AdventureRoadTest
    ArenaRoadTest
    BattleShotsTest
    BossRoadTest
    DungeonRoadTest
    HangUpRoadTest
    MainRoadTest
    StartupRoadTest
    TowerRoadTest
    TrialsRoadTest)

foreach(run RANGE 1 $ENV{CLIENT_STRESS_RUNS})
  foreach(road IN LISTS STRESS_ROADS)
    add_test(stress.${road}.${run} "${STRESS_PROGRAM}" "--gtest_filter=${road}.*")
    set_tests_properties(stress.${road}.${run} PROPERTIES LABELS stress WORKING_DIRECTORY "${STRESS_FOLDER}"
                         TIMEOUT 600)
  endforeach()
endforeach()
