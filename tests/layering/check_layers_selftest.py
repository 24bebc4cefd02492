#!/usr/bin/env python3
"""Runs the layering check over a small project that holds every way past the layers the check
must catch, one case a row of CASES, beside a base that holds only what the layers allow. The
project is written into a temporary folder (so no file of the project itself holds a forbidden
include) and configured with the project's own CMake helpers (cmake/Tavrin.cmake,
cmake/TavrinLayers.cmake), so the link lines are the ones a real build hands the linker.

Passes when the check fails on exactly the lines of every case and on nothing of the base."""
import argparse
import os
import subprocess
import sys
import tempfile

p = argparse.ArgumentParser()
for arg in ("--checker", "--qt-include", "--source", "--cmake", "--ninja", "--cxx"):
    p.add_argument(arg, required=True)
a = p.parse_args()

# Everything here is allowed: a listed crossing, on an include or on a link line reached through a
# core library, an include of the slice's own files by a relative path, the app's wiring including
# every slice, a container state including a header of ours without widgets, a comment or a string
# that mentions sl(), a locator named sl handed in, captured, taken by address or shadowed by a local,
# plugins made with add_library or with a helper of their own, the object library of a slice's Qt
# resources, and a violation listed as left to remove.
BASE = {
    "CMakeLists.txt": f"""cmake_minimum_required(VERSION 3.25)
project(fixture LANGUAGES CXX)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(TAVRIN_APP_DIR ${{CMAKE_SOURCE_DIR}}/app)
include({a.source}/cmake/Tavrin.cmake)
# Stands in for Qt's own imported targets.
add_library(Qt6::Widgets SHARED IMPORTED)
set_target_properties(Qt6::Widgets PROPERTIES IMPORTED_LOCATION ${{CMAKE_SOURCE_DIR}}/lib/libQt6Widgets.so.6)
function(fixture_add_plugin name)
  add_library(${{name}} MODULE ${{ARGN}})
endfunction()
add_subdirectory(app)
foreach(outside extras tests)
  if(EXISTS ${{CMAKE_SOURCE_DIR}}/${{outside}}/CMakeLists.txt)
    add_subdirectory(${{outside}})
  endif()
endforeach()
include({a.source}/cmake/TavrinLayers.cmake)
tavrin_write_layering_inputs(${{CMAKE_BINARY_DIR}}/layering)
""",
    "lib/libQt6Widgets.so.6": "",
    "app/main.cpp": "int main() { return 0; }\n",
    "app/core/CMakeLists.txt": """tavrin_add_logic(core_base SOURCES base.cpp)
tavrin_add_logic(core_session SOURCES app_session/domain/snapshot.cpp DEPS core_base feature_alpha_domain)
tavrin_add_view(core_kit SOURCES utils/kit.cpp DEPS core_base Qt6::Widgets)
# What qt_add_resources makes for the kit's pictures.
add_library(core_kit_resources_1 OBJECT utils/kit_resources.cpp)
set_property(TARGET core_kit_resources_1 APPEND PROPERTY _qt_resource_name kit_pictures)
""",
    "app/core/base.cpp": "",
    "app/core/utils/kit.cpp": "#include <QWidget>\n",
    "app/core/utils/kit_resources.cpp": "",
    "app/core/utils/widgets/kit_button.h": '#pragma once\n#include "kit_frame.h"\n',
    "app/core/utils/widgets/kit_frame.h": "#pragma once\n#include <QFrame>\n",
    "app/core/utils/text.h": "#pragma once\n#include <QString>\n",
    "app/core/app_session/domain/snapshot.h": '#pragma once\n#include "features/alpha/domain/user.h"\n',
    "app/core/app_session/domain/snapshot.cpp": '#include "snapshot.h"\n',
    "app/core/di/service_locator.h": "#pragma once\nnamespace tavrin {\nclass ServiceLocator;\nServiceLocator& sl();\n}\n",
    "app/core/printing/driver/CMakeLists.txt": "add_library(PrinterDriver MODULE driver.cpp)\nfixture_add_plugin(ReceiptPlugin receipt.cpp)\n",
    "app/core/printing/driver/driver.cpp": "",
    "app/core/printing/driver/receipt.cpp": "",
    "app/features/alpha/CMakeLists.txt": """tavrin_add_logic(feature_alpha_domain SOURCES domain/user.cpp)
tavrin_add_logic(feature_alpha SOURCES data/user_model.cpp DEPS feature_alpha_domain core_base)
tavrin_add_view(feature_alpha_view SOURCES view/user_card.cpp DEPS feature_alpha core_kit Qt6::Widgets)
""",
    "app/features/alpha/domain/user.h": '#pragma once\n#include "core/app_session/domain/snapshot.h"\n#include <QString>\n',
    "app/features/alpha/domain/user.cpp": '#include "user.h"\n',
    "app/features/alpha/domain/entities/name.h": "#pragma once\n",
    "app/features/alpha/domain/legacy.h": '#pragma once\n#include "core/components/database/src/tables/all_tables.h"\n',
    "app/features/alpha/data/user_model.h": '#pragma once\n#include "../domain/user.h"\n#include <QJsonObject>\n',
    "app/features/alpha/data/user_model.cpp":
        '#include "features/alpha/data/user_model.h"\n'
        'namespace tavrin { class ServiceLocator; }\n'
        '// the caller hands in the locator; sl() is read at start-up only\n'
        'static const char* kSheet = R"(QLabel { color: red; } /* sl() */ )";\n'
        'void take(tavrin::ServiceLocator& sl) { auto* held = &sl; auto f = [&sl, held] { (void)sl; (void)held; }; f(); (void)kSheet; }\n'
        'void lay() { int* sl = nullptr; (void)sl; }\n'
        'static const char* kWord = "tavrin::sl()"; static int k = 1\'000;\n',
    "app/features/alpha/application/rename.h": '#pragma once\n#include "features/alpha/domain/user.h"\n',
    "app/features/alpha/view/state/user_state.h":
        '#pragma once\n#include <QObject>\n#include "features/alpha/domain/user.h"\n#include "core/utils/text.h"\n',
    "app/features/alpha/view/user_card.h": '#pragma once\n#include <QWidget>\n#include "state/user_state.h"\n',
    "app/features/alpha/view/user_card.cpp": '#include "user_card.h"\n',
    "app/features/beta/CMakeLists.txt": "tavrin_add_logic(feature_beta SOURCES data/beta.cpp DEPS core_session)\n",
    "app/features/beta/data/beta.cpp": "",
    "app/features/beta/view/page.h": '#pragma once\n#include <QWidget>\n#include "features/alpha/domain/entities/name.h"\n',
    "app/app/composition/beta_composition.h":
        '#pragma once\n#include "features/beta/view/page.h"\n#include "features/alpha/view/user_card.h"\n',
    "app/injection_container.h": "#pragma once\n",
    "app/app_setup/boot.h": "#pragma once\n",
    "app/app_setup/boot.cpp": '#include "core/di/service_locator.h"\nvoid boot() { (void)tavrin::sl(); }\n',
    "app/CMakeLists.txt": None,  # written below: every folder with a CMakeLists.txt, and the product library
}

