#!/usr/bin/env python3
"""Checks the layers of app/: what each file may include, what each slice library links, how the
libraries are made, and who reads the process-wide service locator.

Fails, naming file and line, on:
  macro-include              an #include whose header is a macro: the check cannot see it
  core-includes-feature      a file under core/ includes a file under features/
  feature-includes-feature   a file under features/A/ includes a file under features/B/
  core-includes-app          a file under core/ or features/ includes the app's own wiring
  feature-includes-app       (app/app/, app_setup/, injection_container.*, anything of app/ outside
                             core/ and features/): the wiring includes the slices, never the reverse
  domain-includes-outer      a file under domain/ includes one under a data/ or view/ folder
  domain-includes-database   a file under domain/ includes the database (core/components/database,
                             QtSql, SQLiteCpp)
  domain-includes-networking a file under domain/ includes the network stack (core/networking,
                             QtNetwork, QtWebSockets)
  <layer>-includes-widgets   a file of a logic folder (domain, data, application, support,
                             view/state) includes a header of a Qt widgets module, quoted or angled,
                             a header of ours that includes one, or anything of the kit
                             (core/utils/widgets), whatever it includes today
  logic-includes-view        a file of a logic folder includes one under view/ (not view/state)
  application-includes-view  a file under application/ includes one under view/, view/state too:
                             a use case takes and gives domain values, never a container's state
  sl-outside-setup           tavrin::sl() is read outside app/app_setup: called, named, or taken
                             by address where no local of that name is in scope
  symlink                    a symbolic link under app/: a path that is another file
  includes-outside-app       a file of the product (under app/, or generated for a library under
                             app/) includes one elsewhere in the repository (tests/, host/, tools/);
                             what that file includes is judged as the includer's own
  include-folder             a library under app/ searches a folder inside app/ other than app/,
                             or one of the repository outside app/ and the build folder
  source-of-another-area     a library under app/ compiles or lists a file of another slice (or of
                             the wiring): a file belongs to the library that compiles it
  source-outside-app         a library under app/ compiles or lists a file of the repository
                             outside app/ and the build folder
  slice-library-outside-app  tavrin_add_logic / tavrin_add_view called outside app/
  plain-library              a library under app/ not made by tavrin_add_logic / tavrin_add_view
                             (plugins, MODULE libraries, are left to whatever helper makes them,
                             and qt_add_resources' object libraries belong to their slice library)
  layer-mark-by-hand         a CMake file under app/ sets the helpers' TAVRIN_LAYER mark itself
  logic-links-widgets        a logic library's link line holds a Qt widgets library
  core-links-feature         a core library's link line holds a feature library
  feature-links-feature      a feature library's link line holds another feature's library: what
                             two share moves to core, or the composition hands a function. A
                             library's objects taken into another ($<TARGET_OBJECTS:...>, on its
                             sources or its link line), an object library linked by name, an
                             archive named in link options (-Wl,..., -Xlinker, -l:file, -lname)
                             and one handed to the archiver (STATIC_LIBRARY_OPTIONS) are links too
  library-outside-app        a library under app/ links one declared outside app/

Every include is resolved the way the compiler does: with the include folders, forced includes and
working folder of each file's compile command (compile_commands.json), following the includes of
every file it compiles, generated ones in the build folder too; a file no command compiles is
resolved beside itself and then under app/. Backslash-newline splices and the %: digraph are read
as the compiler reads them. The rules compare the resolved paths, symbolic links followed:
"../../beta/x.h" and "features/alpha/../beta/x.h" are the file they name. A generated file, and a
file of the repository outside app/ that a product file includes, belongs to the library that
compiles it (for a file no command compiles, to its own slice). Which library lists which file is
read from build/layering/sources.txt. Link lines are the ones the generated build hands the
linker (build.ninja), so generator expressions and library files count as what they are.

Crossings the layout itself makes are listed in crossings.txt beside this script, each with its
reason; its "[left to remove]" section lists the violations still in the tree, file by file.
Every other crossing fails.
"""
import argparse
import json
import os
import re
import shlex
import sys

# What is never C++: these files are not read (anything a source includes is, whatever its name).
NOT_SOURCE_SUFFIXES = (".txt", ".cmake", ".py", ".md", ".json", ".qrc", ".png", ".svg", ".jpg", ".ttf",
                       ".otf", ".ui", ".ts", ".qm")
