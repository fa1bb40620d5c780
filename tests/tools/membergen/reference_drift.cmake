# cmake -DGENERATED=... -DCHECKED_IN=... -P reference_drift.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${GENERATED} ${CHECKED_IN} RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u ${CHECKED_IN} ${GENERATED} OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "docs/members.md is not what membergen writes from src/control/core/members.tbi.\n"
    "Refresh it with: cmake --build --preset release --target members_reference\n${diff}")
endif()
