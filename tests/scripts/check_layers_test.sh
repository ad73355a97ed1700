#!/usr/bin/env bash
# scripts/check-layers passes on a tree that keeps the layer order and names
# file and line of each include that breaks it.
# Usage: check_layers_test.sh <path to check-layers>
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

write() { mkdir -p "$tree/$(dirname "$1")"; printf '%s\n' "${@:2}" >"$tree/$1"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

write platform/Canvas.h '#pragma once' '#include <cstdint>'
write model/Table.h '#pragma once' '#include "platform/Canvas.h"'
write curves/Curve.cpp '#include "model/Table.h"' '#include "curves/Curve.h"'
write editing/Drag.cpp '#include "curves/Curve.h"'
write analysis/Hull.cpp '#include "model/Table.h"'
write output/Record.h '#pragma once' '#include "platform/Canvas.h"'
write commands/Panel.cpp '#include "editing/Drag.h"' '#include "analysis/Hull.h"'
write script/Player.cpp '#include "commands/Panel.h"'
write app/Window.cpp '#include <QWidget>' '#include "editing/Drag.h"' '#include "script/Player.h"' \
  '#include "output/Record.h"'
write cli/main.cpp '#include <cstdio>' '#include "script/Player.h"' '#include "output/Record.h"'
"$check" "$tree" >/dev/null || fail "a tree that keeps the order was rejected"

# Each fault: the file, its line, the include that breaks the rule.
faults=(
  "model/Table.cpp|2|#include \"curves/Curve.h\""
  "curves/Bad.h|3|#include \"editing/Drag.h\""
  "editing/Mark.cpp|1|#include \"analysis/Hull.h\""
  "analysis/Field.cpp|2|#include \"editing/Drag.h\""
  "platform/Raster.cpp|1|#include \"app/Window.h\""
  "curves/Tracer.cpp|2|#include <QPainter>"
  "model/Clip.h|1|  #  include <QtGui/QImage>"
  "analysis/Export.cpp|2|#include \"script/Player.h\""
  "output/Svg.cpp|1|#include \"model/Table.h\""
  "model/Save.cpp|2|#include \"output/Record.h\""
  "curves/Save.cpp|1|#include \"output/Record.h\""
  "commands/Play.cpp|1|#include \"script/Player.h\""
  "script/Save.cpp|1|#include \"app/Window.h\""
  "output/Dialog.cpp|3|#include <QFileDialog>"
  "cli/main.cpp|2|#include \"app/Window.h\""
  "cli/Options.cpp|1|#include <QString>"
)
for fault in "${faults[@]}"; do
  IFS='|' read -r file line include <<<"$fault"
  lines=()
  for ((i = 1; i < line; i++)); do lines+=("// line $i"); done
  write "$file" "${lines[@]}" "$include"
  if report=$("$check" "$tree" 2>&1); then fail "$file: $include was let through"; fi
  grep -q "^$file:$line: " <<<"$report" || fail "$file:$line not named in: $report"
  rm "$tree/$file"
done
"$check" "$tree" >/dev/null || fail "the tree was not clean again after the faults"
echo "check-layers: ${#faults[@]} faults named, clean tree passed"
