#!/usr/bin/env python3
"""The include graph of src/ between folders, and any cycle in it.

Reads every `#include "folder/file.h"` line of the headers and sources under src/ and prints
which folder includes which (with how many include lines), then each cycle between folders
with the include lines that close it. A folder is the directory a file sits in, relative to
src/ (so app/artwork is a folder of its own beside app). Includes of files that are not under
src/ are left out, except headers generated from a `.in` template there.

With --files, cycles between single files are reported too.

Exit status: 1 when there is a cycle (between folders, or with --files between files), else 0.
A measuring tool, run by hand; it is not a test.
"""
import argparse
import collections
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def read_includes(src):
    """Every (including file, included file) pair under src, both relative to src."""
    pairs = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        including = path.relative_to(src).as_posix()
        for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue
            included = match.group(1)
            if (src / included).is_file() or (src / (included + ".in")).is_file():
                pairs.append((including, included))
    return pairs


def folder_of(file):
    return file.rsplit("/", 1)[0] if "/" in file else "."


def strongly_connected(nodes, edges):
    """The strongly connected components of the graph, each a sorted list (iterative Tarjan)."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []
    counter = 0
    for root in sorted(nodes):
        if root in index:
            continue
        work = [(root, iter(sorted(edges.get(root, ()))))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in index:
                    index[successor] = low[successor] = counter
                    counter += 1
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(edges.get(successor, ())))))
                    advanced = True
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                components.append(sorted(component))
    return components


def shortest_cycle(component, edges):
    """One shortest cycle through the members of a component, as a list of nodes, first repeated last."""
    members = set(component)
    best = None
    for start in component:
        previous = {start: None}
        queue = collections.deque([start])
        found = None
        while queue and found is None:
            node = queue.popleft()
            for successor in sorted(edges.get(node, ())):
                if successor not in members:
                    continue
                if successor == start:
                    found = node
                    break
                if successor not in previous:
                    previous[successor] = node
                    queue.append(successor)
        if found is None:
            continue
        between = []
        node = found
        while node != start:
            between.append(node)
            node = previous[node]
        cycle = [start] + between[::-1] + [start]
        if best is None or len(cycle) < len(best):
            best = cycle
    return best


def cyclic_components(nodes, edges):
    return [c for c in strongly_connected(nodes, edges)
            if len(c) > 1 or c[0] in edges.get(c[0], ())]


def report_cycles(kind, nodes, edges, tell_more=None):
    """Prints each cycle between the nodes (one shortest cycle a component); True when there is one."""
    cycles = cyclic_components(nodes, edges)
    print()
    if not cycles:
        print(f"No cycle between {kind}.")
        return False
    print(f"Cycles between {kind}: {len(cycles)}")
    for component in cycles:
        cycle = shortest_cycle(component, edges)
        print(f"  {kind} that reach each other: {', '.join(component)}")
        print(f"    shortest cycle: {' -> '.join(cycle)}")
        if tell_more:
            tell_more(component, cycle)
    return True


def report_folders(pairs, examples):
    lines_between = collections.defaultdict(list)
    folders = set()
    for including, included in pairs:
        a, b = folder_of(including), folder_of(included)
        folders.update((a, b))
        if a != b:
            lines_between[(a, b)].append((including, included))
    edges = collections.defaultdict(set)
    for a, b in lines_between:
        edges[a].add(b)

    print("Folders and what they include (include lines):")
    for folder in sorted(folders):
        targets = sorted(edges.get(folder, ()))
        listed = ", ".join(f"{t} ({len(lines_between[(folder, t)])})" for t in targets)
        print(f"  {folder} -> {listed if listed else '(nothing)'}")

    def tell_include_lines(component, cycle):
        for a, b in zip(cycle, cycle[1:]):
            found = lines_between[(a, b)]
            print(f"    {a} -> {b}, {len(found)} include line(s), for example:")
            for including, included in found[:examples]:
                print(f"      {including} includes {included}")
        both_ways = sorted((a, b) for (a, b) in lines_between
                           if a in component and b in component and (b, a) in lines_between and a < b)
        if both_ways:
            print("    folders that include each other directly: " +
                  ", ".join(f"{a} <-> {b}" for a, b in both_ways))

    return report_cycles("folders", folders, edges, tell_include_lines)


def report_files(pairs):
    edges = collections.defaultdict(set)
    files = set()
    for including, included in pairs:
        files.update((including, included))
        edges[including].add(included)
    return report_cycles("files", files, edges)


def main():
    parser = argparse.ArgumentParser(
        description="Print the folder-level include graph of src/ and any cycle between folders.")
    parser.add_argument("--files", action="store_true", help="report cycles between single files too")
    parser.add_argument("--examples", type=int, default=3, metavar="N",
                        help="include lines shown for each edge of a cycle (default 3)")
    parser.add_argument("--src", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent / "src",
                        help="the source folder (default: src/ of this checkout)")
    arguments = parser.parse_args()
    if not arguments.src.is_dir():
        print(f"include_graph: no folder {arguments.src}", file=sys.stderr)
        return 2
    pairs = read_includes(arguments.src)
    cyclic = report_folders(pairs, arguments.examples)
    if arguments.files:
        cyclic = report_files(pairs) or cyclic
    return 1 if cyclic else 0


if __name__ == "__main__":
    sys.exit(main())
