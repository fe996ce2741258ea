# Helpers shared by every folder's CMakeLists.

set(CLIENT_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# client_library(<name> [DIRS <folders below src/>...] [DEPS <targets>...])
# A static library of every .cpp below the calling folder (or below each of DIRS).
# A library with no sources yet becomes an interface library so that dependents
# still link.
function(client_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_DIRS)
    list(TRANSFORM ARG_DIRS PREPEND ${PROJECT_SOURCE_DIR}/src/ OUTPUT_VARIABLE dirs)
    list(TRANSFORM dirs APPEND /*.cpp OUTPUT_VARIABLE globs)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${globs})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_options(${name} PRIVATE ${CLIENT_WARNINGS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# client_test(<name> DIR <tests subfolder> LABEL <label> [LIBS <targets>...])
# One test program per folder of tests/, discovered by CTest when the tests run.
function(client_test name)
  cmake_parse_arguments(ARG "" "DIR;LABEL" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${CLIENT_WARNINGS})
  target_compile_definitions(${name} PRIVATE
    CLIENT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CLIENT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES LABELS ${ARG_LABEL})
endfunction()
