#!/usr/bin/env bash
# Plays one move of the first level with a game program: taps the first screw that is free
# to take and checks that it left its board. Proves an installed game plays, not just starts.
# Usage: first_move.sh PROGRAM HOME   (HOME: the player's home; the store stays in memory)
set -euo pipefail
program=$1 home=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "first_move: $*" >&2; exit 1; }
play() { env -i PATH=/usr/bin:/bin HOME="$home" ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
           "$program" --level 0 "$@" 2>>"$work/log"; }
# One screw of the state dump a line, e.g. {"name":"s0",...,"covered":false,...,"where":"board"}
screws() { grep -o '{[^{}]*"name":"s[0-9]*"[^{}]*}' || true; }

play --dump >"$work/dump" || fail "the game failed: $(cat "$work/log")"
screws <"$work/dump" >"$work/before"
free=$(grep '"enabled":true' "$work/before" | grep '"covered":false' | grep '"ice":false' | grep '"locked":false' |
       grep '"where":"board"' | sed -E 's/.*"name":"(s[0-9]+)".*/\1/' | sed -n 1p || true)
[ -n "$free" ] || fail "no free screw in the first level: $(cat "$work/before" "$work/log")"
printf 'tap-screw %s\nsettle\n' "$free" >"$work/move.txt"
play --script "$work/move.txt" --dump >"$work/dump" || fail "the game failed: $(cat "$work/log")"
screws <"$work/dump" | grep "\"name\":\"$free\"" >"$work/after" || true
grep -q '"where":"board"' "$work/after" && fail "$free stayed on its board: $(cat "$work/after" "$work/log")"
[ -s "$work/after" ] || fail "$free is gone from the state: $(cat "$work/log")"
echo "first_move: $free left its board"
