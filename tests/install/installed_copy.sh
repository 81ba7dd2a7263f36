#!/usr/bin/env bash
# Installs the game from a build tree into a temporary prefix, moves the prefix, and plays
# the installed copy there as a player would: no checkout in reach (the source tree is
# covered by an empty folder in a private mount namespace), the install folder read-only,
# a first move played, and two players, each with a home of their own.
# Usage: installed_copy.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1 source=$2 version=$3

namespace=(unshare --mount)
[ "$(id -u)" -eq 0 ] || namespace=(unshare --map-root-user --mount)
if ! "${namespace[@]}" true 2>/dev/null; then
  echo "installed_copy: cannot make a mount namespace here (${namespace[*]}); skipped" >&2
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "installed_copy: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/staged" --component game >/dev/null
mv "$work/staged" "$work/prefix"  # nothing may depend on where it was installed
prefix=$work/prefix
program=$(find "$prefix" -type f -name tornel -perm -u+x -print -quit)
[ -n "$program" ] || fail "no program installed under $prefix"

for f in share/applications/com.tornel.screwsort.desktop share/metainfo/com.tornel.screwsort.metainfo.xml \
         share/icons/hicolor/scalable/apps/tornel.svg share/icons/hicolor/48x48/apps/tornel.png \
         share/icons/hicolor/256x256/apps/tornel.png share/man/man6/tornel.6.gz \
         share/doc/tornel/copyright share/doc/tornel/changelog.gz; do
  [ -s "$prefix/$f" ] || fail "missing $f"
done
# The sound clips installed are the ones the audio definitions name: none left over in
# another format.
sounds=$(find "$prefix" -type f -name Music.json -printf '%h' -quit)
[ -n "$sounds" ] || fail "no audio definitions installed"
named=$(sed -n 's/.*"audioClip": *"\([^"]*\)".*/\1/p' "$sounds"/*.json | sort)
installed=$(cd "$sounds" && find . -type f \( -name '*.wav' -o -name '*.ogg' \) -printf '%f\n' | sort)
[ "$named" = "$installed" ] || fail "the clips installed are not the ones the audio definitions name"
desktop-file-validate "$prefix/share/applications/com.tornel.screwsort.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.tornel.screwsort.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.tornel.screwsort.metainfo.xml"
zcat "$prefix/share/man/man6/tornel.6.gz" | grep -c 'headless' >/dev/null || fail "the manual page lacks the options"
[ "$("$program" --version)" = "tornel $version" ] || fail "--version: $("$program" --version)"

cp "$(dirname "$0")/first_move.sh" "$work/"  # the checkout is out of reach below
listing() { (cd "$prefix" && find . -printf '%p %s %T@ %m\n' | sort); }
listing >"$work/before"

# Inside the namespace: the checkout is gone and the install folder cannot be written.
"${namespace[@]}" bash -euo pipefail -c '
  program=$1 source=$2 prefix=$3 work=$4 version=$5
  fail() { echo "installed_copy: $*" >&2; exit 1; }
  mount -t tmpfs -o ro tmpfs "$source"
  [ -z "$(ls -A "$source")" ] || fail "the checkout is still in reach"
  mount --bind "$prefix" "$prefix"
  mount -o remount,bind,ro "$prefix"
  play() {  # HOME, then the game options; only the sanitizer settings come along
    local home=$1; shift
    env -i PATH=/usr/bin:/bin HOME="$home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
      ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" "$program" "$@"
  }

  play "$work/ana" --headless --frames 30 2>"$work/headless.log" || fail "headless run failed: $(cat "$work/headless.log")"
  ! grep -E "\[(warning|error|critical)\]" "$work/headless.log" || fail "the headless run complained"
  grep -q "assets from $prefix/" "$work/headless.log" || fail "assets not from the install: $(cat "$work/headless.log")"
  bash "$work/first_move.sh" "$program" "$work/ana" >/dev/null

  for player in ana ben; do
    play "$work/$player" --frames 30 2>"$work/$player.log" || fail "$player: the game failed: $(cat "$work/$player.log")"
    ! grep -E "\[(error|critical)\]" "$work/$player.log" || fail "$player: the game reported errors"
    for folder in .local/share/tornel .config/tornel .local/state/tornel; do
      [ -d "$work/$player/$folder" ] || fail "$player: no $folder after the first run"
    done
    [ -s "$work/$player/.local/share/tornel/prefs.sqlite" ] || fail "$player: no store of their own"
    head -n 1 "$work/$player/.local/state/tornel/tornel.log" | grep -q "\] Tornel $version$" ||
      fail "$player: the log does not start with the version"
    [ "$player" = ana ] && sha256sum "$work/ana/.local/share/tornel/prefs.sqlite" >"$work/ana.sum"
  done
  sha256sum --quiet -c "$work/ana.sum" || fail "the second player changed the first one'"'"'s store"
' _ "$program" "$source" "$prefix" "$work" "$version"

listing | diff "$work/before" - || fail "the game wrote into its install folder"
echo "installed_copy: the installed copy plays from $prefix"
