# Build helpers shared by every slice. A slice is a folder under app/ with its own CMakeLists.txt
# and two static libraries: the logic (domain, data, application, view/state: QtCore/QtNetwork,
# never QtWidgets) and the view (pages and components). Both are linked into App, and each has
# its own test program under tests/ at the same folder.

set(TAVRIN_WARNINGS -Wall -Wextra)
# Under the sanitizers g++ warns of values it cannot follow (maybe-uninitialized in Qt's own
# headers): warnings stay warnings there, the ordinary build keeps them errors.
if(TAVRIN_WERROR AND NOT TAVRIN_SANITIZE)
  list(APPEND TAVRIN_WARNINGS -Werror)
endif()

# tavrin_glob(<out> [RECURSE] folders...)
# The .h and .cpp files of each folder (relative to the current CMakeLists.txt), picked up again
# at build time when files are added or removed.
function(tavrin_glob out)
  cmake_parse_arguments(G "RECURSE" "" "" ${ARGN})
  set(mode GLOB)
  if(G_RECURSE)
    set(mode GLOB_RECURSE)
  endif()
  set(files)
  foreach(d ${G_UNPARSED_ARGUMENTS})
    file(${mode} f CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND files ${f})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# tavrin_view_glob(<out> folder)
# Everything under <folder>/view except view/state/: the widgets half of a slice.
function(tavrin_view_glob out dir)
  tavrin_glob(files RECURSE ${dir}/view)
  list(FILTER files EXCLUDE REGEX "/view/state/")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# tavrin_logic_glob(<out> folder)
# The logic half of a slice: domain/, data/, application/, support/, view/state/ and the files
# at the slice's root.
function(tavrin_logic_glob out dir)
  tavrin_glob(top ${dir})
  tavrin_glob(files RECURSE ${dir}/domain ${dir}/data ${dir}/application ${dir}/support ${dir}/view/state)
  set(${out} ${top} ${files} PARENT_SCOPE)
endfunction()

function(_tavrin_library name kind)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  set(sources)
  foreach(s ${A_SOURCES})
    if(IS_ABSOLUTE ${s})
      list(APPEND sources ${s})
    else()
      list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${s})
    endif()
  endforeach()
  add_library(${name} STATIC ${sources})
  # One include root: every slice includes by its path under app/ ("core/...", "features/...").
  target_include_directories(${name} PUBLIC ${TAVRIN_APP_DIR})
  target_compile_options(${name} PRIVATE ${TAVRIN_WARNINGS})
  target_compile_definitions(${name} PUBLIC QT_NO_KEYWORDS ZX_USE_UTF8)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY TAVRIN_AREAS ${name})
  # The layering check refuses a library under app/ without this mark (cmake/TavrinLayers.cmake).
  string(TOLOWER ${kind} layer)
  set_target_properties(${name} PROPERTIES TAVRIN_LAYER ${layer})
endfunction()

# tavrin_add_logic(NAME SOURCES files... DEPS targets...)
# A slice's logic library. The layering check fails when its link line holds a Qt widgets library.
function(tavrin_add_logic name)
  _tavrin_library(${name} LOGIC ${ARGN})
endfunction()

# tavrin_add_view(NAME SOURCES files... DEPS targets...)
# A slice's view library: pages and components over QtWidgets.
function(tavrin_add_view name)
  _tavrin_library(${name} VIEW ${ARGN})
endfunction()

# tavrin_add_test(NAME [VIEW] SOURCES files... DEPS targets... [PROPERTIES ...])
# Sources are relative to the current CMakeLists.txt. A logic test program runs on a
# QCoreApplication and cannot reach a widget; VIEW programs get a QApplication.
function(tavrin_add_test name)
  cmake_parse_arguments(T "VIEW" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${TAVRIN_WARNINGS})
  if(T_VIEW)
    set(main test_main_widgets)
  else()
    set(main test_main_core)
  endif()
  target_link_libraries(${name} PRIVATE ${T_DEPS} ${main} test_support GTest::gmock GTest::gtest)
  tavrin_sanitizer_defaults(${name})
  target_compile_definitions(${name} PRIVATE
    TAVRIN_ARTIFACTS_DIR="${TAVRIN_ARTIFACTS_DIR}"
    TAVRIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TAVRIN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${T_PROPERTIES})