LOGIC_LAYERS = ("domain", "data", "application", "support", "view/state")
# Qt modules whose headers are widgets (or need them: printing dialogs, PDF and SVG views).
WIDGET_MODULES = ("QtWidgets", "QtPrintSupport", "QtPdfWidgets", "QtSvgWidgets", "QtMultimediaWidgets",
                  "QtOpenGLWidgets", "QtQuickWidgets")
DATABASE_MODULES = ("QtSql", "SQLiteCpp")
DATABASE_HEADERS = ("sqlite3.h",)
NETWORK_MODULES = ("QtNetwork", "QtWebSockets")
DATABASE_DIR = "core/components/database/"
# The kit: view code, whatever a header of it includes today.
KIT_DIR = "core/utils/widgets/"
NETWORK_DIR = "core/networking/"
# Where the process-wide locator is declared, and the one folder that may read it.
LOCATOR_HOME = "core/di/"
LOCATOR_READERS = "app_setup/"
LEFT_TO_REMOVE = "[left to remove]"
PROJECT_ROOTS = ("core", "features", "app", "app_setup")
SLICE_ROOTS = ("core/", "features/")

INCLUDE = re.compile(r'^\s*(?:#|%:)\s*(?:include(?:_next)?|import)\b\s*(.*)$')
SL_READ = re.compile(r'(?<![\w.>])sl\s*\(\s*\)|\btavrin\s*::\s*sl\b')
SL_WORD = re.compile(r'\bsl\b')
SL_SCAN = re.compile(r'[{}();]|\bsl\b')
# Words before a name that make it an expression, not a declaration: "return sl".
NOT_A_TYPE = {"return", "co_return", "co_yield", "co_await", "throw", "delete", "new", "case", "sizeof",
              "decltype", "alignof", "typeid", "noexcept", "else", "do", "and", "or", "not"}
TARGET_OBJECT = re.compile(r"CMakeFiles/([^/\s]+)\.dir/")
OBJECT_SUFFIXES = (".o", ".obj")
# The object the layering probes are linked from: no library of the project.
PROBE_MAIN = "tavrin_layering_probe_main"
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

def unsplice(text):
    """The text with every backslash-newline joined, as the compiler's second phase does; the lines
    a splice took are added back after the joined line, so every line keeps its number."""
    if "\\" not in text:
        return text
    out, held, taken = [], [], 0
    for line in text.split("\n"):
        body = line.rstrip(" \t\r")
        if body.endswith("\\"):
            held.append(body[:-1])
            taken += 1
            continue
        out.append("".join(held) + line)
        out.extend([""] * taken)
        held, taken = [], 0
    if held:
        out.append("".join(held))
        out.extend([""] * (taken - 1))
    return "\n".join(out)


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


def under(path, folder):
    return path == folder or path.startswith(folder + os.sep)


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


class Search:
    """Where one compile command looks for headers: its quote and angled folders in order, the
    headers it forces in, its working folder, and the library it compiles for (None: a file no
    command compiles, looked up beside itself and under app/)."""

    def __init__(self, quote, angled, forced=(), directory=None, owner=None):
        self.quote, self.angled, self.forced = tuple(quote), tuple(angled), tuple(forced)
        self.directory, self.owner = directory, owner
        self.key = ((owner["name"], owner["dir"]) if owner else None, self.quote, self.angled, self.forced)


class Place:
    def __init__(self, label, rel, area, layer, may_read_sl, outside=False):
        self.label, self.rel, self.area, self.layer, self.may_read_sl = label, rel, area, layer, may_read_sl
        # a file of the repository outside app/ and the build folder (tests/, host/, tools/)
        self.outside = outside


class Source:
    """One file read once: its includes (line, text after the directive) and the lines that read
    the process locator."""

    def __init__(self, path):
        self.includes, self.sl_lines = [], []
        if path is None:
            return  # named by an include, not on disk (yet)
        with open(path, encoding="utf-8", errors="replace") as f:
            text = unsplice(f.read())
        for n, line in enumerate(strip_comments(text).split("\n"), 1):
            m = INCLUDE.match(line)
            if m:
                self.includes.append((n, m.group(1).strip()))
        self.sl_lines = locator_reads(strip_comments(text, strings_too=True)) if SL_WORD.search(text) else []


