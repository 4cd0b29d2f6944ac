#!/bin/sh
# Checks every #include in the program's folders against the rules in
# scripts/layers.txt (who may include what) and fails naming the file and
# line of each one that breaks them. POSIX sh and awk; needs no build, only
# Qt's headers installed (to tell Qt Gui and Widgets headers by name).
# Usage: check-layers.sh [TREE], the source tree (this script's by default).
set -eu
cd "${1:-$(dirname "$0")/..}"
rules=scripts/layers.txt

qt=""
for dir in /usr/include/*/qt6 /usr/include/qt6; do
    if [ -d "$dir/QtWidgets" ]; then qt=$dir; break; fi
done
if [ -z "$qt" ]; then
    echo "check-layers: Qt 6's headers not found (see scripts/install-deps.sh)" >&2
    exit 2
fi

# The top folders that the rules name.
tops=$(awk '!/^[[:space:]]*(#|$)/ && $1 != "desktop" && $1 ~ /\// { sub(/\/.*/, "", $1); print $1 }' "$rules" | sort -u)
tops="$tops platform"
# shellcheck disable=SC2086
files=$(find $tops -type f \( -name '*.h' -o -name '*.cpp' \) | sort -u)

# The list of files, an empty line, then the include lines of all of them.
# shellcheck disable=SC2086
{
    printf '%s\n' $files
    echo
    grep -n -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' $files || true
} | awk -v rules="$rules" -v qt="$qt" '
function unitOf(path,   dir, stem) {
    dir = path; sub(/[^\/]*$/, "", dir)
    if (dir != "platform/") return dir
    stem = path; sub(/\.[^.\/]*$/, "", stem)
    return (stem in desktop) ? "platform-desktop" : "platform-system"
}
function folderOf(path,   dir) { dir = path; sub(/[^\/]*$/, "", dir); return dir }
BEGIN {
    while ((getline line < rules) > 0) {
        sub(/#.*/, "", line)
        n = split(line, f, /[ \t]+/)
        first = (f[1] == "") ? 2 : 1
        if (n < first) continue
        if (f[first] == "desktop") {
            for (i = first + 1; i <= n; ++i) if (f[i] != "") desktop[f[i]] = 1
            continue
        }
        unit = f[first]; allowed[unit] = " "
        for (i = first + 1; i <= n; ++i) {
            if (f[i] == "no-gui") noGui[unit] = 1
            else if (f[i] != "") allowed[unit] = allowed[unit] f[i] " "
        }
    }
    close(rules)
    # Header names of Qt Gui and the widget modules.
    cmd = "cd \"" qt "\" && ls QtGui Qt*Widgets 2>/dev/null"
    while ((cmd | getline name) > 0) if (name !~ /:$/ && name != "") gui[name] = 1
    close(cmd)
    gui["QtGui"] = 1; gui["QtWidgets"] = 1
    bad = 0
}
!listed {
    if ($0 == "") { listed = 1; next }
    exists[$0] = 1; next
}
{
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    lineNo = rest; sub(/:.*/, "", lineNo)
    text = substr(rest, length(lineNo) + 2)
    unit = unitOf(file)
    if (!(unit in allowed)) {
        if (!(file in unruled)) {
            printf "%s: folder %s has no line in %s\n", file, unit, rules
            unruled[file] = 1; bad = 1
        }
        next
    }
    if (match(text, /"[^"]*"/)) {
        target = substr(text, RSTART + 1, RLENGTH - 2)
        if (target !~ /\//) target = folderOf(file) target
    } else if (match(text, /<[^>]*>/)) {
        target = substr(text, RSTART + 1, RLENGTH - 2)
        if (!(target in exists)) {
            name = target; sub(/\/.*/, "", name)
            if ((unit in noGui) && ((target in gui) || name == "QtGui" || name ~ /^Qt.*Widgets$/)) {
                printf "%s:%s: #include <%s>: %s may include no Qt Gui or Widgets header (%s)\n", \
                    file, lineNo, target, unit, rules
                bad = 1
            }
            next
        }
    } else {
        next
    }
    tunit = unitOf(target)
    tfolder = folderOf(target)
    if (index(allowed[unit], " " tfolder " ") || index(allowed[unit], " " target " ") \
        || index(allowed[unit], " " tunit " "))
        next
    printf "%s:%s: #include \"%s\": %s may not include %s (%s)\n", file, lineNo, target, unit, \
        (tfolder == "platform/" ? tunit : tfolder), rules
    bad = 1
}
END { exit bad }
'
