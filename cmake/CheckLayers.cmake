# Fails when a source file of src/ includes a header its library may not use.
# Run as: cmake -DSOURCE_DIR=<repository> -P cmake/CheckLayers.cmake
# What each library may use is the table of cmake/Layers.cmake: a layer its
# own folders and those of the layers below it, a feature its own folder,
# the layers and the features it names; the client's boot everything. Both
# "quoted" and <angled> includes count, and none may climb out of its folder
# with "..", which would pass the compiler's include roots by.
# The build enforces the same table through each library's include roots;
# this check also reads the headers no source of their own library includes.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: give -DSOURCE_DIR=<repository>")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# The folders below src/ of each library, and the folders each may include.
set(libraries ${CLIENT_LAYERS})
foreach(layer IN LISTS CLIENT_LAYERS)
  set(folders_${layer} ${layer})
  if(DEFINED CLIENT_LAYER_FOLDERS_${layer})
    set(folders_${layer} ${CLIENT_LAYER_FOLDERS_${layer}})
  endif()
  set(allowed_${layer} ${folders_${layer}})
  foreach(used IN LISTS CLIENT_LAYER_USES_${layer})
    list(APPEND allowed_${layer} ${allowed_${used}})
  endforeach()
  list(REMOVE_DUPLICATES allowed_${layer})
endforeach()
# No library includes the client's boot, which sits on top.
set(known_folders client)
foreach(layer IN LISTS CLIENT_LAYERS)
  list(APPEND known_folders ${folders_${layer}})
endforeach()
foreach(feature IN LISTS CLIENT_FEATURES)
  set(library features/${feature})
  list(APPEND libraries ${library})
  list(APPEND known_folders ${library})
  set(folders_${library} ${library})
  set(allowed_${library} ${library} ${allowed_screens})
  foreach(used IN LISTS CLIENT_FEATURE_USES_${feature})
    list(APPEND allowed_${library} features/${used})
  endforeach()
endforeach()

set(include_pattern "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">]")
set(violations "")
foreach(library IN LISTS libraries)
  set(files "")
  foreach(folder IN LISTS folders_${library})
    file(GLOB_RECURSE found "${SOURCE_DIR}/src/${folder}/*.h" "${SOURCE_DIR}/src/${folder}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "${include_pattern}")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "${include_pattern}.*" "\\1" path "${line}")
      string(STRIP "${line}" shown_line)
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
      if(path MATCHES "(^|/)\\.\\.(/|$)")
        string(APPEND violations "  ${shown}: ${shown_line} (an include may not climb out of its folder)\n")
        continue()
      endif()
      # The folder an include reaches: features/<name>/... or <layer>/...
      if(path MATCHES "^features/([^/]+)/")
        set(target "features/${CMAKE_MATCH_1}")
      elseif(path MATCHES "^([^/]+)/")
        set(target "${CMAKE_MATCH_1}")
      else()
        continue()
      endif()
      # An angled include that names no file of src/ is the system's
      # (<net/if.h> is not the net layer); the generated messages are ours.
      if(line MATCHES "include[ \t]*<" AND NOT EXISTS "${SOURCE_DIR}/src/${path}" AND NOT path MATCHES "^proto/client/")
        continue()
      endif()
      if(target IN_LIST known_folders AND NOT target IN_LIST allowed_${library})
        string(APPEND violations "  ${shown}: ${shown_line} (${library} may not use ${target})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes that reach a library their own may not use:\n${violations}")
endif()
message(STATUS "Every include stays within what its library may use")
