#!/usr/bin/env bash
# Unpacks a built Debian package into a temporary root and plays the game from there (a few
# frames, then a first move) with the checkout renamed away, so that nothing of the source
# tree can be reached.
# Usage: installed_package.sh PACKAGE.deb   (run from anywhere; the checkout is put back)
set -euo pipefail
deb=$(realpath "$1")
checkout=$(cd "$(dirname "$0")/../.." && pwd)
away="$checkout.away.$$"
root=$(mktemp -d)
restore() {
  [ -d "$away" ] && mv "$away" "$checkout"
  rm -rf "$root"
}
trap restore EXIT
fail() { bash "$root/first_move.sh" "$program" "$root/home" >/dev/null
echo "installed_package: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$root"
version=$(dpkg-deb -f "$deb" Version)
program="$root/usr/games/tornel"

cp "$checkout/tests/install/first_move.sh" "$root/"  # the checkout goes away below
cd /
mv "$checkout" "$away"
[ "$("$program" --version)" = "tornel $version" ] || fail "--version: $("$program" --version)"
env -i PATH=/usr/bin:/bin HOME="$root/home" "$program" --headless --frames 60 2>"$root/run.log" ||
  fail "the installed game failed: $(cat "$root/run.log")"
! grep -E "\[(warning|error|critical)\]" "$root/run.log" || fail "the installed game complained"
grep -q "assets from $root/usr/share/games/tornel" "$root/run.log" || fail "assets not from the package: $(cat "$root/run.log")"
echo "installed_package: $(basename "$deb") plays from $root with the checkout away"
