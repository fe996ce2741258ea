# Every library comes from a Debian package; scripts/install-deps installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
# The programs of a static build take the protobuf runtime in whole: its
# shared library costs every process about 4 ms of loading and binding before
# `main`. The shared builds keep the shared library (the static one is not
# built for shared objects).
if(NOT CLIENT_SHARED_LIBS AND NOT CLIENT_SANITIZE AND NOT CLIENT_FUZZ)
  set(Protobuf_USE_STATIC_LIBS ON)
  # A build folder configured before kept the shared library's path.
  if(Protobuf_LIBRARY_RELEASE AND NOT Protobuf_LIBRARY_RELEASE MATCHES "\\.a$")
    unset(Protobuf_LIBRARY_RELEASE CACHE)
    unset(Protobuf_LIBRARY_DEBUG CACHE)
    unset(Protobuf_LITE_LIBRARY_RELEASE CACHE)
    unset(Protobuf_LITE_LIBRARY_DEBUG CACHE)
    unset(Protobuf_PROTOC_LIBRARY_RELEASE CACHE)
    unset(Protobuf_PROTOC_LIBRARY_DEBUG CACHE)
  endif()
endif()
find_package(Protobuf 3.21 REQUIRED)
if(Protobuf_USE_STATIC_LIBS)
  find_package(ZLIB REQUIRED)
  set_property(TARGET protobuf::libprotobuf APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB Threads::Threads)
endif()
find_package(nlohmann_json 3.11 REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED) # its version file is broken: ask for no version
find_package(SDL2_mixer CONFIG REQUIRED)
# The client opens these when it first calls them (src/engine/sdl/SdlLibraries.h);
# the tools and tests that call SDL themselves link them.
set(CLIENT_SDL_LIBRARIES SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer)
# Texts are measured with these without SDL, opened when first called too
# (src/engine/fonts/FontLibraries.h): their headers only.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
if(CLIENT_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(CLIENT_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
