# Run by CTest before it runs the tests: lists the cases of one test program and writes a CTest
# file with one test per test suite, which runs the suite's cases in one process. A process costs
# more to start and to leak-check at exit than most cases take, so a suite is the unit that runs
# in parallel. The list is written again only when the program is newer than it.
#
# Variables: PROGRAM, WORKING_DIR, OUTPUT (the CTest file), LABEL, TIMEOUT (seconds per case),
# COST (seconds of the program's longest case, so that a fresh build starts its suites first),
# PER_CASE (suites whose cases run one process each: those that start the web engine, whose
# start-up outweighs the case and whose state is best not carried from case to case).

if(EXISTS "${OUTPUT}" AND "${OUTPUT}" IS_NEWER_THAN "${PROGRAM}" AND "${OUTPUT}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}"
   AND "${OUTPUT}" IS_NEWER_THAN "${CMAKE_PARENT_LIST_FILE}")
  return()
endif()

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} does not list its tests (${result}):\n${errors}")
endif()

# "Suite." lines (with "  # TypeParam = ..." after typed ones) are followed by indented case
# names; suites whose cases are all disabled are left out.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([^ ]+)" AND suite)
    # Kept before the next MATCHES, which resets the match variables.
    set(case_name "${CMAKE_MATCH_1}")
    if(NOT case_name MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
      if(NOT DEFINED cases_${suite})
        list(APPEND suites "${suite}")
        set(cases_${suite} 0)
        set(names_${suite} "")
      endif()
      math(EXPR cases_${suite} "${cases_${suite}} + 1")
      list(APPEND names_${suite} "${case_name}")
    endif()
  endif()
endforeach()

set(content "")
foreach(suite IN LISTS suites)
  # CTest reads this file under the old policies: no IN_LIST.
  list(FIND PER_CASE "${suite}" per_case_at)
  if(NOT per_case_at EQUAL -1)
    foreach(name IN LISTS names_${suite})
      math(EXPR cost "${COST} + 1")
      string(APPEND content
        "add_test([==[${suite}.${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.${name}]==])\n"
        "set_tests_properties([==[${suite}.${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
        " TIMEOUT ${TIMEOUT} LABELS [==[${LABEL}]==] COST ${cost})\n")
    endforeach()
    continue()
  endif()
  set(cases ${cases_${suite}})
  # Room for every case's own limit would hide a hang for too long; a slow case under load
  # rarely takes more than a third of it.
  math(EXPR timeout "${TIMEOUT} + (${cases} - 1) * ${TIMEOUT} / 3")
  math(EXPR cost "${COST} + ${cases}")
  string(APPEND content
    "add_test([==[${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
    " TIMEOUT ${timeout} LABELS [==[${LABEL}]==] COST ${cost})\n")
endforeach()
if(content STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} lists no tests")
endif()
file(WRITE "${OUTPUT}" "${content}")