def locator_reads(code):
    """Lines that read tavrin::sl(): a call sl(), the qualified name, or the bare name sl where no
    parameter or local of that name is in scope ((sl)(), &sl, auto f = sl)."""
    if not SL_WORD.search(code):
        return []
    lines = {code.count("\n", 0, m.start()) + 1 for m in SL_READ.finditer(code)}
    scopes, pending, parens = [set()], set(), 0
    for m in SL_SCAN.finditer(code):
        token = m.group(0)
        if token == "{":
            scopes.append(pending)
            pending = set()
        elif token == "}":
            if len(scopes) > 1:
                scopes.pop()
            pending = set()
        elif token == "(":
            parens += 1
        elif token == ")":
            parens = max(0, parens - 1)
        elif token == ";":
            if parens == 0:
                pending = set()
        else:
            before = code[max(0, m.start() - 200):m.start()].rstrip()
            after = code[m.end():m.end() + 8].lstrip()
            if before.endswith((".", "->", "::")) or after.startswith("::"):
                continue  # a member or a qualified name (tavrin::sl is caught above)
            word = re.search(r"([A-Za-z_]\w*|>)\s*[&*]*$", before)
            if word and word.group(1) not in NOT_A_TYPE and not before.endswith(("&&", "||")):
                # a declaration: "ServiceLocator& sl", "auto* sl = ..."; parameters belong to the
                # body that follows
                (pending if parens else scopes[-1]).add("sl")
                continue
            if not any("sl" in s for s in scopes) and "sl" not in pending:
                lines.add(code.count("\n", 0, m.start()) + 1)
    return sorted(lines)


