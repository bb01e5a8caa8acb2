#!/usr/bin/env bash
# The Debian package as a player gets it: unpacked into a scratch root, its program run
# from elsewhere without --data, its menu entry, metainfo, icons and manual page checked,
# and lintian's verdict. Usage: check_package.sh PACKAGE_FOLDER VERSION APP_ID
set -euo pipefail

folder=$1
version=$2
id=$3
shopt -s nullglob
packages=("$folder"/danceclub_"$version"_*.deb)
if [[ ${#packages[@]} -ne 1 ]]; then
  echo "no danceclub_${version}_*.deb in $folder: make package builds it" >&2
  exit 1
fi
package=$(realpath "${packages[0]}")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root"
fail() {
  echo "$package: $*" >&2
  exit 1
}

# Run from a folder of its own, with no data beside the program: the data is found at
# ../share/danceclub from the program's folder.
mkdir "$root/elsewhere"
cd "$root/elsewhere"
[[ $("$root/usr/bin/danceclub" --version) == "danceclub $version" ]] || fail "--version"
"$root/usr/bin/danceclub" --headless --frames 30 --prefs :memory: --dump-state state.json \
  2>log.txt || fail "the unpacked program failed: $(cat log.txt)"
if grep -q '^error' log.txt; then
  fail "the unpacked program logged errors: $(cat log.txt)"
fi
grep -q '"frame": 30' state.json || fail "the run did not play 30 frames: $(head -c 300 state.json)"

# Without any data it says where it looked, in one line, with the usage status.
mkdir -p "$root/bare/bin"
cp "$root/usr/bin/danceclub" "$root/bare/bin/"
status=0
"$root/bare/bin/danceclub" --headless --frames 1 --prefs :memory: 2>bare.txt || status=$?
[[ $status -eq 2 ]] || fail "without data the status was $status, not 2"
[[ $(wc -l <bare.txt) -eq 1 ]] && grep -q "$root/bare/bin/data" bare.txt &&
  grep -q "$root/bare/share/danceclub" bare.txt || fail "without data: $(cat bare.txt)"

desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --no-color "$root/usr/share/metainfo/$id.metainfo.xml"
for size in 16 32 48 64 128 256 512; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [[ -f $icon ]] || fail "no ${size}x${size} icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  [[ $(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ') == " 0 0 $((size >> 8)) $((size & 255)) 0 0 $((size >> 8)) $((size & 255))" ]] ||
    fail "$icon is not ${size}x${size}"
done
zcat "$root/usr/share/man/man6/danceclub.6.gz" | grep -q '^\.SH EXIT STATUS' || fail "manual page"
[[ -f "$root/usr/share/doc/danceclub/copyright" ]] || fail "no copyright file"

# Lintian's errors, or lintian failing to run, fail the package; its warnings are shown.
lintian --fail-on error --tag-display-limit 0 "$package" || fail "lintian"
echo "$package: installs and runs"
