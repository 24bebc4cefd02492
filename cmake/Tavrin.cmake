# Build helpers shared by every area. An area is one static library linked into App and
# into its own test executable; each area declares itself in app/<area>.cmake.

set(TAVRIN_WARNINGS -Wall -Wextra)
if(TAVRIN_WERROR)
  list(APPEND TAVRIN_WARNINGS -Werror)
endif()

# tavrin_add_area(NAME SOURCES files... DEPS targets...)
# Sources are relative to app/.
function(tavrin_add_area name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  list(TRANSFORM A_SOURCES PREPEND ${TAVRIN_APP_DIR}/)
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${TAVRIN_APP_DIR})
  target_compile_options(${name} PRIVATE ${TAVRIN_WARNINGS})
  target_compile_definitions(${name} PUBLIC QT_NO_KEYWORDS ZX_USE_UTF8)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY TAVRIN_AREAS ${name})
endfunction()

# tavrin_add_test(NAME SOURCES files... DEPS targets...)
# Sources are relative to tests/. Every test links the shared test support and its main.
function(tavrin_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  list(TRANSFORM T_SOURCES PREPEND ${TAVRIN_TESTS_DIR}/)
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${TAVRIN_WARNINGS})
  target_link_libraries(${name} PRIVATE ${T_DEPS} test_support GTest::gmock GTest::gtest)
  target_compile_definitions(${name} PRIVATE
    TAVRIN_ARTIFACTS_DIR="${TAVRIN_ARTIFACTS_DIR}"
    TAVRIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TAVRIN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${T_PROPERTIES})
endfunction()

# tavrin_add_artifact_test(NAME SOURCES files... DEPS targets...)
# A test program whose tests write pictures into build/artifacts for a person to look at. Its tests
# carry the label `artifacts` (ctest -L artifacts runs them, -LE artifacts leaves them out) and link
# the shared artifact writer, which loads the bundled fonts the way the app does.
function(tavrin_add_artifact_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT TARGET artifact_support)
    add_library(artifact_support STATIC
      ${TAVRIN_TESTS_DIR}/support/artifact_writer.h ${TAVRIN_TESTS_DIR}/support/artifact_writer.cpp)
    target_compile_options(artifact_support PRIVATE ${TAVRIN_WARNINGS})
    target_link_libraries(artifact_support PUBLIC test_support app_setup Qt6::Widgets GTest::gtest)
  endif()
  tavrin_add_test(${name} SOURCES ${T_SOURCES} DEPS ${T_DEPS} artifact_support PROPERTIES LABELS artifacts)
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
