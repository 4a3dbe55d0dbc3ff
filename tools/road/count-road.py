#!/usr/bin/env python3
"""One frame's road, counted from a trace RoadTrace.cpp wrote: from the
first entry of the camera's SendFrame to the end of the first NotifyEntry,
the project's files and folders control passes through and how often it
changes folder (a function's folder is that of the file defining it;
functions outside the tree, the C++ library's, and those defined in
headers leave the folder as it was).

count-road.py TRACE SOURCE_DIR"""
import collections
import os
import subprocess
import sys


def resolve(addresses_by_file, source_dir):
    """(file, offset) -> (function name, source file relative to the tree or None)."""
    where = {}
    for binary, offsets in addresses_by_file.items():
        offsets = sorted(offsets)
        out = subprocess.run(["addr2line", "-f", "-C", "-e", binary] + [hex(o) for o in offsets],
                             capture_output=True, text=True, check=True).stdout.split("\n")
        for i, offset in enumerate(offsets):
            name, line = out[2 * i], out[2 * i + 1]
            path = os.path.realpath(line.rsplit(":", 1)[0]) if not line.startswith("??") else ""
            rel = os.path.relpath(path, source_dir) if path.startswith(source_dir + "/") else None
            # A function defined in a header (an accessor, a template) is
            # part of its caller's road: only the .cpp files count.
            if rel is not None and (rel.startswith("build") or not rel.endswith(".cpp")):
                rel = None
            where[(binary, offset)] = (name, rel)
    return where


def main():
    trace_path, source_dir = sys.argv[1], os.path.realpath(sys.argv[2])
    events = []
    by_file = collections.defaultdict(set)
    with open(trace_path) as trace:
        for line in trace:
            kind, binary, offset = line.split()
            offset = int(offset, 16)
            events.append((kind, binary, offset))
            by_file[binary].add(offset)
    where = resolve(by_file, source_dir)
    start = end = None
    depth = 0
    for i, (kind, binary, offset) in enumerate(events):
        name = where[(binary, offset)][0]
        if start is None:
            if kind == "E" and name.endswith("::SendFrame(bool)"):
                start = i
            continue
        if name == "NotifyEntry(void const*)" or name.endswith("::NotifyEntry(void const*)"):
            depth += 1 if kind == "E" else -1
            if kind == "X" and depth == 0:
                end = i
                break
    if start is None or end is None:
        sys.exit("count-road.py: no SendFrame, or no NotifyEntry that ended after it")
    # Control is in the folder of the innermost function of the tree on the
    # stack: a call into another folder changes it, and so does its return.
    files, changes, pairs = set(), 0, collections.Counter()
    stack, folder = [], None
    after_notify, notify_seen = 0, False
    for kind, binary, offset in events[start:end + 1]:
        name, rel = where[(binary, offset)]
        if kind == "E":
            if name.endswith("NotifyEntry(void const*)"):
                notify_seen = True
            if rel is not None:
                files.add(rel)
            stack.append(os.path.dirname(rel) if rel is not None else None)
        elif stack:
            stack.pop()
        here = next((f for f in reversed(stack) if f is not None), folder)
        if folder is not None and here != folder:
            changes += 1
            after_notify += notify_seen
            pairs[" <-> ".join(sorted((folder, here)))] += 1
        folder = here
    print("files %d, folders %d, folder changes %d (%d after NotifyEntry)" %
          (len(files), len({os.path.dirname(f) for f in files}), changes, after_notify))
    for pair, count in pairs.most_common(5):
        print("  %s %d" % (pair, count))


main()