CROSSINGS = """# The fixture's crossings.
core/app_session/ -> features/alpha/domain/  # the session carries the sign-in entities
target:core_session -> target:feature_alpha_domain  # the same crossing on the link line
features/ -> features/alpha/domain/entities/  # every slice reads the shared entities
target:App -> add_library  # the product library every slice is linked into
core/utils/ -> features/beta/view/
[left to remove]
features/alpha/domain/legacy.h -> core/components/database/src/tables/all_tables.h  # leaves with the error model
features/alpha/domain/ -> core/networking/  # a whole folder may not wait
features/alpha/domain/gone.h -> core/networking/rest_client.h  # mended already
"""


def crossing_line(text):
    return next(n for n, line in enumerate(CROSSINGS.splitlines(), 1) if line.startswith(text))


# (the way past the layers, files it adds, lines the check must print)
CASES = [
    ("a relative include into a sibling slice",
     {"app/features/beta/view/sibling.cpp": '#include "../../alpha/view/user_card.h"\n'},
     ["features/beta/view/sibling.cpp:1: feature-includes-feature: features/alpha/view/user_card.h"]),
    ("a relative include from core into a feature",
     {"app/core/utils/reader.cpp": '#include "kit.h"\n#include "../../features/alpha/view/user_card.h"\n'},
     ["core/utils/reader.cpp:2: core-includes-feature: features/alpha/view/user_card.h"]),
    ("an angled include that climbs out of its slice",
     {"app/features/beta/view/climb.cpp": "#include <features/beta/../alpha/view/user_card.h>\n"},
     ["features/beta/view/climb.cpp:1: feature-includes-feature: features/alpha/view/user_card.h"]),
    ("#include MACRO, in a slice and in the app's wiring",
     {"app/features/alpha/view/macro.cpp": '#define CARD "features/beta/view/page.h"\n#include CARD\n',
      "app/app/root/wiring.cpp": "#  include PAGE_HEADER // chosen by the build\n"},
     ["features/alpha/view/macro.cpp:2: macro-include: #include CARD",
      "app/root/wiring.cpp:1: macro-include: #include PAGE_HEADER"]),
    ("a path through a listed feature crossing with ..",
     {"app/features/beta/view/through.cpp": '#include "features/alpha/domain/entities/../../data/user_model.h"\n'},
     ["features/beta/view/through.cpp:1: feature-includes-feature: features/alpha/data/user_model.h"]),
    ("a path through the listed core crossing with ..",
     {"app/core/app_session/domain/through.h": '#pragma once\n#include "features/alpha/domain/../view/user_card.h"\n'},
     ["core/app_session/domain/through.h:2: core-includes-feature: features/alpha/view/user_card.h",
      "core/app_session/domain/through.h:2: domain-includes-outer: features/alpha/view/user_card.h"]),
    ('a quoted "QtWidgets/QWidget" and "QLabel" in view/state',
     {"app/features/alpha/view/state/quoted.h": '#pragma once\n#include "QtWidgets/QWidget"\n#include "QLabel"\n'},
     ['features/alpha/view/state/quoted.h:2: state-includes-widgets: "QtWidgets/QWidget"',
      'features/alpha/view/state/quoted.h:3: state-includes-widgets: "QLabel"']),
    ("widget headers in data/, application/ and support/",
     {"app/features/alpha/data/painter.cpp": "#include <QPushButton>\n",
      "app/features/alpha/application/ask.cpp": "#include <QtWidgets/QMessageBox>\n",
      "app/core/app_session/support/dialog.h": "#pragma once\n#include <QPrintDialog>\n"},
     ["features/alpha/data/painter.cpp:1: data-includes-widgets: <QPushButton>",
      "features/alpha/application/ask.cpp:1: application-includes-widgets: <QtWidgets/QMessageBox>",
      "core/app_session/support/dialog.h:2: support-includes-widgets: <QPrintDialog>"]),
    ("a widget header in domain/",
     {"app/features/alpha/domain/badge.h": "#pragma once\n#include <QLabel>\n"},
     ["features/alpha/domain/badge.h:2: domain-includes-widgets: <QLabel>"]),
    ("a database header in domain/",
     {"app/features/alpha/domain/store.h": '#pragma once\n#include "core/components/database/src/connection/app_database.h"\n'
                                           "#include <QSqlQuery>\n#include <SQLiteCpp/Database.h>\n"},
     ["features/alpha/domain/store.h:2: domain-includes-database: core/components/database/src/connection/app_database.h",
      "features/alpha/domain/store.h:3: domain-includes-database: <QSqlQuery>",
      "features/alpha/domain/store.h:4: domain-includes-database: <SQLiteCpp/Database.h>"]),
    ("a networking header in domain/",
     {"app/features/alpha/domain/remote.h": '#pragma once\n#include "core/networking/rest_client.h"\n#include <QNetworkReply>\n'},
     ["features/alpha/domain/remote.h:2: domain-includes-networking: core/networking/rest_client.h",
      "features/alpha/domain/remote.h:3: domain-includes-networking: <QNetworkReply>"]),
    ("domain/ including data/ and view/",
     {"app/features/alpha/domain/outer.h": '#pragma once\n#include "../data/user_model.h"\n#include "features/alpha/view/state/user_state.h"\n'},
     ["features/alpha/domain/outer.h:2: domain-includes-outer: features/alpha/data/user_model.h",
      "features/alpha/domain/outer.h:3: domain-includes-outer: features/alpha/view/state/user_state.h"]),
    ("application/ including a container's state or a page",
     {"app/features/alpha/application/finish.h":
          '#pragma once\n#include "features/alpha/view/state/user_state.h"\n#include "../view/user_card.h"\n'},
     ["features/alpha/application/finish.h:2: application-includes-view: features/alpha/view/state/user_state.h",
      "features/alpha/application/finish.h:3: application-includes-view: features/alpha/view/user_card.h"]),
    ("view/state including a page",
     {"app/features/alpha/view/state/peek.h": '#pragma once\n#include "../user_card.h"\n'},
     ["features/alpha/view/state/peek.h:2: logic-includes-view: features/alpha/view/user_card.h"]),
    ("a new violation beside one left to remove",
     {"app/features/alpha/domain/fresh.h": '#pragma once\n#include "core/components/database/src/tables/all_tables.h"\n'},
     ["features/alpha/domain/fresh.h:2: domain-includes-database: core/components/database/src/tables/all_tables.h"]),
    ("tavrin::sl() read outside app/app_setup",
     {"app/features/alpha/view/reader.cpp": '#include "core/di/service_locator.h"\nvoid open() {\n    auto& l = tavrin::sl();\n    (void)l;\n}\n',
      "app/core/utils/alias.cpp": "using tavrin::sl;\n"},
     ["features/alpha/view/reader.cpp:3: sl-outside-setup: the process locator is read in app/app_setup only",
      "core/utils/alias.cpp:1: sl-outside-setup: the process locator is read in app/app_setup only"]),
    ("a generator expression on a logic library's link line",
     {"app/features/gamma/CMakeLists.txt": 'tavrin_add_logic(feature_gamma SOURCES g.cpp DEPS "$<$<BOOL:ON>:Qt6::Widgets>")\n',
      "app/features/gamma/g.cpp": ""},
     ["features/gamma/CMakeLists.txt: logic-links-widgets: feature_gamma links Qt6Widgets"]),
    ("a library file on a logic library's link line",
     {"app/features/delta/CMakeLists.txt": "tavrin_add_logic(feature_delta SOURCES d.cpp DEPS ${CMAKE_SOURCE_DIR}/lib/libQt6Widgets.so.6)\n",
      "app/features/delta/d.cpp": ""},
     ["features/delta/CMakeLists.txt: logic-links-widgets: feature_delta links Qt6Widgets"]),
    ("widgets reached through a view library",
     {"app/features/epsilon/CMakeLists.txt": "tavrin_add_logic(feature_epsilon SOURCES e.cpp DEPS feature_alpha_view)\n",
      "app/features/epsilon/e.cpp": ""},
     ["features/epsilon/CMakeLists.txt: logic-links-widgets: feature_epsilon links Qt6Widgets",
      "features/epsilon/CMakeLists.txt: feature-links-feature: feature_epsilon links feature_alpha, "
      "feature_alpha_domain, feature_alpha_view"]),
    ("a generator expression from a core library to a feature",
     {"app/core/reports/CMakeLists.txt": 'tavrin_add_logic(core_reports SOURCES r.cpp DEPS "$<1:feature_beta>")\n',
      "app/core/reports/r.cpp": ""},
     ["core/reports/CMakeLists.txt: core-links-feature: core_reports links feature_beta"]),
    ("a slice library made with plain add_library",
     {"app/features/plain/CMakeLists.txt": "add_library(feature_plain STATIC p.cpp)\ntarget_link_libraries(feature_plain PUBLIC Qt6::Widgets)\n",
      "app/features/plain/p.cpp": "",
      "app/core/shortcut/CMakeLists.txt": "add_library(core_shortcut INTERFACE)\n"},
     ["features/plain/CMakeLists.txt: plain-library: feature_plain (STATIC_LIBRARY) is not made by tavrin_add_logic or tavrin_add_view",
      "core/shortcut/CMakeLists.txt: plain-library: core_shortcut (INTERFACE_LIBRARY) is not made by tavrin_add_logic or tavrin_add_view"]),
    ("a plain add_library passed off as a slice's with the helpers' mark",
     {"app/features/sham/CMakeLists.txt": "add_library(feature_sham STATIC s.cpp)\n"
                                          "set_target_properties(feature_sham PROPERTIES TAVRIN_LAYER logic)\n",
      "app/features/sham/s.cpp": ""},
     ["features/sham/CMakeLists.txt:2: layer-mark-by-hand: TAVRIN_LAYER is set by tavrin_add_logic / tavrin_add_view only"]),
    ("a feature library linking another's, its function declared by hand",
     {"app/features/zeta/CMakeLists.txt": "tavrin_add_logic(feature_zeta SOURCES data/z.cpp)\n"
                                          "target_link_libraries(feature_zeta PUBLIC feature_beta)\n",
      "app/features/zeta/data/z.cpp": "int betaTotal();\nint zetaTotal() { return betaTotal(); }\n"},
     ["features/zeta/CMakeLists.txt: feature-links-feature: feature_zeta links feature_beta"]),
    ("a view library linking another slice's view library",
     {"app/features/eta/CMakeLists.txt": "tavrin_add_view(feature_eta_view SOURCES view/e.cpp DEPS feature_alpha_view)\n",
      "app/features/eta/view/e.cpp": "void showUserCard();\nvoid show() { showUserCard(); }\n"},
     ["features/eta/CMakeLists.txt: feature-links-feature: feature_eta_view links feature_alpha, "
      "feature_alpha_domain, feature_alpha_view"]),
    ("a feature including the composition, core including the start-up and the container",
     {"app/features/beta/data/wire.cpp": '#include "app/composition/beta_composition.h"\n',
      "app/core/utils/boot_peek.cpp": '#include "app_setup/boot.h"\n#include "injection_container.h"\n'},
     ["features/beta/data/wire.cpp:1: feature-includes-app: app/composition/beta_composition.h",
      "features/beta/data/wire.cpp:1: data-includes-widgets: app/composition/beta_composition.h (reaches <QWidget>)",
      "core/utils/boot_peek.cpp:1: core-includes-app: app_setup/boot.h",
      "core/utils/boot_peek.cpp:2: core-includes-app: injection_container.h"]),
    ("a new header of the app's root that includes another feature",
     {"app/app/root/alpha_card.h": '#pragma once\n#include "features/alpha/view/user_card.h"\n',
      "app/features/beta/view/card_host.cpp": '#include "app/root/alpha_card.h"\n'},
     ["features/beta/view/card_host.cpp:1: feature-includes-app: app/root/alpha_card.h"]),
    ("an extra include folder on a library",
     {"app/features/theta/CMakeLists.txt": "tavrin_add_logic(feature_theta SOURCES data/t.cpp)\n"
                                           "target_include_directories(feature_theta PRIVATE ${TAVRIN_APP_DIR}/features/alpha)\n",
      "app/features/theta/data/t.cpp": '#include "data/user_model.h"\n'},
     ["features/theta/data/t.cpp:1: feature-includes-feature: features/alpha/data/user_model.h",
      "features/theta/CMakeLists.txt: include-folder: feature_theta searches features/alpha; app/ is the one include root"]),
    ("a header and a source generated into the build folder",
     {"app/features/iota/CMakeLists.txt":
          'file(WRITE ${CMAKE_BINARY_DIR}/gen/iota/peek.h "#pragma once\\n#include \\"features/alpha/view/user_card.h\\"\\n")\n'
          'file(WRITE ${CMAKE_BINARY_DIR}/gen/iota_extra.cpp "#include \\"features/alpha/data/user_model.h\\"\\n")\n'
          "tavrin_add_logic(feature_iota SOURCES data/i.cpp ${CMAKE_BINARY_DIR}/gen/iota_extra.cpp)\n"
          "target_include_directories(feature_iota PRIVATE ${CMAKE_BINARY_DIR}/gen/iota)\n",
      "app/features/iota/data/i.cpp": '#include "peek.h"\n'},
     ["build/gen/iota/peek.h:2: feature-includes-feature: features/alpha/view/user_card.h",
      "build/gen/iota_extra.cpp:1: feature-includes-feature: features/alpha/data/user_model.h",
      "features/iota/data/i.cpp:1: data-includes-widgets: build/gen/iota/peek.h (reaches <QWidget>)"]),
    ("a header forced in by a compile flag",
     {"app/features/mu/CMakeLists.txt": "tavrin_add_logic(feature_mu SOURCES data/m.cpp)\n"
                                        "target_compile_options(feature_mu PRIVATE -include features/alpha/view/user_card.h)\n",
      "app/features/mu/data/m.cpp": ""},
     ["features/mu/data/m.cpp:0: feature-includes-feature: features/alpha/view/user_card.h",
      "features/mu/data/m.cpp:0: logic-includes-view: features/alpha/view/user_card.h"]),
    ("another slice's header precompiled into a library",
     {"app/features/kappa/CMakeLists.txt": "tavrin_add_logic(feature_kappa SOURCES data/k.cpp)\n"
                                           "target_precompile_headers(feature_kappa PRIVATE <features/alpha/data/user_model.h>)\n",
      "app/features/kappa/data/k.cpp": ""},
     ["build/app/features/kappa/CMakeFiles/feature_kappa.dir/cmake_pch.hxx:5: feature-includes-feature: features/alpha/data/user_model.h"]),
    ("a kit header included from view/state",
     {"app/features/alpha/view/state/styled.h": '#pragma once\n#include "core/utils/widgets/kit_button.h"\n'},
     ["features/alpha/view/state/styled.h:2: state-includes-widgets: core/utils/widgets/kit_button.h (reaches <QFrame>)"]),
    ("a library declared outside app/, linked by a slice and by the product",
     {"extras/CMakeLists.txt": "add_library(extras_shared STATIC shared.cpp)\nadd_library(extras_direct STATIC direct.cpp)\n"
                               "target_link_libraries(App PRIVATE extras_direct)\n",
      "extras/shared.cpp": "", "extras/direct.cpp": "",
      "app/features/lambda/CMakeLists.txt": "tavrin_add_logic(feature_lambda SOURCES l.cpp DEPS extras_shared)\n",
      "app/features/lambda/l.cpp": ""},
     ["features/lambda/CMakeLists.txt: library-outside-app: feature_lambda links extras_shared, declared outside app/",
      "CMakeLists.txt: library-outside-app: App links extras_direct, declared outside app/"]),
    ("another slice's source compiled into a library, from its own list and from the other's",
     {"app/features/nu/CMakeLists.txt": "tavrin_add_logic(feature_nu SOURCES data/n.cpp)\n"
                                        "target_sources(feature_nu PRIVATE ${TAVRIN_APP_DIR}/features/alpha/data/user_model.cpp)\n",
      "app/features/nu/data/n.cpp": "",
      "app/features/xi/CMakeLists.txt": "tavrin_add_logic(feature_xi SOURCES data/x.cpp)\n"
                                        "target_sources(feature_nu PRIVATE data/slipped.cpp)\n",
      "app/features/xi/data/x.cpp": "", "app/features/xi/data/slipped.cpp": ""},
     ["features/nu/CMakeLists.txt: source-of-another-area: feature_nu compiles features/alpha/data/user_model.cpp",
      "features/nu/CMakeLists.txt: source-of-another-area: feature_nu compiles features/xi/data/slipped.cpp"]),
    ("another library's objects taken into a slice library",
     {"app/features/pi/CMakeLists.txt": "tavrin_add_logic(feature_pi SOURCES data/p.cpp)\n"
                                        "target_sources(feature_pi PRIVATE $<TARGET_OBJECTS:feature_alpha>)\n"
                                        "target_link_libraries(feature_pi INTERFACE $<TARGET_OBJECTS:feature_beta>)\n",
      "app/features/pi/data/p.cpp": "",
      "app/core/objects/CMakeLists.txt": "tavrin_add_logic(core_objects SOURCES o.cpp)\n"
                                         "target_sources(core_objects PRIVATE $<TARGET_OBJECTS:feature_beta>)\n",
      "app/core/objects/o.cpp": ""},
     ["features/pi/CMakeLists.txt: feature-links-feature: feature_pi links feature_alpha, feature_beta",
      "core/objects/CMakeLists.txt: core-links-feature: core_objects links feature_beta"]),
    ("another library's object file named as a source",
     {"app/features/phi/CMakeLists.txt": "set(taken ${CMAKE_BINARY_DIR}/app/features/alpha/CMakeFiles/feature_alpha.dir/data/user_model.cpp.o)\n"
                                         "set_source_files_properties(${taken} PROPERTIES GENERATED ON EXTERNAL_OBJECT ON)\n"
                                         "tavrin_add_logic(feature_phi SOURCES data/f.cpp ${taken})\n",
      "app/features/phi/data/f.cpp": ""},
     ["features/phi/CMakeLists.txt: feature-links-feature: feature_phi links feature_alpha"]),
    ("another slice's archive named in link options",
     {"app/features/rho/CMakeLists.txt": "tavrin_add_logic(feature_rho SOURCES data/r.cpp)\n"
                                         'target_link_options(feature_rho INTERFACE "LINKER:--whole-archive,$<TARGET_FILE:feature_alpha>,--no-whole-archive")\n'
                                         "target_link_options(feature_rho INTERFACE -L$<TARGET_FILE_DIR:feature_beta> -l:libfeature_beta.a)\n"
                                         'target_link_libraries(feature_rho INTERFACE "-Xlinker $<TARGET_FILE:feature_alpha_domain>")\n',
      "app/features/rho/data/r.cpp": "",
      "app/features/tau/CMakeLists.txt": "tavrin_add_logic(feature_tau SOURCES data/t.cpp)\n"
                                         "target_link_options(feature_tau INTERFACE -L$<TARGET_FILE_DIR:feature_beta> -lfeature_beta)\n"
                                         'target_link_options(feature_tau INTERFACE "SHELL:-Xlinker -l -Xlinker feature_alpha")\n',
      "app/features/tau/data/t.cpp": ""},
     ["features/rho/CMakeLists.txt: feature-links-feature: feature_rho links feature_alpha, feature_alpha_domain, feature_beta",
      "features/tau/CMakeLists.txt: feature-links-feature: feature_tau links feature_alpha, feature_beta"]),
    ("another slice's archive handed to the archiver",
     {"app/features/omega/CMakeLists.txt": "tavrin_add_logic(feature_omega SOURCES data/o.cpp)\n"
                                           "set_target_properties(feature_omega PROPERTIES STATIC_LIBRARY_OPTIONS $<TARGET_FILE:feature_beta>)\n",
      "app/features/omega/data/o.cpp": ""},
     ["features/omega/CMakeLists.txt: feature-links-feature: feature_omega links feature_beta"]),
    ("another slice's object library linked, one that passes as its resources",
     {"app/features/chi/CMakeLists.txt": "tavrin_add_logic(feature_chi SOURCES data/c.cpp)\n"
                                         "add_library(feature_chi_resources_1 OBJECT data/pictures.cpp)\n"
                                         "set_property(TARGET feature_chi_resources_1 APPEND PROPERTY _qt_resource_name chi_pictures)\n",
      "app/features/chi/data/c.cpp": "", "app/features/chi/data/pictures.cpp": "",
      "app/features/psi/CMakeLists.txt": "tavrin_add_logic(feature_psi SOURCES data/p.cpp DEPS feature_chi_resources_1)\n",
      "app/features/psi/data/p.cpp": ""},
     ["features/psi/CMakeLists.txt: feature-links-feature: feature_psi links feature_chi_resources_1"]),
    ("a header under tests/ or host/ that includes a slice, included by another slice",
     {"tests/support/alpha_peek.h": '#pragma once\n#include "features/alpha/view/user_card.h"\n',
      "host/alpha_model_peek.h": '#pragma once\n#include "../app/features/alpha/data/user_model.h"\n',
      "app/features/sigma/CMakeLists.txt": "tavrin_add_view(feature_sigma_view SOURCES view/peeks.cpp DEPS Qt6::Widgets)\n",
      "app/features/sigma/view/peeks.cpp": '#include "../../../../tests/support/alpha_peek.h"\n',
      "app/features/beta/view/host_peek.cpp": '#include "../../../../host/alpha_model_peek.h"\n'},
     ["features/sigma/view/peeks.cpp:1: includes-outside-app: tests/support/alpha_peek.h",
      "tests/support/alpha_peek.h:2: feature-includes-feature: features/alpha/view/user_card.h",
      "features/beta/view/host_peek.cpp:1: includes-outside-app: host/alpha_model_peek.h",
      "host/alpha_model_peek.h:2: feature-includes-feature: features/alpha/data/user_model.h"]),
    ("a product file including a test fake or a tool, by path, by include folder and by its source list",
     {"tests/support/fake_platform_ports.h": "#pragma once\n",
      "tests/support/fake_platform_ports.cpp": '#include "fake_platform_ports.h"\n',
      "tools/fake_backend/dev_state.h": "#pragma once\n",
      "app/features/alpha/view/ports.cpp": '#include "../../../../tests/support/fake_platform_ports.h"\n',
      "app/features/upsilon/CMakeLists.txt": "tavrin_add_view(feature_upsilon_view SOURCES view/u.cpp DEPS Qt6::Widgets)\n"
                                             "target_include_directories(feature_upsilon_view PRIVATE ${CMAKE_SOURCE_DIR}/tools)\n"
                                             "target_sources(feature_upsilon_view PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/fake_platform_ports.cpp)\n",
      "app/features/upsilon/view/u.cpp": '#include "fake_backend/dev_state.h"\n'},
     ["features/alpha/view/ports.cpp:1: includes-outside-app: tests/support/fake_platform_ports.h",
      "features/upsilon/view/u.cpp:1: includes-outside-app: tools/fake_backend/dev_state.h",
      "features/upsilon/CMakeLists.txt: include-folder: feature_upsilon_view searches tools; app/ is the one include root",
      "features/upsilon/CMakeLists.txt: source-outside-app: feature_upsilon_view compiles tests/support/fake_platform_ports.cpp"]),
    ("a kit header, and a view library's header elsewhere, that reach no widget header, included from view/state",
     {"app/core/utils/widgets/kit_metrics.h": "#pragma once\n#include <QString>\n",
      "app/core/sizes/CMakeLists.txt": "target_sources(core_kit PRIVATE kit_sizes.h)\n",
      "app/core/sizes/kit_sizes.h": "#pragma once\n#include <QSize>\n",
      "app/features/alpha/view/state/metrics.h":
          '#pragma once\n#include "core/utils/widgets/kit_metrics.h"\n#include "core/sizes/kit_sizes.h"\n'},
     ["features/alpha/view/state/metrics.h:2: state-includes-widgets: core/utils/widgets/kit_metrics.h (the kit)",
      "features/alpha/view/state/metrics.h:3: state-includes-widgets: core/sizes/kit_sizes.h (a file of the view library core_kit)"]),
    ("a slice library declared in tests/",
     {"tests/CMakeLists.txt": "tavrin_add_logic(feature_alpha_extra SOURCES ${TAVRIN_APP_DIR}/features/alpha/data/extra.cpp DEPS feature_beta)\n"
                              "tavrin_add_view(feature_beta_tested_view SOURCES ${TAVRIN_APP_DIR}/features/beta/view/tested.cpp)\n",
      "app/features/alpha/data/extra.cpp": "", "app/features/beta/view/tested.cpp": ""},
     ["tests/CMakeLists.txt: slice-library-outside-app: feature_alpha_extra is made by tavrin_add_logic outside app/",
      "tests/CMakeLists.txt: slice-library-outside-app: feature_beta_tested_view is made by tavrin_add_view outside app/"]),
    ("a symbolic link to another slice's file and folder",
     {"app/features/beta/view/alias.h": ("symlink", "../../alpha/view/user_card.h"),
      "app/features/beta/alpha_link": ("symlink", "../alpha"),
      "app/features/beta/view/alias_user.cpp": '#include "alias.h"\n',
      "app/features/beta/view/through_link.cpp": '#include "features/beta/alpha_link/data/user_model.h"\n'},
     ["features/beta/view/alias.h: symlink: -> features/alpha/view/user_card.h; a file has one path",
      "features/beta/alpha_link: symlink: -> features/alpha; a file has one path",
      "features/beta/view/alias_user.cpp:1: feature-includes-feature: features/alpha/view/user_card.h",
      "features/beta/view/through_link.cpp:1: feature-includes-feature: features/alpha/data/user_model.h"]),
    ("an include in a .inc file and in a file named as no source",
     {"app/features/beta/view/cards.inc": '#include "features/alpha/view/user_card.h"\n',
      "app/features/beta/view/rows.txt": '#include "../../alpha/data/user_model.h"\n',
      "app/features/beta/view/cards.cpp": '#include "cards.inc"\n#include "rows.txt"\n'},
     ["features/beta/view/cards.inc:1: feature-includes-feature: features/alpha/view/user_card.h",
      "features/beta/view/rows.txt:1: feature-includes-feature: features/alpha/data/user_model.h"]),
    ("the %: digraph of #",
     {"app/features/beta/view/digraph.cpp": '%:include "features/alpha/view/user_card.h"\n  %: include <features/alpha/data/user_model.h>\n'},
     ["features/beta/view/digraph.cpp:1: feature-includes-feature: features/alpha/view/user_card.h",
      "features/beta/view/digraph.cpp:2: feature-includes-feature: features/alpha/data/user_model.h"]),
    ("a backslash-newline splice inside an #include line",
     {"app/features/beta/view/spliced.cpp": '#include "features/al\\\npha/view/user_card.h"\n#in\\\nclude "../../alpha/data/user_model.h"\n'},
     ["features/beta/view/spliced.cpp:1: feature-includes-feature: features/alpha/view/user_card.h",
      "features/beta/view/spliced.cpp:3: feature-includes-feature: features/alpha/data/user_model.h"]),
    ("the process locator called through parentheses and taken by address",
     {"app/features/alpha/view/sneak.cpp": '#include "core/di/service_locator.h"\nnamespace tavrin {\nvoid peek() {\n'
                                           "    auto& a = (sl)();\n    auto* read = &sl;\n    auto again = [p = &sl] { return p; };\n"
                                           "    (void)a; (void)read; (void)again;\n}\n}\n"},
     ["features/alpha/view/sneak.cpp:4: sl-outside-setup: the process locator is read in app/app_setup only",
      "features/alpha/view/sneak.cpp:5: sl-outside-setup: the process locator is read in app/app_setup only",
      "features/alpha/view/sneak.cpp:6: sl-outside-setup: the process locator is read in app/app_setup only"]),
    ("a crossing without its reason (and the include it would allow)",
     {"app/core/utils/page_link.cpp": '#include "features/beta/view/page.h"\n'},
     [f"crossings.txt:{crossing_line('core/utils/ ->')}: crossing needs 'from -> to  # reason'",
      "core/utils/page_link.cpp:1: core-includes-feature: features/beta/view/page.h"]),
    ("a folder left to remove",
     {},
     [f"crossings.txt:{crossing_line('features/alpha/domain/ ->')}: a crossing left to remove names one file, not a folder"]),
    ("a crossing left to remove that nothing crosses any more",
     {},
     [f"crossings.txt:{crossing_line('features/alpha/domain/gone.h')}: no longer crossed, take it off the list: "
      "features/alpha/domain/gone.h -> core/networking/rest_client.h"]),
]

