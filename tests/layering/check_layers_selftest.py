#!/usr/bin/env python3
"""Runs the layering check over a small tree with one violation of each kind, and expects it to
fail on exactly those lines and on nothing the fixture allows. The tree is written into a
temporary folder, so no file of the project itself holds a forbidden include."""
import os
import subprocess
import sys
import tempfile

checker, widgets = sys.argv[1:3]

# path -> content; the violations the checker must find are listed in `expected` below.
TREE = {
    'app/core/app_session/domain/snapshot.h': '#pragma once\n#include "features/alpha/domain/user.h"\n',
    'app/core/utils/reader.cpp': '#include "core/app_session/domain/snapshot.h"\n#include "features/beta/view/page.h"\n',
    'app/features/alpha/data/user_model.h': '#pragma once\n#include "features/alpha/domain/user.h"\n#include <QJsonObject>\n',
    'app/features/alpha/domain/user.h': '#pragma once\n#include "core/app_session/domain/snapshot.h"\n#include "features/alpha/data/user_model.h"\n#include "features/alpha/view/user_card.h"\n#include <QLabel>\n',
    'app/features/alpha/view/state/user_state.h': '#pragma once\n#include <QObject>\n#include <QtWidgets/QWidget>\n',
    'app/features/beta/view/page.h': '#pragma once\n#include <QWidget>\n#include "features/alpha/view/state/user_state.h"\n',
    'crossings.txt': "core/app_session/ -> features/alpha/domain/  # the fixture's one allowed crossing\ntarget:core_session -> target:feature_alpha_domain  # the same crossing on the link line\ncore/utils/ -> features/beta/view/\n",
    'links.txt': 'logic feature_alpha: core_base;Qt6::Core;Qt6::Widgets\nlogic feature_alpha_domain: Qt6::Core\nlogic core_session: feature_alpha_domain;Qt6::Core\nview core_kit: core_base;feature_beta_view;Qt6::Widgets\nview feature_beta_view: feature_alpha;Qt6::Widgets\n',
}

workdir = tempfile.TemporaryDirectory()
fixture = workdir.name
for path, text in TREE.items():
    target = os.path.join(fixture, path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w") as out:
        out.write(text)

expected = {
    "core/utils/reader.cpp:2: core-includes-feature: features/beta/view/page.h",
    "features/alpha/domain/user.h:3: domain-includes-outer: features/alpha/data/user_model.h",
    "features/alpha/domain/user.h:4: domain-includes-outer: features/alpha/view/user_card.h",
    "features/alpha/domain/user.h:5: domain-includes-widgets: <QLabel>",
    "features/alpha/view/state/user_state.h:3: state-includes-widgets: <QtWidgets/QWidget>",
    "features/beta/view/page.h:3: feature-includes-feature: features/alpha/view/state/user_state.h",
    f"{fixture}/links.txt:1: logic-links-widgets: feature_alpha links Qt6::Widgets",
    f"{fixture}/links.txt:4: core-links-feature: core_kit links feature_beta_view",
    # A crossing without its reason is refused, and the include it would allow still fails.
    f"{fixture}/crossings.txt:3: crossing needs 'from -> to  # reason'",
}
run = subprocess.run(
    [sys.executable, checker, "--app", f"{fixture}/app", "--crossings", f"{fixture}/crossings.txt",
     "--widgets-include", widgets, "--links", f"{fixture}/links.txt"],
    capture_output=True, text=True)
found = {line for line in run.stdout.splitlines() if ": " in line and not line.endswith("violation(s)")}
ok = True
if run.returncode != 1:
    print(f"expected exit 1, got {run.returncode}")
    ok = False
for line in sorted(expected - found):
    print(f"not caught: {line}")
    ok = False
for line in sorted(found - expected):
    print(f"caught what the fixture allows: {line}")
    ok = False
if not ok:
    print(run.stdout, run.stderr)
    sys.exit(1)
print(f"caught all {len(expected)} violations")
