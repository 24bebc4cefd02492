# How the programs link. About forty programs link most of the app, so after a one-file change the
# links are most of the wait: a fast linker, and debug information kept out of them.

# mold, else lld, else the compiler's own linker, so a machine without either still builds.
# -DTAVRIN_LINKER=<name> asks for one (bfd, gold, lld, mold); -DTAVRIN_LINKER=default keeps the
# compiler's.
set(TAVRIN_LINKER "" CACHE STRING "Linker passed to -fuse-ld (empty: mold, then lld, when present)")
include(CheckLinkerFlag)
if(TAVRIN_LINKER STREQUAL "default")
  set(linkers)
elseif(TAVRIN_LINKER)
  set(linkers ${TAVRIN_LINKER})
else()
  set(linkers mold lld)
endif()
set(TAVRIN_LINKER_USED default)
foreach(linker ${linkers})
  check_linker_flag(CXX -fuse-ld=${linker} TAVRIN_LINKER_${linker}_WORKS)
  if(TAVRIN_LINKER_${linker}_WORKS)
    add_link_options(-fuse-ld=${linker})
    set(TAVRIN_LINKER_USED ${linker})
    break()
  endif()
endforeach()
if(TAVRIN_LINKER AND NOT TAVRIN_LINKER STREQUAL "default" AND TAVRIN_LINKER_USED STREQUAL "default")
  message(FATAL_ERROR "The linker ${TAVRIN_LINKER} asked for with TAVRIN_LINKER does not link here")
endif()
message(STATUS "Linker: ${TAVRIN_LINKER_USED}")

# The debug information stays in a .dwo file beside each object (gdb reads it there); the links
# only carry the line tables, the name index and a reference. ccache caches the .dwo with its
# object.
option(TAVRIN_SPLIT_DWARF "Keep debug information in .dwo files beside the objects, out of the links" ON)
include(CheckCXXCompilerFlag)
if(TAVRIN_SPLIT_DWARF)
  check_cxx_compiler_flag(-gsplit-dwarf TAVRIN_SPLIT_DWARF_WORKS)
  if(TAVRIN_SPLIT_DWARF_WORKS)
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-gsplit-dwarf>)
  endif()
endif()
# What debug information is left in a program is mostly the name index; compressed, libApp takes
# 65 MB instead of 420 MB (and 190 MB with all of it in the program), for half a second of link.
add_link_options(LINKER:--compress-debug-sections=zlib)

# The static libraries are thin archives: the archive names its objects where they are instead of
# copying them (40–70 MB for a slice's screens) after every change, 0.65 → 0.2 s for the till's.
# They live in the build folder only: nothing installs or ships a static library.
option(TAVRIN_THIN_ARCHIVES "Make the static libraries thin archives" ON)
if(TAVRIN_THIN_ARCHIVES)
  set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endif()
