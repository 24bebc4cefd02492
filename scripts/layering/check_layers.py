#!/usr/bin/env python3
"""Checks the layers of app/: what each file may include, what each slice library links, how the
libraries are made, and who reads the process-wide service locator.

Fails, naming file and line, on:
  macro-include              an #include whose header is a macro: the check cannot see it
  core-includes-feature      a file under core/ includes a file under features/
  feature-includes-feature   a file under features/A/ includes a file under features/B/
  domain-includes-outer      a file under domain/ includes one under a data/ or view/ folder
  domain-includes-database   a file under domain/ includes the database (core/components/database,
                             QtSql, SQLiteCpp)
  domain-includes-networking a file under domain/ includes the network stack (core/networking,
                             QtNetwork, QtWebSockets)
  <layer>-includes-widgets   a file of a logic folder (domain, data, application, support,
                             view/state) includes a header of a Qt widgets module, quoted or angled
  logic-includes-view        a file of a logic folder includes one under view/ (not view/state)
  application-includes-view  a file under application/ includes one under view/, view/state too:
                             a use case takes and gives domain values, never a container's state
  sl-outside-setup           tavrin::sl() is read outside app/app_setup
  plain-library              a library under app/ not made by tavrin_add_logic / tavrin_add_view
                             (plugins, MODULE libraries, are left to whatever helper makes them,
                             and qt_add_resources' object libraries belong to their slice library)
  layer-mark-by-hand         a CMake file under app/ sets the helpers' TAVRIN_LAYER mark itself
  logic-links-widgets        a logic library's link line holds a Qt widgets library
  core-links-feature         a core library's link line holds a feature library

Every include is resolved the way the compiler does, against the including file's folder and the
include root app/, and the rules compare the resolved paths: "../../beta/x.h" and
"features/alpha/../beta/x.h" are the file they name. Link lines are the ones the generated build
hands the linker (build.ninja), so generator expressions and library files count as what they are.

Crossings the layout itself makes are listed in crossings.txt beside this script, each with its
reason; its "[left to remove]" section lists the violations still in the tree, file by file.
Every other crossing fails.
"""
import argparse
import os
import re
import shlex
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".hh", ".hxx", ".inl", ".ipp", ".cpp", ".cc", ".cxx", ".in")
LOGIC_LAYERS = ("domain", "data", "application", "support", "view/state")
# Qt modules whose headers are widgets (or need them: printing dialogs, PDF and SVG views).
WIDGET_MODULES = ("QtWidgets", "QtPrintSupport", "QtPdfWidgets", "QtSvgWidgets", "QtMultimediaWidgets",
                  "QtOpenGLWidgets", "QtQuickWidgets")
DATABASE_MODULES = ("QtSql", "SQLiteCpp")
DATABASE_HEADERS = ("sqlite3.h",)
NETWORK_MODULES = ("QtNetwork", "QtWebSockets")
DATABASE_DIR = "core/components/database/"
NETWORK_DIR = "core/networking/"
# Where the process-wide locator is declared, and the one folder that may read it.
LOCATOR_HOME = "core/di/"
LOCATOR_READERS = "app_setup/"
LEFT_TO_REMOVE = "[left to remove]"
PROJECT_ROOTS = ("core", "features", "app", "app_setup")

INCLUDE = re.compile(r'^\s*#\s*include(?:_next)?\b\s*(.*)$')
SL_READ = re.compile(r'(?<![\w.>])sl\s*\(\s*\)|\btavrin\s*::\s*sl\b')
WIDGET_LIB = re.compile(r'^(?:lib|-l)(Qt\d*\w*Widgets|Qt\d*PrintSupport)(?:\.|$)')


# ---- the crossings list

