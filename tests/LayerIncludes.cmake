# The libraries above the engine reach the operating system (the Win32 layer: threads, sleeps, files,
# events) only through the engine's and the console's services: fails, naming each line, when a source of
# theirs includes a header of platform/win32. The C runtime's stand-ins (platform/crt) serve every layer.
# Run with -DROOT=<source root>.
set(libraries mw libsrc2 game2)
set(offending)
foreach(library IN LISTS libraries)
  file(GLOB_RECURSE sources "${ROOT}/code/${library}/*.h" "${ROOT}/code/${library}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]platform/win32/")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH where "${ROOT}" "${source}")
      list(APPEND offending "${where}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(offending)
  list(JOIN offending "\n  " report)
  message(FATAL_ERROR "Win32-layer headers included above the engine:\n  ${report}")
endif()
