#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own, a back end it may not
see, or when project headers include each other in a cycle.

Layers, lowest first: platform, tolvu, data, engine, ui, app. The back ends under platform/ are
reached only by app (the product) and tests; tolvu/widgets only by ui and app; data and engine see
no widget code at all.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LAYERS = ["platform", "tolvu", "data", "engine", "ui", "app"]
PRODUCT_FOLDERS = LAYERS
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
# Headers of the platform library that only the program's start-up may include: they name the
# real back ends.
NATIVE_PLATFORM = ("platform/x11/", "platform/win/", "platform/NativePlatform.h",
                   "platform/UnavailablePlatform.h", "platform/QtErrorBox.h")


def layer_of(path):
    top = path.split("/", 1)[0]
    return LAYERS.index(top) if top in LAYERS else None


def is_native_backend(path):
    return path.startswith(NATIVE_PLATFORM)



def violation(source, header):
    source_layer, header_layer = layer_of(source), layer_of(header)
    if source_layer is None or header_layer is None:
        return None
    if header_layer > source_layer:
        return "includes a header of a higher layer"
    if header.startswith("platform/fake/") and not source.startswith("platform/fake/"):
        return "includes the fake back end, which only tests may use"
    if is_native_backend(header) and not source.startswith(("platform/", "app/")):
        return "includes a native back end, which only app/ may choose"
    if header.startswith("tolvu/widgets/") and LAYERS[source_layer] in ("tolvu", "data", "engine") \
            and not source.startswith("tolvu/widgets/"):
        return "includes widget code below the user interface"
    return None


def find_cycle(graph):
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for target in sorted(graph.get(node, ())):
            if state.get(target) == "open":
                return stack[stack.index(target):] + [target]
            if target not in state:
                cycle = visit(target)
                if cycle:
                    return cycle
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            cycle = visit(node)
            if cycle:
                return cycle
    return None


def unit_of(path):
    """A header and its source are one unit: a cycle between units is a cycle between classes."""
    return re.sub(r"\.(h|cpp)$", "", path)


def main():
    problems = []
    graph = {}
    for folder in PRODUCT_FOLDERS:
        for file in sorted((ROOT / folder).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            source = file.relative_to(ROOT).as_posix()
            for header in INCLUDE.findall(file.read_text(encoding="utf-8")):
                reason = violation(source, header)
                if reason:
                    problems.append(f"{source}: {reason}: {header}")
                if (ROOT / header).exists() and unit_of(header) != unit_of(source):
                    graph.setdefault(unit_of(source), set()).add(unit_of(header))
    cycle = find_cycle(graph)
    if cycle:
        problems.append("include cycle: " + " -> ".join(cycle))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} layer problem(s)")
        return 1
    print("layers: no upward include, no include cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
