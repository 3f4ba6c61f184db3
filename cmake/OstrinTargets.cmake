# Helpers that every subsystem folder uses to declare its targets, so that warnings, sanitizers,
# include roots and test properties are set in one place.

set(OSTRIN_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual -Wimplicit-fallthrough -Wformat=2)
if(OSTRIN_WERROR)
  list(APPEND OSTRIN_WARNINGS -Werror)
endif()

set(OSTRIN_SANITIZER_FLAGS)
if(OSTRIN_SANITIZE)
  # The vptr check cannot see the type information of Qt's internal classes (hidden symbols)
  # and reports every Qt object passed through an event filter as of no known type.
  list(APPEND OSTRIN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize=vptr
       -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
endif()
if(OSTRIN_FUZZ)
  list(APPEND OSTRIN_SANITIZER_FLAGS -fsanitize=fuzzer-no-link)
endif()

# Applies the project's compile settings to a target of ours.
function(ostrin_target_defaults target)
  target_compile_options(${target} PRIVATE ${OSTRIN_WARNINGS} ${OSTRIN_SANITIZER_FLAGS})
  target_link_options(${target} PRIVATE ${OSTRIN_SANITIZER_FLAGS})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  if(OSTRIN_KEEP_ASSERTS)
    target_compile_options(${target} PRIVATE -UNDEBUG)
  endif()
endfunction()

# ostrin_library(NAME SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static library (position independent) of one subsystem.
function(ostrin_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  ostrin_target_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# ostrin_platform_service(SERVICE SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# One service of the platform library: target platform_<SERVICE>, folded into the shared
# library ostrin_platform by platform/CMakeLists.txt.
function(ostrin_platform_service service)
  ostrin_library(platform_${service} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY OSTRIN_PLATFORM_PARTS platform_${service})
endfunction()

include(GoogleTest)

# ostrin_test(NAME SOURCES ... [DEPS ...] [LABELS ...] [ENV ...] [TIMEOUT seconds]
#             [PROPERTIES name value ...])
# A GoogleTest executable beside the code it tests. The test main of testing/ lets the binary
# re-run itself as a child process for multi-process tests.
function(ostrin_test name)
  if(OSTRIN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;LABELS;ENV;PROPERTIES" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  ostrin_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} testing_main GTest::gtest GTest::gmock)
  # The test main sets the common environment (offscreen, shared folder, no proxy for the
  # loopback address); ENV adds one more NAME=VALUE for this executable's tests.
  set(properties TIMEOUT ${ARG_TIMEOUT})
  if(ARG_ENV)
    list(APPEND properties ENVIRONMENT "${ARG_ENV}")
  endif()
  # PROPERTIES adds more test properties (a RESOURCE_LOCK, say) to every test of the executable.
  list(APPEND properties ${ARG_PROPERTIES})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# ostrin_fuzzer(NAME SOURCES ... [DEPS ...] [SEEDS dir ...]) — only in the fuzz build. SEEDS are
# folders of starting inputs (read in place, for example the shared feed corpus).
function(ostrin_fuzzer name)
  if(NOT OSTRIN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SEEDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzzers")
  string(REPLACE ";" "\n" seed_lines "${ARG_SEEDS}")
  file(WRITE "${CMAKE_BINARY_DIR}/fuzzers/${name}.seeds" "${seed_lines}\n")
  ostrin_target_defaults(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  add_dependencies(fuzzers ${name})
  set_property(GLOBAL APPEND PROPERTY OSTRIN_FUZZERS ${name})
endfunction()

# ostrin_benchmark(NAME SOURCES ... [DEPS ...]) — Google Benchmark executables, run by
# scripts/bench.sh; each reports its own baseline in the same run.
function(ostrin_benchmark name)
  if(OSTRIN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/benchmarks")
  ostrin_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  add_dependencies(benchmarks ${name})
  set_property(GLOBAL APPEND PROPERTY OSTRIN_BENCHMARKS ${name})
endfunction()