class Crossings:
    """Lines 'from -> to  # reason'. An end with a trailing '/' is a folder and holds everything
    under it; any other end is one exact path or name."""

    def __init__(self, path):
        self.rows, self.errors, self.used = [], [], set()
        section = "layout"
        with open(path, encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                text = line.strip()
                if not text or text.startswith("#"):
                    continue
                if text == LEFT_TO_REMOVE:
                    section = "left"
                    continue
                rule, _, reason = text.partition("#")
                parts = [p.strip() for p in rule.split("->")]
                where = f"{path}:{n}"
                if len(parts) != 2 or not all(parts) or not reason.strip():
                    self.errors.append(f"{where}: crossing needs 'from -> to  # reason'")
                    continue
                if section == "left" and (parts[0].endswith("/") or parts[1].endswith("/")):
                    self.errors.append(f"{where}: a crossing left to remove names one file, not a folder")
                    continue
                self.rows.append((where, section, parts[0], parts[1]))

    @staticmethod
    def _matches(pattern, value):
        return value.startswith(pattern) if pattern.endswith("/") else value == pattern

    def allows(self, source, target):
        for row in self.rows:
            if self._matches(row[2], source) and self._matches(row[3], target):
                self.used.add(row[0])
                return True
        return False

    def unused_left_to_remove(self):
        return [f"{w}: no longer crossed, take it off the list: {a} -> {b}"
                for w, section, a, b in self.rows if section == "left" and w not in self.used]


# ---- reading sources

def strip_comments(text, strings_too=False):
    """The text with comments (and, when asked, string and character literals) blanked out, lines
    kept where they are. Knows raw strings, so a style sheet's '/*' is no comment."""
    out, i, n = [], 0, len(text)
    while i < n:
        m = SPECIAL.search(text, i)
        if not m:
            out.append(text[i:])
            break
        out.append(text[i:m.start()])
        i = m.start()
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == '"' or (c == "'" and not _digit_separator(text, i)):
            raw = c == '"' and re.search(r'(?:^|[^\w])(?:u8|u|U|L)?R$', text[max(0, i - 3):i])
            if raw:
                m = re.match(r'"([^()\\\s]{0,16})\(', text[i:])
                end = text.find(")" + m.group(1) + '"', i) if m else -1
                j = n if end < 0 else end + len(m.group(1)) + 2
            else:
                j = i + 1
                while j < n and text[j] != c and text[j] != "\n":
                    j += 2 if text[j] == "\\" else 1
                j = min(j + 1, n)
            literal = text[i:j]
            out.append(re.sub(r"[^\n]", " ", literal) if strings_too else literal)
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


SPECIAL = re.compile(r"//|/\*|[\"']")


def _digit_separator(text, i):
    j = i
    while j > 0 and (text[j - 1].isalnum() or text[j - 1] in "_'"):
        j -= 1
    return j < i and text[j].isdigit()


def source_files(app_root):
    for dirpath, dirnames, filenames in os.walk(app_root):
        dirnames.sort()
        for fn in sorted(filenames):
            if fn.endswith(SOURCE_SUFFIXES):
                path = os.path.join(dirpath, fn)
                yield path, os.path.relpath(path, app_root).replace(os.sep, "/")


# ---- where a path sits

def area_of(rel):
    parts = rel.split("/")
    if parts[0] == "core" and len(parts) > 1:
        return "core"
    if parts[0] == "features" and len(parts) > 2:
        return "features/" + parts[1]
    return None  # the app's own wiring (app/, app_setup/, the entry points) may include any slice


def layer_of(rel):
    """The first layer folder on the path: domain, data, application, support, view/state or view."""
    folders = rel.split("/")[:-1]
    for i, f in enumerate(folders):
        if f == "view":
            return "view/state" if i + 1 < len(folders) and folders[i + 1] == "state" else "view"
        if f in ("domain", "data", "application", "support"):
            return f
    return None


class Headers:
    """Which external header belongs to which Qt module, read from Qt's include root."""

    def __init__(self, qt_include):
        self.module_of = {}
        for module in sorted(os.listdir(qt_include)) if os.path.isdir(qt_include) else []:
            folder = os.path.join(qt_include, module)
            if module.startswith("Qt") and os.path.isdir(folder):
                for name in os.listdir(folder):
                    self.module_of.setdefault(name, module)

    def module(self, name):
        first = name.split("/")[0]
        if "/" in name:
            return first
        return self.module_of.get(name)


def resolve(app_root, including, name, quoted):
    """The included file as a path under app/, or None for a header from outside. A quoted name is
    looked up beside the including file first, then under the include root, as the compiler does."""
    here = os.path.dirname(including)
    candidates = ([os.path.join(here, name)] if quoted else []) + [os.path.join(app_root, name)]
    chosen = next((c for c in candidates if os.path.isfile(c)), None)
    if chosen is None:
        if quoted and name.startswith(("./", "../")):
            chosen = candidates[0]
        elif os.path.normpath(name).split(os.sep)[0] in PROJECT_ROOTS:
            chosen = candidates[-1]  # a project path not on disk (yet): still judged by where it points
        else:
            return None
    rel = os.path.relpath(os.path.normpath(chosen), app_root).replace(os.sep, "/")
    return None if rel == ".." or rel.startswith("../") else rel


# ---- the include rules

def check_file(app_root, path, rel, crossings, headers):
    out = []
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    code = strip_comments(text)
    area, layer = area_of(rel), layer_of(rel)
    for n, line in enumerate(code.split("\n"), 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        where = f"{rel}:{n}"
        spec = m.group(1).strip()
        hm = re.match(r'(<)([^>]+)>|(")([^"]+)"', spec)
        if not hm:
            out.append(f"{where}: macro-include: #include {spec}")
            continue
        quoted = hm.group(3) == '"'
        name = hm.group(4) if quoted else hm.group(2)
        shown = f'"{name}"' if quoted else f"<{name}>"
        target = resolve(app_root, path, name, quoted)
        if target is not None:
            out += include_rules(where, rel, area, layer, target, crossings)
        else:
            out += external_rules(where, rel, layer, name, shown, headers, crossings)
    if not rel.startswith((LOCATOR_HOME, LOCATOR_READERS)):
        bare = strip_comments(text, strings_too=True)
        for n, line in enumerate(bare.split("\n"), 1):
            if SL_READ.search(line) and not crossings.allows(rel, "sl()"):
                out.append(f"{rel}:{n}: sl-outside-setup: the process locator is read in app/app_setup only")
    return out


def include_rules(where, rel, area, layer, target, crossings):
    if crossings.allows(rel, target):
        return []
    out = []
    target_area, target_layer = area_of(target), layer_of(target)
    if area == "core" and target_area and target_area.startswith("features/"):
        out.append(f"{where}: core-includes-feature: {target}")
    elif (area and area.startswith("features/") and target_area and target_area.startswith("features/")
          and target_area != area):
        out.append(f"{where}: feature-includes-feature: {target}")
    if layer == "domain":
        if target_layer in ("data", "view", "view/state"):
            out.append(f"{where}: domain-includes-outer: {target}")
        if target.startswith(DATABASE_DIR):
            out.append(f"{where}: domain-includes-database: {target}")
        if target.startswith(NETWORK_DIR):
            out.append(f"{where}: domain-includes-networking: {target}")
    elif layer == "application" and target_layer in ("view", "view/state"):
        out.append(f"{where}: application-includes-view: {target}")
    elif layer in LOGIC_LAYERS and target_layer == "view":
        out.append(f"{where}: logic-includes-view: {target}")
    return out


def external_rules(where, rel, layer, name, shown, headers, crossings):
    if layer not in LOGIC_LAYERS:
        return []
    name = os.path.normpath(name).replace(os.sep, "/")
    module = headers.module(name)
    out = []
    if module in WIDGET_MODULES and not crossings.allows(rel, name):
        kind = "state" if layer == "view/state" else layer
        out.append(f"{where}: {kind}-includes-widgets: {shown}")
    if layer == "domain" and not crossings.allows(rel, name):
        if module in DATABASE_MODULES or name.split("/")[0] in DATABASE_MODULES or name in DATABASE_HEADERS:
            out.append(f"{where}: domain-includes-database: {shown}")
        if module in NETWORK_MODULES:
            out.append(f"{where}: domain-includes-networking: {shown}")
    return out


def check_includes(app_root, crossings, headers):
    out = []
    for path, rel in source_files(app_root):
        out += check_file(app_root, path, rel, crossings, headers)
    return out


def check_layer_marks(app_root):
    """The mark the slice helpers put on their libraries is theirs alone: set by hand on a plain
    add_library it would pass the library off as a slice's."""
    out = []
    for dirpath, dirnames, filenames in os.walk(app_root):
        dirnames.sort()
        for fn in sorted(filenames):
            if fn != "CMakeLists.txt" and not fn.endswith(".cmake"):
                continue
            path = os.path.join(dirpath, fn)
            rel = os.path.relpath(path, app_root).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                for n, line in enumerate(f, 1):
                    if "TAVRIN_LAYER" in line.split("#")[0]:
                        out.append(f"{rel}:{n}: layer-mark-by-hand: TAVRIN_LAYER is set by tavrin_add_logic / tavrin_add_view only")
    return out


# ---- the libraries and their link lines

def read_libraries(path, app_root):
    """Rows 'maker name type source-dir target-file', written at generate time by
    cmake/TavrinLayers.cmake."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) != 5:
                continue
            maker, name, kind, source_dir, target_file = parts
            rel = os.path.relpath(source_dir, app_root).replace(os.sep, "/")
            rows.append({"maker": maker, "name": name, "type": kind,
                         "dir": None if rel.startswith("..") else ("" if rel == "." else rel + "/"),
                         "file": None if target_file == "-" else os.path.normpath(target_file)})
    return rows


def ninja_statements(path):
    """build statements of a build.ninja: (outputs, variables)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read().replace("$\n", "")
    out, current = [], None
    for line in text.split("\n"):
        if line.startswith("build "):
            head = re.split(r"(?<!\$):", line[6:], maxsplit=1)[0]
            outputs = [o.replace("$ ", " ").replace("$:", ":").replace("$$", "$")
                       for o in re.split(r"(?<!\$) ", head.replace("|", " ")) if o]
            current = (outputs, {})
            out.append(current)
        elif current and line.startswith("  ") and "=" in line:
            key, _, value = line.strip().partition("=")
            current[1][key.strip()] = value.strip().replace("$$", "$")
        elif not line.startswith("  "):
            current = None
    return out


def link_line(statement):
    _, variables = statement
    words = []
    for key in ("LINK_LIBRARIES", "LINK_FLAGS", "LINK_PATH"):
        try:
            words += shlex.split(variables.get(key, ""))
        except ValueError:
            words += variables.get(key, "").split()
    return words


def check_libraries(build_dir, app_root, crossings):
    libraries = os.path.join(build_dir, "layering", "libraries.txt")
    ninja = os.path.join(build_dir, "build.ninja")
    for needed in (libraries, ninja):
        if not os.path.isfile(needed):
            return [f"{needed}: missing; the check reads the generated build (configure with -G Ninja)"]
    rows = read_libraries(libraries, app_root)
    out = []
    for r in rows:
        if r["dir"] is None or r["maker"] != "plain" or r["type"] == "MODULE_LIBRARY":
            continue
        if crossings.allows("target:" + r["name"], "add_library"):
            continue
        out.append(f"{r['dir']}CMakeLists.txt: plain-library: {r['name']} ({r['type']}) is not made by "
                   "tavrin_add_logic or tavrin_add_view")

    by_file = {r["file"]: r for r in rows if r["file"]}
    probes = {}
    probe_dir = os.path.join(build_dir, "layering", "probes")
    for statement in ninja_statements(ninja):
        for o in statement[0]:
            full = os.path.normpath(os.path.join(build_dir, o))
            if os.path.dirname(full) == os.path.normpath(probe_dir):
                probes[os.path.basename(full)] = statement
    for r in rows:
        if r["maker"] not in ("logic", "view") or r["dir"] is None:
            continue
        where = f"{r['dir']}CMakeLists.txt"
        statement = probes.get(r["name"])
        if statement is None:
            out.append(f"{where}: no link line for {r['name']} in build.ninja")
            continue
        words = link_line(statement)
        linked = []
        for w in words:
            full = os.path.normpath(w if os.path.isabs(w) else os.path.join(build_dir, w))
            if full in by_file and by_file[full]["name"] != r["name"]:
                linked.append(by_file[full])
        if r["maker"] == "logic":
            widgets = sorted({m.group(1) for w in words if (m := WIDGET_LIB.match(os.path.basename(w)))})
            widgets = [w for w in widgets if not crossings.allows("target:" + r["name"], w)]
            if widgets:
                out.append(f"{where}: logic-links-widgets: {r['name']} links {', '.join(widgets)}")
        if r["dir"].startswith("core/"):
            # A feature library reached through a listed crossing (core_a -> core_b -> feature) is
            # that crossing, not a new one.
            through = [r["name"]] + [d["name"] for d in linked if d["dir"] and d["dir"].startswith("core/")]
            for d in linked:
                if d["dir"] and d["dir"].startswith("features/") and not any(
                        crossings.allows("target:" + c, "target:" + d["name"]) for c in through):
                    out.append(f"{where}: core-links-feature: {r['name']} links {d['name']}")
    return out


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--app", required=True, help="the app/ folder")
    p.add_argument("--crossings", required=True)
    p.add_argument("--qt-include", required=True, help="Qt's include root (the folder holding QtWidgets/)")
    p.add_argument("--build", help="the configured build folder, for the libraries and their link lines")
    a = p.parse_args()

    app_root = os.path.normpath(os.path.abspath(a.app))
    crossings = Crossings(a.crossings)
    headers = Headers(a.qt_include)
    errors = list(crossings.errors)
    if "QWidget" not in headers.module_of:
        errors.append(f"{a.qt_include}: no QtWidgets headers found")
    errors += check_includes(app_root, crossings, headers)
    errors += check_layer_marks(app_root)
    if a.build:
        errors += check_libraries(os.path.abspath(a.build), app_root, crossings)
    for e in errors:
        print(e)
    for note in crossings.unused_left_to_remove():
        print(note)
    if errors:
        print(f"{len(errors)} layering violation(s)")
        return 1
    print("layers hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
