# Fails when a source file of a layer includes a header of a layer above it.
# Run as: cmake -DSOURCE_DIR=<repository> -P cmake/CheckLayers.cmake
# Each layer may include its own headers and those of the layers it builds
# on (the order of src/CMakeLists.txt); the engine and the platform stand
# alone, and the client's boot may include everything.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: give -DSOURCE_DIR=<repository>")
endif()

set(core engine platform proto app data)
set(allowed_engine engine)
set(allowed_platform platform)
set(allowed_proto proto)
set(allowed_app ${core})
set(allowed_data ${core})
set(allowed_assets ${core} assets)
set(allowed_net ${allowed_assets} net)
set(allowed_ui ${allowed_net} ui)
set(allowed_battle ${allowed_ui} battle)
set(allowed_screens ${allowed_battle} screens)
set(allowed_features ${allowed_screens} features)
set(layers engine platform proto app data assets net ui battle screens features)

set(violations "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE files "${SOURCE_DIR}/src/${layer}/*.h" "${SOURCE_DIR}/src/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([a-z]+)/.*" "\\1" target "${line}")
      if(NOT target IN_LIST layers)
        continue()
      endif()
      if(NOT target IN_LIST allowed_${layer})
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        string(STRIP "${line}" line)
        string(APPEND violations "  ${shown}: ${line} (the ${layer} layer may not reach ${target})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes that reach a layer above their own:\n${violations}")
endif()
message(STATUS "Every include stays within its layer or below")
