#!/usr/bin/env bash
# The lint's record keys each file on contents, not on where the checkout lies: the same
# sources in two checkouts, one whose path sorts before the system's headers (/tmp) and one
# after (/var/tmp), write the same record, and a changed header changes its file's key.
# ninja's dependency records and clang-tidy are shims: the test builds nothing.
#
#   lint_record_test.sh LINT_SCRIPT
set -euo pipefail
lint=$1
early=$(mktemp -d /tmp/lint-record.XXXXXX)
late=$(mktemp -d /var/tmp/lint-record.XXXXXX)
trap 'rm -rf "$early" "$late"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A checkout with one source, its header and a system header, built in build/.
checkout() {
  local root=$1
  mkdir -p "$root/scripts" "$root/platform" "$root/build" "$root/bin"
  cp "$lint" "$root/scripts/lint.py"
  echo "Checks: '-*'" >"$root/.clang-tidy"
  printf '#include "platform/a.hpp"\n#include <stdio.h>\n' >"$root/platform/a.cpp"
  echo '#pragma once' >"$root/platform/a.hpp"
  cat >"$root/build/compile_commands.json" <<JSON
[{"directory": "$root/build", "file": "$root/platform/a.cpp",
  "command": "/usr/bin/c++ -I$root -o platform/a.o -c $root/platform/a.cpp"}]
JSON
  cat >"$root/bin/ninja" <<SHIM
#!/bin/sh
printf 'platform/a.o: #deps 3, deps mtime 1 (VALID)\n    $root/platform/a.cpp\n    /usr/include/stdio.h\n    $root/platform/a.hpp\n\n'
SHIM
  cat >"$root/bin/clang-tidy-14" <<'SHIM'
#!/bin/sh
[ "$1" = --version ] && echo "clang-tidy shim"
exit 0
SHIM
  chmod +x "$root/bin/ninja" "$root/bin/clang-tidy-14"
}

record() {
  local root=$1
  PATH="$root/bin:$PATH" python3 "$root/scripts/lint.py" "$root/build" --jobs 1 \
    --record "$root/scripts/lint-clean" >/dev/null
  grep -v '^#' "$root/scripts/lint-clean"
}

checkout "$early"
checkout "$late"
first=$(record "$early")
[ -n "$first" ] || fail "no record written"
[ "$first" = "$(record "$late")" ] || fail "the two checkouts key the same sources unlike: $first against $(record "$late")"
echo '// changed' >>"$late/platform/a.hpp"
[ "$first" != "$(record "$late")" ] || fail "a changed header leaves the key as it was"
echo "lint record: keyed alike in $early and $late"
