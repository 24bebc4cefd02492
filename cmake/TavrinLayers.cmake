# What the layering check (scripts/layering/check_layers.py) reads from the build, written when
# CMake generates it. Called once at the end of the top-level CMakeLists.txt, when every target
# exists.
#
#  <dir>/libraries.txt  one line per library the project declares, tab-separated:
#                       maker name type source-dir file, where maker is logic or view for
#                       tavrin_add_logic / tavrin_add_view, resources for the object library
#                       qt_add_resources makes for a library's resources, and plain otherwise.
#  <dir>/sources.txt    one line per library, tab-separated: its name, then every file of its
#                       SOURCES (relative ones are under its source dir): a file belongs to the
#                       library that lists it.
#  <dir>/probes/<lib>.probe  an executable per slice library that links only that library, never
#                       built (EXCLUDE_FROM_ALL). Its link line in build.ninja is the library's link
#                       line as the linker gets it: generator expressions evaluated, transitive
#                       libraries and library files spelled out. Named apart from the library, so
#                       `ninja <lib>` still builds the library.

function(_tavrin_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _tavrin_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(tavrin_write_layering_inputs dir)
  _tavrin_collect_targets(${CMAKE_SOURCE_DIR} targets)
  file(WRITE ${dir}/probe_main.cpp "int main() { return 0; }\n")
  add_library(tavrin_layering_probe_main OBJECT EXCLUDE_FROM_ALL ${dir}/probe_main.cpp)
  set(rows "")
  set(sources "")
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "_LIBRARY$")
      continue()
    endif()
    get_target_property(layer ${t} TAVRIN_LAYER)
    get_target_property(resources ${t} _qt_resource_name)
    if(NOT layer AND resources)
      set(layer resources) # qt_add_resources' object library for the resources of a slice library
    elseif(NOT layer)
      set(layer plain)
    endif()
    get_target_property(source_dir ${t} SOURCE_DIR)
    set(file "-")
    if(type MATCHES "^(STATIC|SHARED|MODULE)_LIBRARY$")
      set(file "$<TARGET_FILE:${t}>")
    endif()
    string(APPEND rows "${layer}\t${t}\t${type}\t${source_dir}\t${file}\n")
    string(APPEND sources "${t}\t$<JOIN:$<TARGET_PROPERTY:${t},SOURCES>,\t>\n")
    if(NOT layer MATCHES "^(logic|view)$")
      continue()
    endif()
    set(probe tavrin_layering_probe_${t})
    add_executable(${probe} EXCLUDE_FROM_ALL $<TARGET_OBJECTS:tavrin_layering_probe_main>)
    target_link_libraries(${probe} PRIVATE ${t})
    set_target_properties(${probe} PROPERTIES
      LINKER_LANGUAGE CXX OUTPUT_NAME ${t}.probe RUNTIME_OUTPUT_DIRECTORY ${dir}/probes
      AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endforeach()
  file(GENERATE OUTPUT ${dir}/libraries.txt CONTENT "${rows}")
  file(GENERATE OUTPUT ${dir}/sources.txt CONTENT "${sources}")
endfunction()
