# Helpers shared by every folder's CMakeLists.
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

set(CLIENT_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# Shared libraries keep the edit loop short: a change in one library relinks
# that library alone, not every program that contains it (executables do not
# depend on the files of the shared libraries they link). Static libraries
# need their generated message classes linked whole, or the linker drops the
# ones nobody names and the descriptor pool misses them; a shared library
# holds them all anyway, but the linker must keep it even where no symbol of
# it is named.
if(CLIENT_SHARED_LIBS)
  set(CLIENT_LIBRARY_TYPE SHARED)
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
  set(CMAKE_LINK_LIBRARY_USING_KEEP_LOADED "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
  set(CMAKE_LINK_LIBRARY_USING_KEEP_LOADED_SUPPORTED TRUE)
  set(CLIENT_LINK_WHOLE KEEP_LOADED)
else()
  set(CLIENT_LIBRARY_TYPE STATIC)
  set(CLIENT_LINK_WHOLE WHOLE_ARCHIVE)
endif()

# The standard headers nearly every source includes, parsed once into a
# precompiled header that every library of the game reuses (CLIENT_PCH, a
# setting of the edit loop: parsing them is about a third of compiling a
# window). A source must still include what it uses: the builds without it
# (the sanitizers, fuzzing, release) compile every source on its own.
set(CLIENT_PCH_STANDARD
    <algorithm> <any> <array> <chrono> <cmath> <coroutine> <cstdint> <cstring> <filesystem> <functional>
    <map> <memory> <mutex> <optional> <set> <string> <string_view> <tuple> <unordered_map> <unordered_set>
    <utility> <variant> <vector>)
# client_pch_target(<name> <headers>...): an object library that only
# precompiles the headers, for client_reuse_pch to hand to others.
function(client_pch_target name)
  set(source ${PROJECT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// the precompiled headers of ${name}\n")
  add_library(${name} OBJECT ${source})
  target_compile_options(${name} PRIVATE ${CLIENT_WARNINGS})
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

if(CLIENT_PCH)
  client_pch_target(client_pch ${CLIENT_PCH_STANDARD})
  set_target_properties(client_pch PROPERTIES POSITION_INDEPENDENT_CODE ${CLIENT_SHARED_LIBS})
endif()

# The test programs' own precompiled header: the standard headers, the test
# framework and the message runtime, which every test reaches.
function(client_test_pch target)
  if(NOT CLIENT_PCH)
    return()
  endif()
  if(NOT TARGET client_test_pch)
    client_pch_target(client_test_pch ${CLIENT_PCH_STANDARD}
      <gmock/gmock.h> <gtest/gtest.h>
      <google/protobuf/arena.h> <google/protobuf/generated_message_reflection.h> <google/protobuf/message.h>
      <google/protobuf/repeated_field.h>)
    target_link_libraries(client_test_pch PRIVATE GTest::gmock GTest::gtest protobuf::libprotobuf)
  endif()
  client_reuse_pch(${target} client_test_pch)
endfunction()

# client_reuse_pch(<target> [<precompiled header's target>]), client_pch unless named.
# GCC 12 loses the system-header standing of the standard string's inlined
# copies when they come from a precompiled header, and reports its own false
# bounds warnings on them; the builds without it keep both checks.
function(client_reuse_pch target)
  set(from client_pch)
  if(ARGN)
    set(from ${ARGN})
  endif()
  if(CLIENT_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
    endif()
  endif()
endfunction()

# client_include_root(<target> <PUBLIC|INTERFACE> <folders below src/>...)
# Gives the target an include folder of its own in the build folder that
# holds links to its source folders and nothing else, so "net/NetManager.h"
# is found by the net library and by whoever links it, and by nobody else.
function(client_include_root target scope)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(folder IN LISTS ARGN)
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# client_add_library(<name> <folders below src/> [<sources>...])
# A library of the sources (an interface library while there are none yet,
# so that dependents still link) with its include root; sets client_scope
# to the scope its usage goes under (PUBLIC, or INTERFACE without sources).
function(client_add_library name folders)
  if(ARGN)
    add_library(${name} ${CLIENT_LIBRARY_TYPE} ${ARGN})
    target_compile_options(${name} PRIVATE ${CLIENT_WARNINGS})
    client_reuse_pch(${name})
    # Every symbol a shared library uses comes from the libraries it links:
    # one from a library it does not name fails its link.
    if(CLIENT_SHARED_LIBS AND NOT CLIENT_SANITIZE AND NOT CLIENT_FUZZ)
      target_link_options(${name} PRIVATE LINKER:-z,defs)
    endif()
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  client_include_root(${name} ${scope} ${folders})
  set(client_scope ${scope} PARENT_SCOPE)
endfunction()

function(client_sources out)
  list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/src/ OUTPUT_VARIABLE dirs)
  list(TRANSFORM dirs APPEND /*.cpp OUTPUT_VARIABLE globs)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${globs})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# client_library(<layer> [DEPS <outside libraries>...])
# The library of one layer of cmake/Layers.cmake: every .cpp below its
# folders, linked with the layers it uses there and the outside libraries
# given.
function(client_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT name IN_LIST CLIENT_LAYERS)
    message(FATAL_ERROR "client_library: ${name} is not a layer of cmake/Layers.cmake")
  endif()
  set(folders ${name})
  if(DEFINED CLIENT_LAYER_FOLDERS_${name})
    set(folders ${CLIENT_LAYER_FOLDERS_${name}})
  endif()
  client_sources(sources ${folders})
  client_add_library(${name} "${folders}" ${sources})
  target_link_libraries(${name} ${client_scope} ${CLIENT_LAYER_USES_${name}} ${ARG_DEPS})
endfunction()

# client_feature(<name>)
# The library feature_<name> of src/features/<name>/: it uses the screens
# layer and below, and the features cmake/Layers.cmake lists for it without
# passing them on.
function(client_feature name)
  client_sources(sources features/${name})
  client_add_library(feature_${name} features/${name} ${sources})
  target_link_libraries(feature_${name} ${client_scope} screens)
  foreach(other IN LISTS CLIENT_FEATURE_USES_${name})
    if(client_scope STREQUAL "PUBLIC")
      target_link_libraries(feature_${name} PRIVATE feature_${other})
    else()
      target_link_libraries(feature_${name} INTERFACE feature_${other})
    endif()
  endforeach()
endfunction()

# client_test_unity(<target>): with CLIENT_UNITY, the test program's sources
# are compiled a few at a time in one translation unit each, so the headers
# they share (the fixtures, the local servers, the generated messages) are
# parsed once a batch instead of once a file; parsing them was most of a test
# file's compile. Batches follow the sources' order, so files of one folder
# go together. The sources of a batch share their file-local names: two test
# files may not define the same helper. scripts/compile-tests-alone compiles
# each source on its own, so an include one of them misses still fails there.
set(CLIENT_UNITY_BATCH 6 CACHE STRING "Test sources compiled together in one translation unit (CLIENT_UNITY)")
function(client_test_unity target)
  if(CLIENT_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${CLIENT_UNITY_BATCH})
  endif()
endfunction()

# client_test(<name> DIR <tests subfolder> LABEL <label> [LIBS <targets>...])
# One test program per folder of tests/, discovered by CTest when the tests
# run. It sees the headers of tests/ and of the libraries it links.
function(client_test name)
  cmake_parse_arguments(ARG "" "DIR;LABEL" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${CLIENT_SDL_LIBRARIES} GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${CLIENT_WARNINGS})
  client_test_pch(${name})
  client_test_unity(${name})
  target_compile_definitions(${name} PRIVATE
    CLIENT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CLIENT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES LABELS ${ARG_LABEL})
endfunction()