class Project:
    def __init__(self, app_root, build_dir, crossings, headers, repo_root=None):
        self.app_root, self.build_dir = app_root, build_dir
        self.repo_root = repo_root or os.path.dirname(app_root)
        # file -> the view libraries that list it, for the files no logic library lists
        self.view_files = {}
        self.crossings, self.headers = crossings, headers
        self.out = {}
        self._sources, self._isfile, self._resolved, self._reach, self._includes = {}, {}, {}, {}, {}
        self.visited = set()

    def report(self, line):
        self.out.setdefault(line, None)

    def source(self, path):
        s = self._sources.get(path)
        if s is None:
            s = self._sources[path] = Source(path if self.isfile(path) else None)
        return s

    def isfile(self, path):
        r = self._isfile.get(path)
        if r is None:
            r = self._isfile[path] = os.path.isfile(path)
        return r

    def is_project(self, path):
        return under(path, self.app_root) or (self.build_dir is not None and under(path, self.build_dir))

    def is_outside(self, path):
        """A file of the repository that is neither the product's (app/) nor generated."""
        return under(path, self.repo_root) and not self.is_project(path)

    def repo_label(self, path):
        return os.path.relpath(path, self.repo_root).replace(os.sep, "/")

    def place(self, path, search):
        if under(path, self.app_root):
            rel = os.path.relpath(path, self.app_root).replace(os.sep, "/")
            return Place(rel, rel, area_of(rel), layer_of(rel), rel.startswith((LOCATOR_HOME, LOCATOR_READERS)))
        owner = search.owner["dir"] if search.owner else None
        home = owner if owner is not None else ""
        outside = self.is_outside(path)
        return Place(self.repo_label(path) if outside else path, None,
                     area_of(home + "x") if owner is not None else None, None,
                     home.startswith((LOCATOR_HOME, LOCATOR_READERS)), outside=outside)

    def resolve(self, search, including, name, quoted):
        """The included file as a real path under app/ or the build folder, or None for a header
        from outside. A quoted name is looked up beside the including file first."""
        here = os.path.dirname(including)
        key = (search.key, here if quoted else None, name, quoted)
        if key in self._resolved:
            return self._resolved[key]
        folders = ([here] if quoted else []) + list(search.quote if quoted else ()) + list(search.angled)
        chosen = None
        if os.path.isabs(name):
            chosen = name if self.isfile(name) else None
        else:
            chosen = next((os.path.join(d, name) for d in folders if self.isfile(os.path.join(d, name))), None)
        if chosen is None:
            if quoted and name.startswith(("./", "../")):
                chosen = os.path.join(here, name)
            elif os.path.normpath(name).split(os.sep)[0] in PROJECT_ROOTS:
                chosen = os.path.join(self.app_root, name)  # not on disk (yet): judged by where it points
        result = None
        if chosen is not None:
            real = os.path.realpath(chosen)
            result = real if self.is_project(real) or self.is_outside(real) else None
        self._resolved[key] = result
        return result

    def includes(self, search, path):
        """(line, shown, name, target) for each include of the file; target None for a header from
        outside, shown None for an include the check cannot read."""
        key = (search.key, path)
        if key in self._includes:
            return self._includes[key]
        out = self._includes[key] = []
        for n, spec in self.source(path).includes:
            hm = re.match(r'(<)([^>]+)>|(")([^"]+)"', spec)
            if not hm:
                out.append((n, spec, None, None))
                continue
            quoted = hm.group(3) == '"'
            name = hm.group(4) if quoted else hm.group(2)
            shown = f'"{name}"' if quoted else f"<{name}>"
            out.append((n, shown, name, self.resolve(search, path, name, quoted)))
        return out

    def widgets_reached(self, search, path, seen=None):
        """The first Qt widgets header the file reaches through our headers, or None."""
        key = (search.key, path)
        if key in self._reach:
            return self._reach[key]
        seen = seen if seen is not None else set()
        seen.add(path)
        found = None
        for _, shown, name, target in self.includes(search, path):
            if name is None:
                continue
            if target is None:
                if self.headers.module(os.path.normpath(name).replace(os.sep, "/")) in WIDGET_MODULES:
                    found = shown
            elif target not in seen:
                found = self.widgets_reached(search, target, seen)
            if found:
                break
        self._reach[key] = found
        return found

    def walk(self, search, starts, skip=()):
        """Checks every file reached from starts under this search, each once."""
        stack = list(reversed(starts))
        done = set()
        while stack:
            path = stack.pop()
            if path in done or path in skip or not self.isfile(path):
                continue  # a file the build has not generated yet is judged once it exists
            done.add(path)
            self.visited.add(path)
            self.check_file(search, path)
            for _, _, _, target in reversed(self.includes(search, path)):
                if target is not None and target not in done:
                    stack.append(target)

    def check_forced(self, search, tu):
        here = self.place(tu, search)
        for name in search.forced:
            candidate = name if os.path.isabs(name) else os.path.join(search.directory or "", name)
            target = os.path.realpath(candidate) if self.isfile(candidate) else self.resolve(search, tu, name, True)
            if target is not None and (self.is_project(target) or self.is_outside(target)):
                self.include_rules(f"{here.label}:0", here, self.place(target, search), search, target)
                yield target

    def check_file(self, search, path):
        here = self.place(path, search)
        for n, shown, name, target in self.includes(search, path):
            where = f"{here.label}:{n}"
            if name is None:
                self.report(f"{where}: macro-include: #include {shown}")
            elif target is not None:
                self.include_rules(where, here, self.place(target, search), search, target)
            else:
                self.external_rules(where, here, name, shown)
        if not here.may_read_sl:
            allowed = here.rel is not None and self.crossings.allows(here.rel, "sl()")
            for n in self.source(path).sl_lines:
                if not allowed:
                    self.report(f"{here.label}:{n}: sl-outside-setup: the process locator is read in app/app_setup only")

    def include_rules(self, where, here, there, search, target):
        if here.rel is not None and there.rel is not None and self.crossings.allows(here.rel, there.rel):
            return
        area, layer, shown = here.area, here.layer, there.label
        if there.outside and not here.outside:
            self.report(f"{where}: includes-outside-app: {shown}")
        if area == "core" and there.area and there.area.startswith("features/"):
            self.report(f"{where}: core-includes-feature: {shown}")
        elif (area and area.startswith("features/") and there.area and there.area.startswith("features/")
              and there.area != area):
            self.report(f"{where}: feature-includes-feature: {shown}")
        if area and there.rel is not None and not there.rel.startswith(SLICE_ROOTS):
            kind = "core" if area == "core" else "feature"
            self.report(f"{where}: {kind}-includes-app: {shown}")
        if layer == "domain":
            if there.layer in ("data", "view", "view/state"):
                self.report(f"{where}: domain-includes-outer: {shown}")
            if shown.startswith(DATABASE_DIR):
                self.report(f"{where}: domain-includes-database: {shown}")
            if shown.startswith(NETWORK_DIR):
                self.report(f"{where}: domain-includes-networking: {shown}")
        elif layer == "application" and there.layer in ("view", "view/state"):
            self.report(f"{where}: application-includes-view: {shown}")
        elif layer in LOGIC_LAYERS and there.layer == "view":
            self.report(f"{where}: logic-includes-view: {shown}")
        kit = there.rel is not None and there.rel.startswith(KIT_DIR)
        viewed = self.view_files.get(target)
        if layer in LOGIC_LAYERS and (kit or viewed or there.layer not in LOGIC_LAYERS + ("view",)):
            # A header of ours outside the layer folders (the kit's widgets): judged by what it
            # reaches; the kit's headers, and a file only view libraries list, are view code
            # whatever they reach today.
            reached = self.widgets_reached(search, target)
            allowed = here.rel is not None and self.crossings.allows(here.rel, (reached or there.label).strip('<>"'))
            kind = "state" if layer == "view/state" else layer
            if reached and not allowed:
                self.report(f"{where}: {kind}-includes-widgets: {shown} (reaches {reached})")
            elif kit and not allowed:
                self.report(f"{where}: {kind}-includes-widgets: {shown} (the kit)")
            elif viewed and not allowed:
                self.report(f"{where}: {kind}-includes-widgets: {shown} (a file of the view library {', '.join(viewed)})")

    def external_rules(self, where, here, name, shown):
        layer, rel = here.layer, here.rel
        if layer not in LOGIC_LAYERS:
            return
        name = os.path.normpath(name).replace(os.sep, "/")
        module = self.headers.module(name)
        if module in WIDGET_MODULES and not self.crossings.allows(rel, name):
            kind = "state" if layer == "view/state" else layer
            self.report(f"{where}: {kind}-includes-widgets: {shown}")
        if layer == "domain" and not self.crossings.allows(rel, name):
            if module in DATABASE_MODULES or name.split("/")[0] in DATABASE_MODULES or name in DATABASE_HEADERS:
                self.report(f"{where}: domain-includes-database: {shown}")
            if module in NETWORK_MODULES:
                self.report(f"{where}: domain-includes-networking: {shown}")


