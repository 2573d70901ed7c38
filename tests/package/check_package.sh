#!/usr/bin/env bash
# Builds the .deb with CPack from the build folder given, unpacks it with dpkg -x and checks the
# installed files, the package's dependencies, the desktop entry and the AppStream metainfo.
set -euo pipefail
build=$1
work=$(mktemp -d /tmp/ostrelvane-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$build" && cpack -G DEB -B "$work/out" > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"
dpkg -x "$deb" "$work/root"
root=$work/root/usr

expected=(
  bin/ostrelvane
  bin/ostrelvane-cli
  share/applications/ostrelvane.desktop
  share/metainfo/io.github.ostrelvane.Ostrelvane.metainfo.xml
  share/icons/hicolor/scalable/apps/ostrelvane.svg
  share/man/man1/ostrelvane-cli.1.gz
)
for size in 16 32 48 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/ostrelvane.png"); done
for file in "${expected[@]}"; do [[ -s "$root/$file" ]] || fail "missing $file"; done

for size in 16 32 48 256; do
  file "$root/share/icons/hicolor/${size}x${size}/apps/ostrelvane.png" | grep -q "PNG image data, $size x $size" ||
    fail "icon ${size}x${size} is not a PNG of that size"
done

depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6widgets6 libqt6svg6 libqt6network6 libstdc++6; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

desktop-file-validate "$root/share/applications/ostrelvane.desktop" || fail "desktop-file-validate"
grep -q '^Exec=ostrelvane %f$' "$root/share/applications/ostrelvane.desktop" || fail "Exec line"
appstreamcli validate --no-net "$root/share/metainfo/io.github.ostrelvane.Ostrelvane.metainfo.xml" ||
  fail "appstreamcli validate"

[[ "$("$root/bin/ostrelvane-cli" --version)" == "0.6.0" ]] || fail "installed ostrelvane-cli --version"
printf 'a\nb\n' > "$work/script.txt"
[[ "$(printf 'xax' | "$root/bin/ostrelvane-cli" wash "$work/script.txt")" == "xbx" ]] || fail "installed ostrelvane-cli wash"
zcat "$root/share/man/man1/ostrelvane-cli.1.gz" | grep -q '^\.TH' || fail "man page has no title"

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "package checks passed"
