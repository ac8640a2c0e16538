# Cross-building for 64-bit Windows with Debian's mingw-w64 (its POSIX
# thread model: std::thread needs it). Programs built for Windows run under
# wine (scripts/wine-run.sh): the art generator at build time, the tests in
# ctest. ZOZEZ_WINDOWS_DEPS names the prefix of the cross-built libraries
# (scripts/build-windows-deps.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Every program carries its own C and C++ runtime: nothing of mingw-w64's to
# ship beside it or to put on wine's path.
# No link time in the PE header and no build folder in the code (__FILE__,
# debug information): the same sources give the same executable and DLLs in
# any folder. The cross-built libraries build with these flags too.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -Wl,--no-insert-timestamp")
if(ZOZEZ_WINDOWS_DEPS)
  cmake_path(GET ZOZEZ_WINDOWS_DEPS PARENT_PATH deps_folder)
  set(CMAKE_C_FLAGS_INIT "-ffile-prefix-map=${deps_folder}=deps")
  set(CMAKE_CXX_FLAGS_INIT "-ffile-prefix-map=${deps_folder}=deps")
endif()

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZOZEZ_WINDOWS_DEPS ZOZEZ_WINE_PREFIX)
if(NOT ZOZEZ_WINE_PREFIX)
  set(ZOZEZ_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
endif()
# SDL2.dll from the cross-built prefix (the tests link it).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ZOZEZ_WINE_PREFIX=${ZOZEZ_WINE_PREFIX}
  "WINEPATH=Z:${ZOZEZ_WINDOWS_DEPS}/bin" ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)

# Libraries and packages from the cross-built prefixes only, programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${ZOZEZ_WINDOWS_DEPS})
set(CMAKE_PREFIX_PATH ${ZOZEZ_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(ZOZEZ_WINDOWS_DEPS)
  set(ENV{PKG_CONFIG_LIBDIR} ${ZOZEZ_WINDOWS_DEPS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()