def app_files(app_root, project):
    """Every file under app/ that may be C++; a symbolic link is a violation of its own."""
    found = []
    for dirpath, dirnames, filenames in os.walk(app_root):
        dirnames.sort()
        for name in sorted(dirnames + filenames):
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, app_root).replace(os.sep, "/")
            if os.path.islink(path):
                real = os.path.realpath(path)
                shown = os.path.relpath(real, app_root).replace(os.sep, "/") if under(real, app_root) else real
                project.report(f"{rel}: symlink: -> {shown}; a file has one path")
            elif name in filenames and not name.endswith(NOT_SOURCE_SUFFIXES):
                found.append(path)
    return found


def compile_searches(build_dir, app_root, rows):
    """A Search per library under app/ and set of flags, with the files compiled under it, read
    from compile_commands.json."""
    by_name = {r["name"]: r for r in rows}
    groups, errors = {}, []
    path = os.path.join(build_dir, "compile_commands.json")
    if not os.path.isfile(path):
        return [], [f"{path}: missing; configure with CMAKE_EXPORT_COMPILE_COMMANDS on"]
    with open(path, encoding="utf-8") as f:
        commands = json.load(f)
    for e in commands:
        command = e.get("command") or " ".join(shlex.quote(a) for a in e["arguments"])
        m = TARGET_OBJECT.search(command)
        owner = by_name.get(m.group(1)) if m else None
        if owner is None or owner["dir"] is None:
            continue  # tests, tools and the layering probes
        args = e["arguments"] if "arguments" in e else (
            shlex.split(command) if re.search(r"[\"'\\]", command) else command.split())
        directory = e.get("directory", build_dir)
        quote, angled, system, after, forced = [], [], [], [], []
        flags = {"-iquote": quote, "-I": angled, "-isystem": system, "-idirafter": after,
                 "-include": forced, "-imacros": forced}
        i = 0
        while i < len(args):
            a = args[i]
            for flag, into in flags.items():
                if a == flag and i + 1 < len(args):
                    value = args[i + 1]
                    i += 1
                    break
                if a.startswith(flag) and len(a) > len(flag) and not (flag == "-I" and a.startswith("-isystem")):
                    value = a[len(flag):]
                    break
            else:
                i += 1
                continue
            if into is not forced:
                value = os.path.normpath(os.path.join(directory, value))
            into.append(value)
            i += 1
        search = Search(quote, angled + system + after, forced, directory, owner)
        tu = os.path.realpath(os.path.join(directory, e["file"]))
        groups.setdefault(search.key, (search, []))[1].append(tu)
    return list(groups.values()), errors


