# Runs the table tool (through EMULATOR when one is set) into OUTPUT and fails unless both files are
# byte for byte the checked-in ones in EXPECTED.
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
execute_process(COMMAND ${EMULATOR} "${TOOL}" "${OUTPUT}" RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "unicode-tables failed: ${result}")
endif()
foreach(name UnicodeTables.h UnicodeTables.inc)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}/${name}" "${EXPECTED}/${name}"
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${EXPECTED}/${name} is not the output of unicode-tables")
  endif()
endforeach()
