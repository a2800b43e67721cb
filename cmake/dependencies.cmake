# The libraries the modules link. Native builds take Debian's own packages; Windows builds take the
# static libraries that tools/deps cross-builds into the per-user cache (VELLORAN_DEPS_DIR).

set(VELLORAN_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources (Debian's googletest package)")

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${VELLORAN_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

function(velloran_imported_static target library)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${VELLORAN_DEPS_PREFIX}/lib/${library}
    INTERFACE_INCLUDE_DIRECTORIES ${VELLORAN_DEPS_PREFIX}/include)
endfunction()

if(WIN32)
  if(NOT VELLORAN_DEPS_DIR)
    if(DEFINED ENV{VELLORAN_DEPS_DIR})
      set(VELLORAN_DEPS_DIR $ENV{VELLORAN_DEPS_DIR})
    else()
      set(VELLORAN_DEPS_DIR $ENV{HOME}/.cache/velloran/deps)
    endif()
  endif()
  set(VELLORAN_DEPS_PREFIX ${VELLORAN_DEPS_DIR}/${VELLORAN_TRIPLE})
  if(NOT EXISTS ${VELLORAN_DEPS_PREFIX}/.complete)
    message(WARNING "The cross-built libraries are missing from ${VELLORAN_DEPS_PREFIX}: run tools/deps (./test and ./run do). Modules that link them will not build.")
  endif()
  velloran_imported_static(velloran::jpeg libjpeg.a)
  velloran_imported_static(velloran::gif libgif.a)
  velloran_imported_static(velloran::crypto libcrypto.a)
  set_property(TARGET velloran::crypto PROPERTY INTERFACE_LINK_LIBRARIES ws2_32 crypt32 bcrypt)
  velloran_imported_static(velloran::pugixml libpugixml.a)
else()
  find_package(JPEG REQUIRED)
  find_package(GIF 5 REQUIRED)
  find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto)
  find_package(pugixml REQUIRED)
  add_library(velloran::jpeg ALIAS JPEG::JPEG)
  add_library(velloran::gif ALIAS GIF::GIF)
  add_library(velloran::crypto ALIAS OpenSSL::Crypto)
  add_library(velloran::pugixml ALIAS pugixml::pugixml)
endif()
