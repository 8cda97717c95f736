# Builds for 64-bit ARM (aarch64) on an x86-64 Debian machine, from Debian's arm64 packages
# installed beside the host's through multiarch (scripts/bootstrap arm64). Qt's code generators
# (moc, rcc, uic) are the host's. Programs built here run under qemu: the tests through ctest's
# emulator, and a program they start through the kernel's binfmt registration.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static)

set(QT_HOST_PATH /usr CACHE PATH "The host's Qt, for its code generators")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "The host's Qt packages")

# Debian's simdjson development package exists for one architecture at a time; the arm64
# library comes alone and this folder describes it.
set(simdjson_DIR ${CMAKE_CURRENT_LIST_DIR}/simdjson CACHE PATH "simdjson for arm64")
