#!/bin/sh
# scripts/check-layers.sh passes on the tree and fails, naming the file and
# line, on each include that breaks the layers, planted in a copy of it.
# Usage: planted-includes.sh SOURCE_TREE
set -u
tree=$1
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
failed=0

if ! out=$(sh "$tree/scripts/check-layers.sh" "$tree" 2>&1); then
    echo "FAIL: the tree itself does not pass:"; echo "$out"; failed=1
fi

# file to plant in | the include line
while IFS='|' read -r file include; do
    rm -rf "${copy:?}"/*
    (cd "$tree" && cp -R scripts window jobs dialogs platform skin transcoder "$copy/")
    printf '%s\n' "$include" >> "$copy/$file"
    line=$(wc -l < "$copy/$file" | tr -d ' ')
    if out=$(sh "$tree/scripts/check-layers.sh" "$copy" 2>&1); then
        echo "FAIL: passed with $include in $file"; failed=1
    elif ! printf '%s\n' "$out" | grep -q "^$file:$line: "; then
        echo "FAIL: $include in $file not named as $file:$line:"; echo "$out"; failed=1
    else
        echo "ok: $out"
    fi
done <<'PLANTS'
jobs/core/ConversionRun.cpp|#include "window/frmMain.h"
jobs/core/ConversionRun.h|#include <QWidget>
jobs/core/RunFiles.h|#include <QtWidgets/QLabel>
jobs/core/RunReport.cpp|#include <QColor>
jobs/core/ConversionRun.cpp|#include "platform/Desktop.h"
jobs/FileListView.cpp|#include "window/frmMain.h"
transcoder/Conversion.cpp|#include "jobs/core/RunFiles.h"
transcoder/ToolRun.h|#include "jobs/SettingsPanel.h"
transcoder/ToolRun.cpp|#include "platform/Desktop.h"
platform/System.cpp|#include "dialogs/COMDLG.h"
platform/QtDesktop.cpp|#include "dialogs/COMDLG.h"
platform/ProcessRunner.cpp|#include "platform/Fonts.h"
platform/FileCopy.h|#include <QWidget>
dialogs/COMDLG.cpp|#include "window/frmMain.h"
PLANTS
exit $failed