def check_includes(project, rows):
    app_root = project.app_root
    files = app_files(app_root, project)
    searches = []
    if project.build_dir is not None:
        searches, errors = compile_searches(project.build_dir, app_root, rows)
        for e in errors:
            project.report(e)
    for search, tus in searches:
        for folder in search.quote + search.angled:
            real = os.path.realpath(folder)
            if under(real, app_root) and real != app_root:
                rel = os.path.relpath(real, app_root).replace(os.sep, "/")
            elif project.is_outside(real):
                rel = project.repo_label(real)
            else:
                continue
            project.report(f"{search.owner['dir']}CMakeLists.txt: include-folder: {search.owner['name']} "
                           f"searches {rel}; app/ is the one include root")
        starts = []
        for tu in tus:
            check_source(project, search.owner, tu)
            starts.append(tu)
            starts += list(project.check_forced(search, tu))
        project.walk(search, starts)
    # A file no command compiles is looked up beside itself and under app/, and what it reaches
    # outside app/ is judged as its own slice's.
    seen_by_a_command = set(project.visited)
    left = {}
    for f in files:
        if f not in seen_by_a_command:
            area = area_of(os.path.relpath(f, app_root).replace(os.sep, "/"))
            left.setdefault(area, []).append(f)
    for area, group in sorted(left.items(), key=lambda kv: kv[0] or ""):
        plain = Search((), (app_root,), owner={"name": None, "dir": (area + "/") if area else ""})
        project.walk(plain, group, skip=seen_by_a_command)


def check_source(project, owner, path):
    """A file a library under app/ compiles or lists belongs to that library: it sits in the
    library's own slice, or in the build folder."""
    if owner is None or owner["dir"] is None or path.endswith(NOT_SOURCE_SUFFIXES + OBJECT_SUFFIXES):
        return
    where = f"{owner['dir']}CMakeLists.txt"
    if under(path, project.app_root):
        rel = os.path.relpath(path, project.app_root).replace(os.sep, "/")
        if area_of(rel) != area_of(owner["dir"] + "x"):
            project.report(f"{where}: source-of-another-area: {owner['name']} compiles {rel}")
    elif project.is_outside(path):
        project.report(f"{where}: source-outside-app: {owner['name']} compiles {project.repo_label(path)}")


def read_sources(path):
    """Library name -> the files of its SOURCES, as cmake/TavrinLayers.cmake wrote them."""
    out = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            out[parts[0]] = [p for p in parts[1:] if p]
    return out


def listed_files(rows, sources):
    """(library row, real path) for every file a library lists."""
    for r in rows:
        for name in sources.get(r["name"], []):
            yield r, os.path.realpath(os.path.join(r["source_dir"], name))


def view_library_files(rows, sources):
    """The files only view libraries list, each with those libraries' names."""
    makers, names = {}, {}
    for r, path in listed_files(rows, sources):
        makers.setdefault(path, set()).add(r["maker"])
        if r["maker"] == "view":
            names.setdefault(path, set()).add(r["name"])
    return {p: sorted(names[p]) for p, m in makers.items() if m == {"view"}}


def check_listed_sources(project, rows, sources):
    for r, path in listed_files(rows, sources):
        if r["dir"] is not None:
            check_source(project, r, path)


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
            rows.append({"maker": maker, "name": name, "type": kind, "source_dir": source_dir,
                         "dir": None if rel.startswith("..") else ("" if rel == "." else rel + "/"),
                         "file": None if target_file == "-" else os.path.normpath(target_file)})
    return rows


def _ninja_paths(text):
    return [o.replace("$ ", " ").replace("$:", ":").replace("$$", "$")
            for o in re.split(r"(?<!\$) ", text) if o]


