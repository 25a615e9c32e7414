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

# kvz_batches(out name size [GROUP_DEPTH n] SOURCES file... [SEPARATE file...]): the sources as batches,
# each one generated source that includes up to `size` sources of one group and compiles as one translation
# unit. Most of a compile is the headers a source shares with its neighbours: a batch parses them and
# instantiates their templates once. A group is a source's folder, or with GROUP_DEPTH the first n levels of
# that folder below the calling folder (tests/game2/actor/ and tests/game2/system/flow/ are both game2 at 1),
# so that small neighbouring folders share a batch instead of each paying for the headers alone. So names at
# file scope, including those in unnamed namespaces, must differ between the sources of a group. Each new
# batch starts at a group, so that a source added to one group moves no other group's sources into other
# batches; the batches include their sources by relative path, so a compile cache serves every checkout
# whose build folder lies at the same place in the tree. SEPARATE sources (those with compile settings of
# their own) and C sources compile alone; a size of 1 compiles every source alone.
function(kvz_batches out name size)
  cmake_parse_arguments(arg "" "GROUP_DEPTH" "SOURCES;SEPARATE" ${ARGN})
  set(batch_dir "${CMAKE_CURRENT_BINARY_DIR}/batches/${name}")
  set(result ${arg_SEPARATE})
  set(members)
  set(group)
  set(index 0)
  list(SORT arg_SOURCES)
  list(APPEND arg_SOURCES "<end>")
  foreach(src IN LISTS arg_SOURCES)
    if(src IN_LIST arg_SEPARATE)
      continue()
    endif()
    if(src MATCHES "\\.c$")
      list(APPEND result "${src}")
      continue()
    endif()
    get_filename_component(src_group "${src}" DIRECTORY)
    if(arg_GROUP_DEPTH AND NOT src STREQUAL "<end>")
      file(RELATIVE_PATH src_group "${CMAKE_CURRENT_SOURCE_DIR}" "${src_group}")
      string(REPLACE "/" ";" levels "${src_group}")
      list(SUBLIST levels 0 ${arg_GROUP_DEPTH} levels)
      string(REPLACE ";" "/" src_group "${levels}")
    endif()
    list(LENGTH members count)
    if(count GREATER 0 AND (src STREQUAL "<end>" OR NOT src_group STREQUAL group OR count EQUAL size))
      set(content "")
      foreach(member IN LISTS members)
        file(RELATIVE_PATH rel "${batch_dir}" "${member}")
        string(APPEND content "#include \"${rel}\"\n")
      endforeach()
      set(batch "${batch_dir}/batch${index}.cpp")
      file(CONFIGURE OUTPUT "${batch}" CONTENT "${content}" @ONLY)
      list(APPEND result "${batch}")
      math(EXPR index "${index} + 1")
      set(members)
    endif()
    set(group "${src_group}")
    list(APPEND members "${src}")
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# A library compiles in batches of up to KVZ_LIBRARY_BATCH sources of one folder (kvz_batches): a cold build
# of the libraries costs a fraction of compiling every source alone, which matters most on a machine with
# few cores. 1 compiles every source alone.
set(KVZ_LIBRARY_BATCH 8 CACHE STRING "Library sources of one folder compiled as one translation unit")
# The standard headers most library sources include, compiled once per library as its precompiled header:
# even a batch spends most of its parse on them (a batch of five motion sources: 0.8 s of its 1.0 s), and a
# cold build of the libraries takes about a third less processor time. Every C++ source of a library sees
# them, so a source that forgets one of them still compiles here.
set(KVZ_LIBRARY_PCH algorithm atomic cmath cstdint cstdio cstdlib cstring memory new string vector)

# kvz_add_library(name DIRS dir... [SOURCES file...] [SEPARATE file...] [INCLUDE dir] [DEPS target...]): a
# static library over the sources of DIRS and SOURCES, compiled in batches, or an interface library while a
# layer still has headers only. SEPARATE names sources (relative to the calling folder) that compile alone,
# for compile settings of their own. Headers are included as "engine/core/String.h" and the like, from the
# code folder (or from INCLUDE).
function(kvz_add_library name)
  cmake_parse_arguments(arg "" "INCLUDE" "DIRS;SOURCES;DEPS;SEPARATE" ${ARGN})
  kvz_sources(srcs ${arg_DIRS})
  list(APPEND srcs ${arg_SOURCES})
  if(srcs)
    list(TRANSFORM arg_SEPARATE PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    kvz_batches(srcs ${name} ${KVZ_LIBRARY_BATCH} SOURCES ${srcs} SEPARATE ${arg_SEPARATE})
  endif()
  if(NOT arg_INCLUDE)
    set(arg_INCLUDE "${PROJECT_SOURCE_DIR}/code")
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${arg_INCLUDE}")
    set(pch)
    foreach(header IN LISTS KVZ_LIBRARY_PCH)
      list(APPEND pch "$<$<COMPILE_LANGUAGE:CXX>:<${header}>>")
    endforeach()
    target_precompile_headers(${name} PRIVATE ${pch})
    target_link_libraries(${name} PUBLIC ${arg_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${arg_INCLUDE}")
    target_link_libraries(${name} INTERFACE ${arg_DEPS})
  endif()
endfunction()
