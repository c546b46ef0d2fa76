# Run by `cmake --install` before anything is copied: builds what the install copies, so that
# the install works on a build tree that holds only what `scripts/run.sh` built (one program).
# Set by the install rule: SUITE_BUILD_DIR, SUITE_BUILD_CONFIG and SUITE_BUILD_TARGETS.
#
# An install as root (sudo, into /usr/local) into a build tree the user owns does not build:
# the objects it made would belong to root, and the user's next build would fail on them.

execute_process(COMMAND id -u OUTPUT_VARIABLE suite_uid OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND stat -c %u "${SUITE_BUILD_DIR}/CMakeCache.txt" OUTPUT_VARIABLE suite_owner
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(suite_build_command "${CMAKE_COMMAND}" --build "${SUITE_BUILD_DIR}")
if(SUITE_BUILD_CONFIG)
  list(APPEND suite_build_command --config "${SUITE_BUILD_CONFIG}")
endif()
foreach(target ${SUITE_BUILD_TARGETS})
  list(APPEND suite_build_command --target "${target}")
endforeach()
string(REPLACE ";" " " suite_build_line "${suite_build_command}")

if(suite_uid STREQUAL "0" AND NOT suite_owner STREQUAL "" AND NOT suite_owner STREQUAL "0")
  # Root only checks that nothing is missing; building is left to the tree's owner.
  set(suite_missing)
  foreach(file ${SUITE_INSTALLED_FILES})
    if(NOT EXISTS "${file}")
      list(APPEND suite_missing "${file}")
    endif()
  endforeach()
  if(suite_missing)
    string(REPLACE ";" "\n  " suite_missing "${suite_missing}")
    message(FATAL_ERROR "Not built yet:\n  ${suite_missing}\n"
                        "Build the suite as the owner of ${SUITE_BUILD_DIR} first (${suite_build_line}), "
                        "then install again.")
  endif()
  return()
endif()

message(STATUS "Building what is installed: ${suite_build_line}")
execute_process(COMMAND ${suite_build_command} RESULT_VARIABLE suite_built)
if(NOT suite_built EQUAL 0)
  message(FATAL_ERROR "The suite could not be built (${suite_build_line} ended with ${suite_built}); "
                      "nothing was installed.")
endif()