endfunction()

# tavrin_add_artifact_test(NAME SOURCES files... DEPS targets...)
# A view test program whose tests write pictures into build/artifacts for a person to look at. Its
# tests carry the label `artifacts` (ctest -L artifacts runs them, -LE artifacts leaves them out) and
# link the shared artifact writer (tests/support), which loads the bundled fonts the way the app does.
function(tavrin_add_artifact_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  tavrin_add_test(${name} VIEW SOURCES ${T_SOURCES} DEPS ${T_DEPS} artifact_support PROPERTIES LABELS artifacts)
endfunction()

# tavrin_add_whole_app_sources(<program> SOURCES files... [INCLUDES folders...] [DEFINES defs...]
#                              [DEPS targets...])
# A folder's tests that build the whole app join one of the two shared programs (whole_app_tests,
# whole_app_artifacts_tests, declared in tests/CMakeLists.txt) instead of a program of their own:
# each links nearly all of the app, so a change below them costs two links instead of one per
# folder. INCLUDES and DEFINES apply to these files alone, so each finds what it found in a program
# of its own and nothing leaks to the others.
function(tavrin_add_whole_app_sources program)
  cmake_parse_arguments(W "" "" "SOURCES;INCLUDES;DEFINES;DEPS" ${ARGN})
  set(files)
  foreach(s ${W_SOURCES})
    if(IS_ABSOLUTE ${s})
      list(APPEND files ${s})
    else()
      list(APPEND files ${CMAKE_CURRENT_SOURCE_DIR}/${s})
    endif()
  endforeach()
  target_sources(${program} PRIVATE ${files})
  # Only the files compiled here: a header or the fonts may be listed by several folders.
  set(compiled ${files})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(W_INCLUDES AND compiled)
    set_source_files_properties(${compiled} TARGET_DIRECTORY ${program} PROPERTIES INCLUDE_DIRECTORIES "${W_INCLUDES}")
  endif()
  if(W_DEFINES AND compiled)
    set_source_files_properties(${compiled} TARGET_DIRECTORY ${program} PROPERTIES COMPILE_DEFINITIONS "${W_DEFINES}")
  endif()
  if(W_DEPS)
    target_link_libraries(${program} PRIVATE ${W_DEPS})
  endif()
endfunction()

# Precompiled headers: the standard and Qt headers nearly every file of an area includes,
# compiled once per area library (the areas differ in Qt modules and include paths, so one
# header cannot be shared between them). ccache hits on a file built with a precompiled header
# only with the sloppiness below, so the launcher carries it.
option(TAVRIN_PCH "Precompile the common standard and Qt headers of each area" OFF)
set(TAVRIN_PCH_LOGIC
  <optional> <functional> <memory> <vector> <variant> <expected> <stdexcept>
  <QObject> <QString> <QStringList> <QList> <QHash> <QVariant> <QPointer> <QUrl> <QDateTime>
  <QJsonObject> <QJsonDocument> <QJsonArray> <QJsonValue> <qcoro/qcorotask.h>)
set(TAVRIN_PCH_VIEW
  <QWidget> <QEvent> <QMouseEvent> <QColor> <QPainter> <QPainterPath> <QVBoxLayout> <QHBoxLayout> <QLabel>)

function(_tavrin_apply_pch)
  get_property(areas GLOBAL PROPERTY TAVRIN_AREAS)
  foreach(area ${areas})
    get_target_property(libs ${area} LINK_LIBRARIES)
    set(headers ${TAVRIN_PCH_LOGIC})
    if("Qt6::Widgets" IN_LIST libs)
      list(APPEND headers ${TAVRIN_PCH_VIEW})
    endif()
    target_precompile_headers(${area} PRIVATE ${headers})
  endforeach()
endfunction()

if(TAVRIN_PCH)
  # After every area has declared itself, wherever that happens.
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _tavrin_apply_pch)
  if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
  endif()
endif()
