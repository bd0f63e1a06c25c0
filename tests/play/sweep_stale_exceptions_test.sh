#!/usr/bin/env bash
# The sweep's verdict on the layout exceptions for any screen ("live:*"),
# against a stand-in client and server: a sweep of every script fails on an
# entry no run on a device it names let a fault stand by, naming the entry,
# and passes when each such entry let one stand; a sweep of some scripts
# cannot tell, and leaves them be.
set -uo pipefail
sweep="$(cd "$(dirname "$0")/../.." && pwd)/scripts/sweep"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/build/app" "$work/build/server"
cat >"$work/build/server/kolvane-server" <<'SERVER'
#!/usr/bin/env bash
while [ $# -gt 0 ]; do [ "$1" = --port-file ] && echo 1 >"$2"; shift; done
exec sleep 600
SERVER
# The client says it let a fault stand by each line of $LET_STAND.
cat >"$work/build/app/kolvane" <<'CLIENT'
#!/usr/bin/env bash
for line in $LET_STAND; do echo "[Layout] $LIST line $line let a fault stand" >&2; done
exit 0
CLIENT
chmod +x "$work/build/app/kolvane" "$work/build/server/kolvane-server"

mkdir -p "$work/scripts"
printf 'wait 1\n' >"$work/scripts/home.play"
printf 'wait 1\n' >"$work/scripts/shop.play"
list="$work/exceptions.txt"
cat >"$list" <<'LIST'
# a fixture
live:* * contrast **/Badge[*]/Label[0] -- met on every screen
live:* phone contrast **/Bar[*]/Label[*] -- met on the phone
live:* tablet contrast **/Ghost[*] -- for the tablet only
live:home * covered View[home]/Button[btnUnder] -- a screen's own: its run tells
live:* * outside **/Card[*] -- timing: met at some moments of an animation only
LIST
export LIST="$list"

failures=0
expect() { # what, status wanted (0 or 1), status, output, text the output must (or, with !, must not) hold
  local found=1; [[ "$4" == *"${5#!}"* ]] || found=0
  [ "${5:0:1}" = "!" ] && found=$((1 - found))
  if { [ "$2" -eq 0 ] && [ "$3" -ne 0 ]; } || { [ "$2" -ne 0 ] && [ "$3" -eq 0 ]; } || [ "$found" -eq 0 ]; then
    echo "FAILED: $1 (exit $3, wanted $2; looked for \"$5\")"
    echo "$4"
    failures=$((failures + 1))
  fi
}
run() { "$sweep" --build "$work/build" --jobs 2 --devices phone --out "$work/out-$1" --exceptions "$list" --scripts "$work/scripts" "${@:2}" 2>&1; }

output=$(LET_STAND="2 3" run every); status=$?
expect "each entry let a fault stand" 0 $status "$output" "failed"
expect "no stale entry reported" 0 $status "$output" "!STALE"
output=$(LET_STAND="2" run stale); status=$?
expect "an entry no run let stand" 1 $status "$output" "[sweep] STALE $list line 3: no run on phone let a fault stand by it"
expect "only that entry" 1 $status "$output" "!line 2:"
expect "an entry for another device is not stale here" 1 $status "$output" "!line 4:"
expect "a screen's own entry is its run's to tell" 1 $status "$output" "!line 5:"
expect "a fault of some moments may go unmet in every run" 1 $status "$output" "!line 6:"
output=$(LET_STAND="" run some "$work/scripts/home.play"); status=$?
expect "a sweep of some scripts leaves the entries for any screen be" 0 $status "$output" "!STALE"

[ "$failures" -eq 0 ] && echo "sweep stale exceptions: all cases pass"
[ "$failures" -eq 0 ]
