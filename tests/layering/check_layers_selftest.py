#!/usr/bin/env python3
"""Runs the layering check over a small tree with one violation of each kind, and expects it to
fail on exactly those lines and on nothing the fixture allows."""
import subprocess
import sys

checker, fixture, widgets = sys.argv[1:4]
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
