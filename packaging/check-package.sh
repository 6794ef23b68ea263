#!/usr/bin/env bash
# Checks a built package the way a shop's PC would meet it:
#   packaging/check-package.sh PACKAGE.deb BUILD_DIR
# its fields and file list, lintian, the desktop entry and AppStream file, no
# path of the source or build tree inside it, the man pages against --help, and
# the unpacked programs: duna-sim and duna-cli answer --help, and duna starts on
# a virtual screen and finds a duna-sim that was started without any options
# about ports (both use the same default port folder).
set -euo pipefail

deb=$(realpath "$1")
build=$(realpath "$2")
src=$(realpath "$(dirname "$0")/..")
app=pl.orvi.duna

work=$(mktemp -d -t duna-package.XXXXXX)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "BŁĄD pakietu: $*" >&2
  exit 1
}

echo "== pola i lista plików"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' >"$work/files"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = orvi-duna ] || fail "nazwa pakietu $(field Package)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ "$(field Version)" = "$version" ] || fail "wersja $(field Version), projekt $version"
depends=$(field Depends)
for d in libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6 qt6-translations-l10n; do
  [[ ", $depends," == *", $d "* || ", $depends," == *", $d,"* ]] || fail "brak zależności $d: $depends"
done

programs=(duna duna-sim)
[ -x "$build/duna-cli" ] && programs+=(duna-cli)
required=(usr/share/applications/$app.desktop usr/share/metainfo/$app.metainfo.xml
  usr/share/icons/hicolor/48x48/apps/$app.png usr/share/icons/hicolor/128x128/apps/$app.png
  usr/share/icons/hicolor/256x256/apps/$app.png usr/share/icons/hicolor/scalable/apps/$app.svg
  usr/share/doc/orvi-duna/copyright usr/share/doc/orvi-duna/changelog.gz
  usr/share/man/man1/duna.1.gz usr/share/man/pl/man1/duna.1.gz
  usr/share/man/man1/duna-sim.1.gz usr/share/man/pl/man1/duna-sim.1.gz)
for p in "${programs[@]}"; do required+=("usr/bin/$p"); done
# Every page written in packaging/man for a built program belongs in the package.
for p in "${programs[@]}"; do
  [ -f "$src/packaging/man/$p.1" ] && required+=("usr/share/man/man1/$p.1.gz")
  [ -f "$src/packaging/man/$p.pl.1" ] && required+=("usr/share/man/pl/man1/$p.1.gz")
done
for f in "${required[@]}"; do
  grep -qxF "$f" "$work/files" || fail "brak pliku /$f"
done
for p in "${programs[@]}"; do
  grep -qxF "usr/share/man/man1/$p.1.gz" "$work/files" || echo "uwaga: $p nie ma jeszcze strony man"
done

dpkg-deb -x "$deb" "$work/root"
for size in 48 128 256; do
  icon=$work/root/usr/share/icons/hicolor/${size}x$size/apps/$app.png
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "ikona $size px: $(file -b "$icon")"
done
file "$work/root/usr/share/icons/hicolor/scalable/apps/$app.svg" | grep -q 'SVG' || fail "ikona SVG"

echo "== ścieżki drzewa źródeł i budowania"
if grep -rlF -e "$src" -e "$build" "$work/root"; then
  fail "pliki powyżej zawierają ścieżkę $src lub $build"
fi

echo "== lintian"
# Errors and warnings fail; the information tags are shown.
rc=0
lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || rc=$?
grep -v 'root privileges' "$work/lintian.txt" || true
[ $rc -eq 0 ] || fail "lintian zgłasza błędy lub ostrzeżenia"

echo "== wpis menu i metadane AppStream"
desktop-file-validate "$work/root/usr/share/applications/$app.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$app.metainfo.xml"

echo "== programy i ich strony man"
helped=()
for p in "${programs[@]}"; do
  if [ "$p" != duna ]; then helped+=("$p"); fi
done
"$src/packaging/check-man-pages.sh" "$work/root/usr/bin" "$work/root/usr/share/man" "${helped[@]}" ||
  fail "strony man nie zgadzają się z --help"

echo "== duna na wirtualnym ekranie znajduje duna-sim"
# A private runtime folder holds the default port folder, the instance lock and
# nothing of anyone else's; the working copy and ustaw.cfg stay in $work too.
mkdir -m 700 "$work/runtime"
mkdir "$work/temp" "$work/home"
export XDG_RUNTIME_DIR=$work/runtime TEMP=$work/temp
unset DUNA_PORT_DIR
(cd "$work/home" && exec "$work/root/usr/bin/duna-sim" --demo --journal "$work/journal.txt" \
  </dev/null >"$work/sim.out" 2>"$work/sim.err") &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/sim.out" ] && break
  sleep 0.1
done
[ -s "$work/sim.out" ] || fail "duna-sim nie wystartował: $(cat "$work/sim.err")"
echo "duna-sim: $(cat "$work/sim.out")"
# The program is started, its main window awaited, and Alt+A ("Automatyczne
# połączenie z kasą") pressed over it; the register's journal must then show a
# frame from the program.
cat >"$work/gui.sh" <<'EOF'
set -euo pipefail
cd "$WORK/home"
"$WORK/root/usr/bin/duna" >"$WORK/duna.log" 2>&1 &
duna=$!
trap 'kill $duna 2>/dev/null || true' EXIT
win=$(timeout 60 xdotool search --sync --onlyvisible --name '^Orvi Duna v' | head -n 1)
[ -n "$win" ] || { echo "brak głównego okna"; exit 1; }
echo "główne okno: $(xdotool getwindowname "$win")"
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
xdotool windowfocus --sync "$win" 2>/dev/null || true
for i in $(seq 300); do
  grep -q '^RX' "$WORK/journal.txt" 2>/dev/null && exit 0
  # Pressed again until the window has the keyboard; a search already under
  # way ignores the key.
  [ $((i % 20)) -eq 1 ] && xdotool key alt+a
  sleep 0.1
done
echo "duna nie wysłał żadnej ramki do duna-sim"
exit 1
EOF
WORK=$work xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/gui.sh" ||
  fail "duna pod Xvfb: $(cat "$work/duna.log" 2>/dev/null)"
echo "pierwsza ramka od programu: $(grep -m 1 '^RX' "$work/journal.txt")"
echo "Pakiet $deb: w porządku ($(field Installed-Size) KiB po instalacji)."
