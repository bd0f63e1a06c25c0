#!/usr/bin/env bash
# The sweep's verdict on a run that fails once and then passes, against a
# stand-in client and server: a flaky run fails the sweep unless its script
# names it as a known flaky run, which is reported apart; a script listed as
# known flaky that does not flake passes.
set -uo pipefail
sweep="$(cd "$(dirname "$0")/../.." && pwd)/scripts/sweep"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/build/app" "$work/build/server" "$work/scripts"
# The server only has to say where it listens and wait to be stopped.
cat >"$work/build/server/kolvane-server" <<'SERVER'
#!/usr/bin/env bash
while [ $# -gt 0 ]; do [ "$1" = --port-file ] && echo 1 >"$2"; shift; done
exec sleep 600
SERVER
# The client plays as the script's "# plays:" line says: "flaky" fails its
# first run of each script and device, "well" always passes.
cat >"$work/build/app/kolvane" <<'CLIENT'
#!/usr/bin/env bash
data="" script=""
while [ $# -gt 0 ]; do
  case "$1" in --data-dir) data=$2; shift ;; --script) script=$2; shift ;; esac
  shift
done
tries="${data%.data}.tries"
echo x >>"$tries"
[ "$(sed -n 's/^# plays: *//p' "$script")" = flaky ] && [ "$(wc -l <"$tries")" -eq 1 ] && exit 1
exit 0
CLIENT
chmod +x "$work/build/app/kolvane" "$work/build/server/kolvane-server"

printf '# plays: flaky\n' >"$work/scripts/unlisted.play"
printf '# plays: flaky\n# known-flaky: the test makes its first run fail\n' >"$work/scripts/listed.play"
printf '# plays: well\n# known-flaky: listed, but it does not flake this time\n' >"$work/scripts/steady.play"
printf '# plays: flaky\n# known-flaky tablet: only the tablet races\n' >"$work/scripts/other-device.play"

failures=0
expect() { # what, status wanted (0 or 1), status, output, text the output must hold
  if { [ "$2" -eq 0 ] && [ "$3" -ne 0 ]; } || { [ "$2" -ne 0 ] && [ "$3" -eq 0 ]; } || [[ "$4" != *"$5"* ]]; then
    echo "FAILED: $1 (exit $3, wanted $2; looked for \"$5\")"
    echo "$4"
    failures=$((failures + 1))
  fi
}
run() { "$sweep" --build "$work/build" --jobs 2 --devices phone --out "$work/out-$1" "${@:2}" 2>&1; }

output=$(run listed "$work/scripts/listed.play" "$work/scripts/steady.play"); status=$?
expect "a listed flaky run and a listed one that does not flake" 0 $status "$output" \
  "[sweep] known flaky listed.phone: the test makes its first run fail; the first run failed: exit status 1"
expect "the count of known flaky runs" 0 $status "$output" "1 known flaky"
output=$(run unlisted "$work/scripts/unlisted.play"); status=$?
expect "an unlisted flaky run" 1 $status "$output" "[sweep] FLAKY unlisted.phone: passed on its second run"
output=$(run other "$work/scripts/other-device.play"); status=$?
expect "a flaky run listed for another device" 1 $status "$output" "[sweep] FLAKY other-device.phone"

[ "$failures" -eq 0 ] && echo "sweep flaky policy: all cases pass"
[ "$failures" -eq 0 ]
