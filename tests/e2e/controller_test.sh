#!/usr/bin/env bash
# A player with a game controller alone, in the game's real window on a private X server:
# controller_test plays it frame by frame with one of SDL's virtual controllers.
#
#   controller_test.sh CONTROLLER_TEST DATA_DIR
set -uo pipefail
program=$1
export ZEPHYRION_DATA=$2
source "$(dirname "$0")/x_session.sh"

start_x 1024x768
"$program"
