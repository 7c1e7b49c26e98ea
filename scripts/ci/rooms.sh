#!/usr/bin/env bash
# The build keeps the rooms apart (app -> pages -> ui -> model -> rules, app -> desktop): units
# of each room compile with their build commands, and fail with a header of a room they may not
# use planted in them, such as desktop/Looks.h in ui/. No source reaches past its room with "../".
# Needs the debug build configured; configures it where it is not.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${ZENSOMAT_BUILD_DIR:-build/debug}
[[ -f $build/compile_commands.json ]] || cmake --preset debug >/dev/null
status=0
if git grep -nE '#include "\.\./' -- '*.cpp' '*.h' '*.c'; then
  echo "rooms: FAIL: an include past the room's folder above; include from the root instead"
  status=1
fi
/usr/bin/python3 scripts/ci/rooms.py "$build" || status=1
exit $status
