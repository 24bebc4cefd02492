#!/usr/bin/env python3
"""Checks the layers of app/: what each folder may include, and what each logic library links.

Fails, naming file and line, on:
  core-includes-feature      a file under core/ includes features/...
  feature-includes-feature   a file under features/A/ includes features/B/...
  domain-includes-outer      a file under a domain/ folder includes a data/ or view/ header
  domain-includes-widgets    a file under a domain/ folder includes a QtWidgets header
  state-includes-widgets     a file under view/state/ includes a QtWidgets header
  logic-links-widgets        a logic library's link closure holds Qt6::Widgets
  core-links-feature         a core library's link closure holds a feature library
Crossings the layout itself makes are listed in crossings.txt beside this script; every other
crossing fails.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_crossings(path):
    """Lines 'from -> to  # reason'. A crossing without a reason is an error of its own."""
    crossings, errors = [], []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            text = line.strip()
            if not text or text.startswith("#"):
                continue
            rule, _, reason = text.partition("#")
            parts = [p.strip() for p in rule.split("->")]
            if len(parts) != 2 or not all(parts) or not reason.strip():
                errors.append(f"{path}:{n}: crossing needs 'from -> to  # reason'")
                continue
            crossings.append((parts[0], parts[1]))
    return crossings, errors


def allowed(crossings, source, target):
    return any(source.startswith(a) and target.startswith(b) for a, b in crossings)


def area_of(rel):
    parts = rel.split("/")
    if parts[0] == "core":
        return "core"
    if parts[0] == "features" and len(parts) > 2:
        return "features/" + parts[1]
    return None


def is_widgets_header(name, widget_headers):
    first = name.split("/")[0]
    return first == "QtWidgets" or (("/" not in name) and name in widget_headers)


def check_includes(app_root, crossings, widget_headers):
    out = []
    for dirpath, dirnames, filenames in os.walk(app_root):
        dirnames.sort()
        for fn in sorted(filenames):
            if not fn.endswith((".h", ".hpp", ".cpp", ".in")):
                continue
            path = os.path.join(dirpath, fn)
            rel = os.path.relpath(path, app_root).replace(os.sep, "/")
            area = area_of(rel)
            if area is None:
                continue  # the app's own wiring (app/, app_setup/, main) may include any slice
            folders = rel.split("/")[:-1]
            in_domain = "domain" in folders
            in_state = any(folders[i] == "view" and folders[i + 1] == "state" for i in range(len(folders) - 1))
            with open(path, encoding="utf-8", errors="replace") as f:
                for n, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    quoted, inc = m.group(1) == '"', m.group(2)
                    where = f"{rel}:{n}"
                    if quoted:
                        target_area = area_of(inc)
                        if area == "core" and inc.startswith("features/") and not allowed(crossings, rel, inc):
                            out.append(f"{where}: core-includes-feature: {inc}")
                        elif (area.startswith("features/") and target_area and target_area.startswith("features/")
                              and target_area != area and not allowed(crossings, rel, inc)):
                            out.append(f"{where}: feature-includes-feature: {inc}")
                        inc_folders = inc.split("/")[:-1]
                        if (in_domain and ("data" in inc_folders or "view" in inc_folders)
                                and not allowed(crossings, rel, inc)):
                            out.append(f"{where}: domain-includes-outer: {inc}")
                    elif is_widgets_header(inc, widget_headers):
                        if in_domain:
                            out.append(f"{where}: domain-includes-widgets: <{inc}>")
                        elif in_state:
                            out.append(f"{where}: state-includes-widgets: <{inc}>")
    return out


def check_links(links_file, crossings):
    """Lines 'kind target: dep;dep;...' written by the configure step (cmake/TavrinLayers.cmake)."""
    out, rows = [], []
    with open(links_file, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            text = line.strip()
            if text:
                head, _, deps = text.partition(":")
                kind, target = head.split()
                rows.append((n, kind, target, [d for d in deps.strip().split(";") if d]))
    for n, kind, target, closure in rows:
        where = f"{links_file}:{n}"
        if kind == "logic" and "Qt6::Widgets" in closure:
            out.append(f"{where}: logic-links-widgets: {target} links Qt6::Widgets")
        if not target.startswith("core_"):
            continue
        # A feature library reached through a listed crossing (core_a -> core_b -> feature) is
        # that crossing, not a new one.
        through = [target] + [d for d in closure if d.startswith("core_")]
        for d in closure:
            if d.startswith("feature_") and not any(
                    allowed(crossings, "target:" + c, "target:" + d) for c in through):
                out.append(f"{where}: core-links-feature: {target} links {d}")
    return out


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--app", required=True, help="the app/ folder")
    p.add_argument("--crossings", required=True)
    p.add_argument("--widgets-include", required=True, help="Qt's QtWidgets header folder")
    p.add_argument("--links", help="link closures of the libraries, from the configure step")
    a = p.parse_args()

    crossings, errors = read_crossings(a.crossings)
    widget_headers = set(os.listdir(a.widgets_include))
    if not widget_headers:
        errors.append(f"{a.widgets_include}: no QtWidgets headers found")
    errors += check_includes(a.app, crossings, widget_headers)
    if a.links:
        errors += check_links(a.links, crossings)
    for e in errors:
        print(e)
    if errors:
        print(f"{len(errors)} layering violation(s)")
        return 1
    print("layers hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
