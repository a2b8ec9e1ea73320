#!/usr/bin/env bash
# The installed game as a desktop sees it: the launcher and the metainfo pass the
# freedesktop validators, `cmake --install` into a temporary prefix gives a copy that starts
# headless from another folder and takes a screenshot, and CPack makes the .deb.
#   scripts/check-install.sh [BUILD-FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
id=org.numbrook.game

desktop-file-validate "packaging/$id.desktop"
appstreamcli validate --no-net "$build/packaging/$id.metainfo.xml"

prefix=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$prefix" "$elsewhere"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/$id.desktop"
for size in 16 22 24 32 48 64 128 256 512; do
  test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
test -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg"
test -s "$prefix/share/man/man6/numbrook.6"
(cd "$elsewhere" && env HOME="$elsewhere/home" XDG_DATA_HOME= XDG_CONFIG_HOME= XDG_STATE_HOME= \
  "$prefix/bin/numbrook" --headless --frames 60 --screenshot "$elsewhere/installed.png" >/dev/null)
test -s "$elsewhere/installed.png"
echo "installed copy: started from $elsewhere and took its screenshot"

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/numbrook_*.deb)
echo "package: $deb, depends: $(dpkg-deb -f "$deb" Depends)"
