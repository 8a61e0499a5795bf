"""Reads gcov's JSON reports (one a line, on stdin) of the game's objects and prints per game folder
the functions run out of all, then the files of enemies/, scripts/ and bosses/ that nothing entered.
   coverage_table.py <source root> <list of the functions not run, to write> <folder>...
"""
import json
import os
import sys

root, not_run_list, folders = sys.argv[1], sys.argv[2], sys.argv[3:]


def folder_of(path):
    return path.split(os.sep)[0]


# A function inlined from a header appears in every object that uses it: it ran if it ran in any.
ran = {}
for line in sys.stdin:
    if not line.startswith("{"):
        continue
    report = json.loads(line)
    for f in report["files"]:
        path = os.path.relpath(os.path.normpath(os.path.join(report["current_working_directory"], f["file"])), root)
        if folder_of(path) not in folders:
            continue
        for fn in f["functions"]:
            key = (path, fn["start_line"], fn["demangled_name"])
            ran[key] = ran.get(key, False) or fn["execution_count"] > 0

print("%-10s %6s %6s %7s" % ("folder", "run", "all", "share"))
run_all = count_all = 0
for folder in folders:
    mine = [run for key, run in ran.items() if folder_of(key[0]) == folder]
    run_all, count_all = run_all + sum(mine), count_all + len(mine)
    print("%-10s %6d %6d %6.1f%%" % (folder, sum(mine), len(mine), 100 * sum(mine) / max(len(mine), 1)))
print("%-10s %6d %6d %6.1f%%" % ("all", run_all, count_all, 100 * run_all / max(count_all, 1)))

entered = {}
for (path, _, _), run in ran.items():
    entered[path] = entered.get(path, False) or run
for folder in ("enemies", "scripts", "bosses"):
    never = sorted(p for p, run in entered.items() if folder_of(p) == folder and not run)
    print("files of %s/ never entered: %s" % (folder, ", ".join(never) if never else "none"))

with open(not_run_list, "w") as out:
    for path, line, name in sorted(key for key, run in ran.items() if not run):
        out.write("%s:%d: %s\n" % (path, line, name))
print("functions not run: " + not_run_list)
