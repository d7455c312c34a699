#!/bin/sh
# The game's folders depend one way, each only on those below it:
#   app -> stages -> final -> bosses -> enemies -> world -> platform
# and only platform/ includes SDL. Nothing of the game includes tools/, which are built on
# it. The look (app/presentation/) sits beside the form and reads the game: of app/ it
# includes only itself and the game's texts, never the form, its screens or its replays.
#   include_direction_test.sh SOURCE_DIR
set -eu
cd "$1"
status=0
below=""
for folder in platform world enemies bosses final stages app; do
  for file in $(find "$folder" -name '*.[ch]pp' | sort); do
    for used in $(sed -n 's|^#include "\([a-z_]*\)/.*|\1|p' "$file" | sort -u); do
      case " $below $folder " in
        *" $used "*) ;;
        *) echo "$file includes $used/, which is not below $folder/"; status=1 ;;
      esac
    done
    if [ "$folder" != platform ] && grep -q '^#include [<"]SDL' "$file"; then
      echo "$file includes SDL, which only platform/ may"
      status=1
    fi
  done
  below="$below $folder"
done
if [ -d app/presentation ]; then
  for file in $(find app/presentation -name '*.[ch]pp' | sort); do
    for used in $(sed -n 's|^#include "\(app/[a-z_/]*\.hpp\)".*|\1|p' "$file" | sort -u); do
      case $used in
        app/presentation/* | app/texts.hpp) ;;
        *) echo "$file includes $used: the look does not reach into the form"; status=1 ;;
      esac
    done
  done
fi
exit $status
