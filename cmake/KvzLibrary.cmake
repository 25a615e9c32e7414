# Each layer is one static library made of every source below its folders; a new file needs no list edit,
# so parallel work on separate folders never touches the same CMake file.
function(kvz_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c")
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# kvz_add_library(name DIRS dir... [SOURCES file...] [INCLUDE dir] [DEPS target...]): a static library over
# the sources of DIRS and SOURCES, or an interface library while a layer still has headers only. Headers are
# included as "engine/core/String.h" and the like, from the code folder (or from INCLUDE).
function(kvz_add_library name)
  cmake_parse_arguments(arg "" "INCLUDE" "DIRS;SOURCES;DEPS" ${ARGN})
  kvz_sources(srcs ${arg_DIRS})
  list(APPEND srcs ${arg_SOURCES})
  if(NOT arg_INCLUDE)
    set(arg_INCLUDE "${PROJECT_SOURCE_DIR}/code")
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${arg_INCLUDE}")
    target_link_libraries(${name} PUBLIC ${arg_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${arg_INCLUDE}")
    target_link_libraries(${name} INTERFACE ${arg_DEPS})
  endif()
endfunction()
