# Build-wide settings and the helpers every folder uses.

option(VELLORAN_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
option(VELLORAN_FUZZ "Instrument for libFuzzer and build the fuzzers (clang only)" OFF)

set(VELLORAN_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)

if(VELLORAN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VELLORAN_FUZZ)
  # Coverage for libFuzzer in every library; only the fuzzers themselves link its driver.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(WIN32)
  # Windows' own headers: keep them lean and Unicode-neutral (the modules speak ANSI, as their host does).
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  set(VELLORAN_IS_WIN32_BUILD ON)
  # Every module asks for DEP and ASLR (and, on x86_64, high-entropy addresses).
  add_link_options(-Wl,--nxcompat -Wl,--dynamicbase)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    add_link_options(-Wl,--high-entropy-va)
  endif()
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # The deliverable: records crossing a module boundary have their layout asserted here.
    add_compile_definitions(VELLORAN_ASSERT_LAYOUT=1)
  endif()
endif()

# velloran_library(NAME SOURCES... [DEPENDS targets...])
# A static library of project code with the project's warnings.
function(velloran_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;INCLUDE" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VELLORAN_WARNINGS})
  if(ARG_INCLUDE)
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE})
  else()
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  endif()
  if(ARG_DEPENDS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()

# velloran_test(NAME [DESKTOP] SOURCES... [DEPENDS targets...] [LABELS labels...])
# One GoogleTest program, registered with CTest as one test. Windows builds run it under Wine
# through the cross-compiling emulator that ./test sets up. DESKTOP marks a test that shows
# windows and checks focus or input: such tests take turns on the one display.
function(velloran_test name)
  cmake_parse_arguments(ARG "DESKTOP" "TIMEOUT" "SOURCES;DEPENDS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VELLORAN_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} velloran_test_main)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
  if(ARG_DESKTOP)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK desktop)
  endif()
endfunction()

# velloran_module_heap(TARGET...)
# Gives each Windows module that is built its own operator new and delete, over mimalloc linked in
# statically (win32/src/module_heap.cpp). Tests keep the C library's heap.
function(velloran_module_heap)
  if(NOT WIN32)
    return()
  endif()
  foreach(module ${ARGN})
    if(TARGET ${module})
      target_sources(${module} PRIVATE ${PROJECT_SOURCE_DIR}/win32/src/module_heap.cpp)
      target_link_libraries(${module} PRIVATE velloran::mimalloc)
    endif()
  endforeach()
endfunction()

# velloran_windows_pch(TARGET)
# Precompiles <windows.h> for a target whose sources are mostly Win32 code. Files that need no
# Windows header should not be in such a target.
function(velloran_windows_pch target)
  if(WIN32)
    target_precompile_headers(${target} PRIVATE <windows.h>)
  endif()
endfunction()

# velloran_fuzz_target(NAME SOURCES... [DEPENDS targets...])
# One fuzz target (sources defining LLVMFuzzerTestOneInput). Every native build makes NAME_replay,
# which runs the kept inputs in inputs/NAME as a CTest test without a fuzzing engine; a build
# with VELLORAN_FUZZ also makes NAME_fuzzer, the libFuzzer program that tools/fuzz runs.
function(velloran_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name}_replay ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
  target_compile_options(${name}_replay PRIVATE ${VELLORAN_WARNINGS})
  target_link_libraries(${name}_replay PRIVATE ${ARG_DEPENDS})
  target_include_directories(${name}_replay PRIVATE ${PROJECT_SOURCE_DIR})
  add_test(NAME fuzz_${name} COMMAND ${name}_replay ${CMAKE_CURRENT_SOURCE_DIR}/inputs/${name})
  set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 300 LABELS fuzz)
  if(VELLORAN_FUZZ)
    add_executable(${name}_fuzzer ${ARG_SOURCES})
    target_compile_options(${name}_fuzzer PRIVATE ${VELLORAN_WARNINGS})
    target_link_libraries(${name}_fuzzer PRIVATE ${ARG_DEPENDS} -fsanitize=fuzzer)
    target_include_directories(${name}_fuzzer PRIVATE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# velloran_version_resource(TARGET FILE_NAME DESCRIPTION)
# Gives a shipped module its version resource, so that Windows' file properties name it.
function(velloran_version_resource target file_name description)
  if(NOT WIN32)
    return()
  endif()
  set(VELLORAN_FILE_NAME ${file_name})
  set(VELLORAN_FILE_DESCRIPTION ${description})
  if(file_name MATCHES "\\.exe$")
    set(VELLORAN_FILE_TYPE VFT_APP)
  else()
    set(VELLORAN_FILE_TYPE VFT_DLL)
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
