# Shared build settings and the helpers every folder uses.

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

if(LUMO_SANITIZE AND LUMO_FUZZ)
  message(FATAL_ERROR "LUMO_FUZZ brings its own sanitizers: configure it without LUMO_SANITIZE")
endif()
if(LUMO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(LUMO_SANITIZE=1)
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

# Every target of ours gets the warnings; third-party headers are included as system headers.
function(lumo_target_defaults target)
  target_compile_options(${target} PRIVATE ${LUMO_WARNINGS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# lumo_library(<name> [SOURCES ...] [LINK ...])
# Without SOURCES the .cpp files of the calling folder are taken (not its subfolders).
function(lumo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  lumo_target_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()

# lumo_test(<name> [SOURCES ...] [LINK ...])
# One test program per code folder; every test case runs as its own CTest test, in parallel.
function(lumo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  lumo_target_defaults(${name})
  target_link_libraries(${name} PRIVATE lumo_test_support ${ARG_LINK})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 LABELS ${name})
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
  set(features personal/base themes/base activity/base login course comment exam assessment adventure task
    training circles/groups circles/posts library workbench points personal themes activity)
  foreach(feature IN LISTS features)
    string(REPLACE "/" "_" name ${feature})
    if(TARGET lumo_${name})
      # Whole before the objects; the plain link after them brings what the library needs. One
      # group per library: CMake keeps repeated single options only once, which would leave
      # every library after the first outside the whole-archive switch.
      target_link_options(${target} PRIVATE
        "SHELL:-Wl,--whole-archive $<TARGET_FILE:lumo_${name}> -Wl,--no-whole-archive")
      target_link_libraries(${target} PRIVATE lumo_${name})
    endif()
  endforeach()
endfunction()