def ninja_statements(path):
    """build statements of a build.ninja: (outputs, variables, explicit and implicit inputs)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read().replace("$\n", "")
    out, current = [], None
    for line in text.split("\n"):
        if line.startswith("build "):
            head, tail = (re.split(r"(?<!\$):", line[6:], maxsplit=1) + [""])[:2]
            outputs = _ninja_paths(head.replace("|", " "))
            ins = tail.split("||")[0].split(None, 1)  # the rule, then its inputs
            current = (outputs, {}, _ninja_paths(ins[1].replace("|", " ")) if len(ins) > 1 else [])
            out.append(current)
        elif current and line.startswith("  ") and "=" in line:
            key, _, value = line.strip().partition("=")
            current[1][key.strip()] = value.strip().replace("$$", "$")
        elif not line.startswith("  "):
            current = None
    return out


def link_line(statement):
    variables = statement[1]
    words = []
    for key in ("LINK_LIBRARIES", "LINK_FLAGS", "LINK_PATH"):
        try:
            words += shlex.split(variables.get(key, ""))
        except ValueError:
            words += variables.get(key, "").split()
    return words


def linker_words(words):
    """The words as the linker gets them: -Wl,a,b and LINKER: lists split, -Xlinker's argument taken,
    -L folders and -l names kept as ("L", dir) and ("l", name)."""
    out = []
    # -Xlinker hands its one argument to the linker as it is: "-Xlinker -l -Xlinker name" is "-l name".
    words = [w for n, w in enumerate(words) if w != "-Xlinker" or (n > 0 and words[n - 1] == "-Xlinker")]
    i = 0
    while i < len(words):
        w = words[i]
        i += 1
        if w.startswith("-Wl,"):
            words[i:i] = [p for p in w[4:].split(",") if p]
            continue
        if w in ("-L", "-l", "--library-path", "--library") and i < len(words):
            out.append(("L" if w in ("-L", "--library-path") else "l", words[i]))
            i += 1
        elif w.startswith("--library-path="):
            out.append(("L", w.split("=", 1)[1]))
        elif w.startswith("--library="):
            out.append(("l", w.split("=", 1)[1]))
        elif w.startswith("-L") and len(w) > 2:
            out.append(("L", w[2:]))
        elif w.startswith("-l") and len(w) > 2:
            out.append(("l", w[2:]))
        else:
            out.append(("file", w))
    return out


def linked_rows(build_dir, words, by_file, by_name, by_base, self_name):
    """The project's libraries a link line or an archive's inputs take in: their files, objects
    of theirs, and -l names found on -L folders (or by name alone)."""
    found = []
    spelled = linker_words(words)
    folders = [os.path.normpath(v if os.path.isabs(v) else os.path.join(build_dir, v))
               for k, v in spelled if k == "L"]
    for kind, w in spelled:
        if kind == "L":
            continue
        if kind == "l":
            names = [w[1:]] if w.startswith(":") else [f"lib{w}.a", f"lib{w}.so"]
            hits = [by_file[os.path.join(d, n)] for d in folders for n in names if os.path.join(d, n) in by_file]
            hits = hits or [r for n in names for r in by_base.get(n, [])]
            found += hits
            continue
        full = os.path.normpath(w if os.path.isabs(w) else os.path.join(build_dir, w))
        if full in by_file:
            found.append(by_file[full])
        elif w.endswith(OBJECT_SUFFIXES) and (m := TARGET_OBJECT.search(w)) and m.group(1) in by_name:
            found.append(by_name[m.group(1)])
    return [r for r in found if r["name"] != self_name and r["name"] != PROBE_MAIN]


def check_libraries(build_dir, app_root, crossings, rows, repo_root):
    ninja = os.path.join(build_dir, "build.ninja")
    if not os.path.isfile(ninja):
        return [f"{ninja}: missing; the check reads the generated build (configure with -G Ninja)"]
    out = []
    for r in rows:
        if r["dir"] is None and r["maker"] in ("logic", "view"):
            where = os.path.relpath(os.path.join(r["source_dir"], "CMakeLists.txt"), repo_root).replace(os.sep, "/")
            out.append(f"{where}: slice-library-outside-app: {r['name']} is made by tavrin_add_{r['maker']} outside app/")
    for r in rows:
        if r["dir"] is None or r["maker"] != "plain" or r["type"] == "MODULE_LIBRARY":
            continue
        if crossings.allows("target:" + r["name"], "add_library"):
            continue
        out.append(f"{r['dir']}CMakeLists.txt: plain-library: {r['name']} ({r['type']}) is not made by "
                   "tavrin_add_logic or tavrin_add_view")

    by_file = {r["file"]: r for r in rows if r["file"]}
    by_name = {r["name"]: r for r in rows}
    by_base = {}
    for r in rows:
        if r["file"]:
            by_base.setdefault(os.path.basename(r["file"]), []).append(r)
    probes, made = {}, {}
    probe_dir = os.path.normpath(os.path.join(build_dir, "layering", "probes"))
    for statement in ninja_statements(ninja):
        for o in statement[0]:
            full = os.path.normpath(os.path.join(build_dir, o))
            if os.path.dirname(full) == probe_dir and full.endswith(".probe"):
                probes[os.path.basename(full)[: -len(".probe")]] = statement
            elif full in by_file:
                made[full] = statement
    for r in rows:
        if r["dir"] is None:
            continue
        where = f"{r['dir']}CMakeLists.txt"
        if r["maker"] in ("logic", "view"):
            statement = probes.get(r["name"])
            if statement is None:
                out.append(f"{where}: no link line for {r['name']} in build.ninja")
                continue
        elif r["type"] in ("SHARED_LIBRARY", "MODULE_LIBRARY") and r["file"] in made:
            statement = made[r["file"]]  # the product library and the plugins link for themselves
        else:
            continue
        words = link_line(statement)
        if r["file"] in made and made[r["file"]] is not statement:
            # What the archiver is handed beside the library's objects (STATIC_LIBRARY_OPTIONS)
            # goes into the archive as surely as they do.
            words += link_line(made[r["file"]])
        # The objects it is made of (its archive's or its own link's inputs) and those its link
        # line takes in: another library's objects are that library.
        inputs = list(statement[2]) + (list(made[r["file"]][2]) if r["file"] in made else [])
        linked = linked_rows(build_dir, words + [w for w in inputs if w.endswith(OBJECT_SUFFIXES)],
                             by_file, by_name, by_base, r["name"])
        outside = sorted({d["name"] for d in linked if d["dir"] is None
                          and not crossings.allows("target:" + r["name"], "target:" + d["name"])})
        if outside:
            out.append(f"{where}: library-outside-app: {r['name']} links {', '.join(outside)}, declared outside app/")
        if r["maker"] not in ("logic", "view"):
            continue
        if r["maker"] == "logic":
            widgets = sorted({m.group(1) for w in words if (m := WIDGET_LIB.match(os.path.basename(w)))})
            widgets = [w for w in widgets if not crossings.allows("target:" + r["name"], w)]
            if widgets:
                out.append(f"{where}: logic-links-widgets: {r['name']} links {', '.join(widgets)}")
        own = area_of(r["dir"] + "x")
        if own is None:
            continue
        # A feature library reached through a listed crossing (core_a -> core_b -> feature) is that
        # crossing, not a new one.
        through = [r["name"]] + [d["name"] for d in linked if d["dir"] and d["dir"].startswith("core/")]
        foreign = sorted({d["name"] for d in linked
                          if d["dir"] and d["dir"].startswith("features/") and area_of(d["dir"] + "x") != own
                          and not any(crossings.allows("target:" + c, "target:" + d["name"]) for c in through)})
        if foreign:
            kind = "core" if own == "core" else "feature"
            out.append(f"{where}: {kind}-links-feature: {r['name']} links {', '.join(foreign)}")
    return out


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--app", required=True, help="the app/ folder")
    p.add_argument("--crossings", required=True)
    p.add_argument("--qt-include", required=True, help="Qt's include root (the folder holding QtWidgets/)")
    p.add_argument("--source", help="the repository (default: the folder holding app/): what a product "
                   "file may not include or compile outside app/")
    p.add_argument("--build", help="the configured build folder, for the libraries, link lines and compile commands")
    a = p.parse_args()
    sys.setrecursionlimit(20000)

    app_root = os.path.realpath(os.path.abspath(a.app))
    repo_root = os.path.realpath(os.path.abspath(a.source)) if a.source else os.path.dirname(app_root)
    build_dir = os.path.realpath(os.path.abspath(a.build)) if a.build else None
    crossings = Crossings(a.crossings)
    headers = Headers(a.qt_include)
    errors = list(crossings.errors)
    if "QWidget" not in headers.module_of:
        errors.append(f"{a.qt_include}: no QtWidgets headers found")
    rows = []
    if build_dir is not None:
        libraries = os.path.join(build_dir, "layering", "libraries.txt")
        if os.path.isfile(libraries):
            rows = read_libraries(libraries, app_root)
        else:
            errors.append(f"{libraries}: missing; the check reads the generated build (configure with -G Ninja)")
    project = Project(app_root, build_dir, crossings, headers, repo_root)
    sources = {}
    if build_dir is not None:
        listed = os.path.join(build_dir, "layering", "sources.txt")
        if os.path.isfile(listed):
            sources = read_sources(listed)
        else:
            errors.append(f"{listed}: missing; the check reads the generated build (configure with -G Ninja)")
    project.view_files = view_library_files(rows, sources)
    check_includes(project, rows)
    check_listed_sources(project, rows, sources)
    errors += list(project.out)
    errors += check_layer_marks(app_root)
    if build_dir is not None and rows:
        errors += check_libraries(build_dir, app_root, crossings, rows, repo_root)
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
