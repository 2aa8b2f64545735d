# Shared build settings and the helpers every folder uses.
set(LUMO_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# GCC's -Wshadow=local (a local hiding another local) is clang's -Wshadow-uncaptured-local.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(LUMO_SHADOW_WARNING -Wshadow-uncaptured-local)
else()
  set(LUMO_SHADOW_WARNING -Wshadow=local)
endif()
set(LUMO_WARNINGS -Wall -Wextra -Wpedantic ${LUMO_SHADOW_WARNING} -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(DEFINED ENV{CI} OR LUMO_WERROR)
  list(APPEND LUMO_WARNINGS -Werror)
endif()

# Source paths inside the objects (file names of assertions and test failures, line tables) are
# written from the checkout's top, so that a build in another folder (a fresh clone) gets the
# same objects and the compiler cache serves it.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)

# mold links the many test programs in a fraction of the default linker's time.
find_program(LUMO_MOLD mold)
if(LUMO_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

if(LUMO_SANITIZE AND LUMO_FUZZ)
  message(FATAL_ERROR "LUMO_FUZZ brings its own sanitizers: configure it without LUMO_SANITIZE")
endif()
if(LUMO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # Position-dependent programs start without relocating the sanitizers' large tables, which
  # the many short test processes otherwise pay for on every start.
  add_link_options(-fsanitize=address,undefined -no-pie)
  add_compile_definitions(LUMO_SANITIZE=1)
endif()

# ThreadSanitizer (make test-tsan): the races of the threads the project starts itself (the network
# thread, the background queues, the servers of the tests).
if(LUMO_TSAN)
  if(LUMO_SANITIZE OR LUMO_FUZZ)
    message(FATAL_ERROR "LUMO_TSAN cannot be combined with LUMO_SANITIZE or LUMO_FUZZ")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  add_compile_definitions(LUMO_TSAN=1)
endif()

# Fuzzing: every library is instrumented for libFuzzer's coverage and built with AddressSanitizer
# and UndefinedBehaviorSanitizer; only the fuzz programs link libFuzzer itself (fuzz/).
if(LUMO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LUMO_FUZZ needs clang with libFuzzer (CC=clang-14 CXX=clang++-14)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined -O1 -gline-tables-only)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(LUMO_SANITIZE=1)
endif()

# Precompiled headers. The standard library, JSON and Boost.Describe are nine tenths of what a
# source file of ours parses, GoogleTest and GoogleMock most of the rest in a test: two holder
# targets compile them once, and every target of ours reuses the holder's (the same compiler
# options everywhere make that possible).
option(LUMO_PCH "Precompile the standard and third-party headers every target parses" ON)
set(LUMO_PCH_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <filesystem> <fstream> <functional> <limits> <map> <memory> <mutex> <optional> <set> <span>
  <sstream> <string> <string_view> <thread> <unordered_map> <utility> <variant> <vector>
  <nlohmann/json.hpp> <boost/describe.hpp> <boost/mp11/algorithm.hpp>)
if(LUMO_PCH)
  # A precompiled header serves only sources compiled with its macros: -pthread (_REENTRANT), which
  # the graphics libraries' flags bring to some targets, goes to all.
  add_compile_options(-pthread)
  add_library(lumo_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/PchHolder.cpp)
  target_compile_options(lumo_pch PRIVATE ${LUMO_WARNINGS})
  target_precompile_headers(lumo_pch PRIVATE ${LUMO_PCH_HEADERS})
  # GoogleTest's own definitions (GTEST_HAS_PTHREAD) must be those of the tests that reuse it.
  find_package(GTest REQUIRED)
  add_library(lumo_test_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/PchHolder.cpp)
  target_compile_options(lumo_test_pch PRIVATE ${LUMO_WARNINGS})
  target_link_libraries(lumo_test_pch PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(lumo_test_pch PRIVATE ${LUMO_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
endif()

# Unity builds: the sources of a library or test program are compiled LUMO_UNITY_BATCH at a time as
# one translation unit, so that the templates they share are instantiated and compiled once per
# batch rather than once per file. File-local names (anonymous namespaces, statics) must therefore
# differ between the sources of one library or test program.
option(LUMO_UNITY "Compile the sources of each library and test program in batches" ON)
set(LUMO_UNITY_BATCH 12 CACHE STRING "Sources per batch of the unity builds")

# The batch is the main file, so a type of a source's anonymous namespace held in a field counts
# as coming from a header: GCC's warning about that is meant for real headers only.
function(lumo_unity target)
  if(LUMO_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LUMO_UNITY_BATCH})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# Every target of ours gets the warnings and the precompiled headers (TEST: those of the tests);
# third-party headers are included as system headers.
function(lumo_target_defaults target)
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${LUMO_WARNINGS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  if(LUMO_PCH)
    if(ARG_TEST)
      target_precompile_headers(${target} REUSE_FROM lumo_test_pch)
    else()
      target_precompile_headers(${target} REUSE_FROM lumo_pch)
    endif()
  endif()
endfunction()

# lumo_folder_sources(<variable> [EXCLUDE ...])
# The .cpp files of the calling folder and of its subfolders (its roles and internal/), leaving
# out every subfolder that is a library of its own (one with a CMakeLists.txt) and the files
# named under EXCLUDE (paths from the folder).
function(lumo_folder_sources variable)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${dir} ${dir}/*.cpp)
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${dir} ${dir}/*/CMakeLists.txt)
  set(sources)
  foreach(file IN LISTS found)
    set(keep TRUE)
    foreach(cmakelists IN LISTS nested)
      get_filename_component(library ${cmakelists} DIRECTORY)
      string(FIND "${file}" "${library}/" at)
      if(at EQUAL 0)
        set(keep FALSE)
      endif()
    endforeach()
    if(keep AND NOT file IN_LIST ARG_EXCLUDE)
      list(APPEND sources ${dir}/${file})
    endif()
  endforeach()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# lumo_library(<name> [SOURCES ...] [LINK ...])
# Without SOURCES the folder's sources are taken (lumo_folder_sources).
function(lumo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  if(NOT ARG_SOURCES)
    lumo_folder_sources(ARG_SOURCES)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  lumo_target_defaults(${name})
  lumo_unity(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()

# lumo_test(<name> [SOURCES ...] [LINK ...] [COST seconds] [TIMEOUT seconds] [PER_CASE suites...])
# One test program per code folder (its sources as lumo_library takes them); every test suite
# runs as its own CTest test, its cases in one process, the suites in parallel
# (cmake/SuiteTests.cmake). TIMEOUT is the seconds one case may take. COST, the seconds its
# longest case takes, makes a fresh build's run start the program's suites first, so no long
# suite is left to run alone at the end. The PER_CASE suites run one case per process.
function(lumo_test name)
  cmake_parse_arguments(ARG "" "COST;TIMEOUT" "SOURCES;LINK;PER_CASE" ${ARGN})
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(NOT ARG_SOURCES)
    lumo_folder_sources(ARG_SOURCES)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  lumo_target_defaults(${name} TEST)
  lumo_unity(${name})
  target_link_libraries(${name} PRIVATE lumo_test_support ${ARG_LINK})
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"if(EXISTS [==[$<TARGET_FILE:${name}>]==])
  set(PROGRAM [==[$<TARGET_FILE:${name}>]==])
  set(WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
  set(OUTPUT [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake]==])
  set(LABEL ${name})
  set(TIMEOUT ${ARG_TIMEOUT})
  set(COST ${ARG_COST})
  set(PER_CASE \"${ARG_PER_CASE}\")
  include([==[${LUMO_CMAKE_DIR}/SuiteTests.cmake]==])
  include([==[${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake]==])
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# lumo_benchmark(<name> [SOURCES ...] [LINK ...])
function(lumo_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  lumo_target_defaults(${name})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LINK})
endfunction()

# lumo_link_features(<target>)
# Links every feature library built so far whole, so that the classes they register by name
# at start-up are all in the program. Call it once every code folder has been added.
function(lumo_link_features target)
  set(features foundations/login foundations/personal foundations/exam foundations/activity foundations/course
    foundations/points foundations/circles foundations/form foundations/library foundations/comment foundations/details
    foundations/themes login course exam assessment adventure task training circles/groups circles/posts library
    workbench points personal themes activity)
  foreach(feature IN LISTS features)
    string(REPLACE "/" "_" name ${feature})
    if(TARGET lumo_${name})
      # Whole before the objects; the plain link after them brings what the library needs. One
      # option per library: CMake drops repeated options, so separate "--whole-archive" flags
      # would wrap only the first library.
      target_link_options(${target} PRIVATE
        "SHELL:-Wl,--whole-archive $<TARGET_FILE:lumo_${name}> -Wl,--no-whole-archive")
      target_link_libraries(${target} PRIVATE lumo_${name})
    endif()
  endforeach()
endfunction()