workdir = tempfile.TemporaryDirectory()
fixture = os.path.realpath(workdir.name)
files = dict(BASE)
for _, added, _ in CASES:
    files.update(added)
lists = sorted(os.path.dirname(path)[len("app/"):] for path in files
               if path.startswith("app/") and path.endswith("/CMakeLists.txt") and path != "app/CMakeLists.txt")
files["app/CMakeLists.txt"] = "".join(f"add_subdirectory({d})\n" for d in lists) + "add_library(App SHARED main.cpp)\n"
files["crossings.txt"] = CROSSINGS
for path, text in files.items():
    target = os.path.join(fixture, path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    if isinstance(text, tuple):
        os.symlink(text[1], target)
        continue
    with open(target, "w") as out:
        out.write(text)

build = os.path.join(fixture, "build")
configure = subprocess.run(
    [a.cmake, "-S", fixture, "-B", build, "-G", "Ninja", f"-DCMAKE_MAKE_PROGRAM={a.ninja}",
     f"-DCMAKE_CXX_COMPILER={a.cxx}"], capture_output=True, text=True)
if configure.returncode != 0:
    print("the fixture does not configure:\n", configure.stdout, configure.stderr)
    sys.exit(1)

run = subprocess.run(
    [sys.executable, a.checker, "--app", f"{fixture}/app", "--source", fixture, "--crossings", f"{fixture}/crossings.txt",
     "--qt-include", a.qt_include, "--build", build],
    capture_output=True, text=True)
found = {line.replace(f"{fixture}/", "") for line in run.stdout.splitlines()
         if ": " in line and not line.endswith("violation(s)")}
ok = run.returncode == 1
if not ok:
    print(f"expected exit 1, got {run.returncode}")
expected = set()
for case, _, lines in CASES:
    missed = [line for line in lines if line not in found]
    for line in missed:
        print(f"not caught ({case}): {line}")
    ok = ok and not missed
    expected.update(lines)
for line in sorted(found - expected):
    print(f"caught what the fixture allows: {line}")
    ok = False
if not ok:
    print(run.stdout, run.stderr)
    sys.exit(1)
print(f"caught all {len(CASES)} ways past the layers ({len(expected)} lines)")
