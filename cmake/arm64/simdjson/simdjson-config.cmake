# simdjson for arm64: Debian's arm64 library (libsimdjson14:arm64) with the header of the host's
# development package, which is the same file for every architecture. Both packages must be of
# one version, as the header and the library are one release.
find_library(SIMDJSON_ARM64_LIBRARY NAMES libsimdjson.so.14 REQUIRED
    PATHS /usr/lib/aarch64-linux-gnu NO_DEFAULT_PATH)
find_path(SIMDJSON_INCLUDE_DIR simdjson.h REQUIRED)

execute_process(COMMAND dpkg-query -W -f=\${version} libsimdjson14:arm64
    OUTPUT_VARIABLE _simdjson_library_version ERROR_QUIET)
execute_process(COMMAND dpkg-query -W -f=\${version} libsimdjson-dev
    OUTPUT_VARIABLE _simdjson_header_version ERROR_QUIET)
if(NOT _simdjson_library_version STREQUAL _simdjson_header_version)
    message(FATAL_ERROR "simdjson: the arm64 library (${_simdjson_library_version}) and the "
        "header (${_simdjson_header_version}) are of different versions")
endif()

find_package(Threads REQUIRED)
if(NOT TARGET simdjson::simdjson)
    add_library(simdjson::simdjson SHARED IMPORTED)
    set_target_properties(simdjson::simdjson PROPERTIES
        IMPORTED_LOCATION ${SIMDJSON_ARM64_LIBRARY}
        INTERFACE_INCLUDE_DIRECTORIES ${SIMDJSON_INCLUDE_DIR}
        INTERFACE_COMPILE_DEFINITIONS SIMDJSON_THREADS_ENABLED=1
        INTERFACE_LINK_LIBRARIES Threads::Threads)
endif()
set(simdjson_FOUND TRUE)
