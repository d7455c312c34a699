#!/bin/sh
# The include check finds each kind of wrong include, on small trees of its own: a game
# folder reaching up or into tools/, SDL outside platform/, the look reaching into the form.
#   include_direction_catches_test.sh CHECK
set -eu
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# tree FILE LINE: a tree whose only source is FILE, holding LINE.
tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/$(dirname "$1")"
  (cd "$work/tree" && mkdir -p platform world enemies bosses final stages app)
  printf '%s\n' "$2" >"$work/tree/$1"
}

status=0
for case in 'world/a.hpp|#include "enemies/enemy01.hpp"|is not below world/' \
            'app/a.cpp|#include "tools/sim/simulation.hpp"|is not below app/' \
            'enemies/a.cpp|#include <SDL.h>|only platform/ may' \
            'app/presentation/a.cpp|#include "app/main_form.hpp"|does not reach into the form' \
            'app/presentation/a.cpp|#include "app/screens/screens.hpp"|does not reach into the form'; do
  file=${case%%|*} rest=${case#*|}
  line=${rest%%|*} said=${rest#*|}
  tree "$file" "$line"
  if out=$("$check" "$work/tree"); then
    echo "FAIL: $file with '$line' passes"; status=1
  elif ! printf '%s' "$out" | grep -qF "$said"; then
    echo "FAIL: $file with '$line' says '$out'"; status=1
  fi
done
for fine in 'app/presentation/a.cpp|#include "app/texts.hpp"' 'app/a.cpp|#include "world/player.hpp"'; do
  tree "${fine%%|*}" "${fine#*|}"
  "$check" "$work/tree" || { echo "FAIL: ${fine#*|} in ${fine%%|*} is refused"; status=1; }
done
exit $status
