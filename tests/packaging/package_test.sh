#!/usr/bin/env bash
# The Debian package of a build: made with CPack, checked by lintian, unpacked into a scratch
# root (dpkg -x), its files, declared dependencies, copyright file, changelog, desktop entry and
# AppStream metadata checked, and the unpacked program started in browser mode.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
pid=
cleanup() {
  [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/fernbook_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "one package expected, found: ${debs[*]}"
deb=${debs[0]}

[[ $(dpkg-deb -f "$deb" Package) == fernbook ]] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsqlite3-0 libcurl4 libicu libmicrohttpd12 libpugixml libgtk-3-0 \
  libwebkit2gtk-4.1-0 xdg-utils libgl1-mesa-dri; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

# No maintainer scripts: nothing in the package needs one.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sort | tr '\n' ' ')
[[ $control == './control ./md5sums ' ]] || fail "control archive holds more than control and md5sums: $control"

# Debian's package checker: errors and warnings fail, informational tags are listed.
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$work/lintian.log")"
grep -v 'running with root privileges' "$work/lintian.log" || true

root=$work/root
dpkg -x "$deb" "$root"
desktop=usr/share/applications/io.fernbook.Fernbook.desktop
metainfo=usr/share/metainfo/io.fernbook.Fernbook.metainfo.xml
for file in usr/bin/fernbook $desktop $metainfo usr/share/icons/hicolor/scalable/apps/fernbook.svg \
  usr/share/man/man1/fernbook.1.gz usr/share/doc/fernbook/copyright \
  usr/share/doc/fernbook/changelog.gz; do
  [[ -f $root/$file ]] || fail "missing /$file"
done
[[ -x $root/usr/bin/fernbook ]] || fail "the program is not executable"
# The window lives in a module of its own, so browser mode runs without GTK and WebKit.
[[ -f $root/usr/lib/fernbook/fernbook-window.so ]] || fail "missing /usr/lib/fernbook/fernbook-window.so"
needed=$(readelf -d "$root/usr/bin/fernbook" | grep NEEDED)
[[ $needed != *gtk* && $needed != *webkit* ]] || fail "the program links the display libraries: $needed"
grep -qx 'Exec=fernbook' "$root/$desktop" || fail "desktop Exec"
desktop-file-validate "$root/$desktop" || fail "desktop-file-validate"

# AppStream: the metadata alone, then the installed tree (its launchable names the desktop entry
# installed beside it). Errors and warnings fail, checked in the report as well as the status.
appstream() {
  if ! appstreamcli "$@" >"$work/appstream.log" 2>&1 || grep -q '^ *[EW]: ' "$work/appstream.log"; then
    fail "appstreamcli $*: $(cat "$work/appstream.log")"
  fi
  cat "$work/appstream.log"
}
appstream validate --no-net "$root/$metainfo"
appstream validate-tree --no-net "$root"

# One version everywhere: the package's, the changelog's newest entry and the newest release the
# software centres show (on the same day); and one licence in the copyright file and the metadata.
version=$(dpkg-deb -f "$deb" Version)
zcat "$root/usr/share/doc/fernbook/changelog.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[[ $changelog_version == "$version" ]] || fail "changelog's newest entry is $changelog_version, package $version"
released=$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog" -S Date)" +%F)
release=$(grep -o -m1 '<release version="[^"]*" date="[^"]*"' "$root/$metainfo")
[[ $release == "<release version=\"$version\" date=\"$released\"" ]] ||
  fail "metadata's newest release ($release) is not the changelog's newest entry ($version, $released)"
project_license=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$root/$metainfo")
# The copyright file parses as the machine-readable format (python3-debian, strictly), and says
# who holds what: Fernbook's own files, the interface's packages, the Geist font.
if ! /usr/bin/python3 - "$root/usr/share/doc/fernbook/copyright" "$project_license" <<'PYTHON'; then
import sys
from debian.copyright import Copyright

with open(sys.argv[1], encoding="utf-8") as file:
    copyright = Copyright(file, strict=True)
expected = {
    "src/app/main.cpp": sys.argv[2],
    "frontend/node_modules/react/index.js": "MIT",
    "frontend/node_modules/@fontsource-variable/geist/index.css": "OFL-1.1",
}
for path, license in expected.items():
    found = copyright.find_files_paragraph(path)
    synopsis = found.license.synopsis if found else None
    if synopsis != license:
        sys.exit(f"{path}: licence {synopsis}, expected {license}")
for paragraph in copyright.all_files_paragraphs():
    if not paragraph.copyright or not paragraph.license.text.strip():
        sys.exit(f"{' '.join(paragraph.files)}: no copyright holder or licence text")
PYTHON
  fail "copyright file"
fi

# The manual page formats without warnings and names the options, variables and files.
manual=$(zcat "$root/usr/share/man/man1/fernbook.1.gz")
warnings=$(groff -man -Tutf8 -ww -z <<<"$manual" 2>&1)
[[ -z $warnings ]] || fail "manual page warnings: $warnings"
for word in SYNOPSIS OPTIONS ENVIRONMENT FILES -serve -port FERNBOOK_PROFILE FERNBOOK_DB \
  FERNBOOK_API FERNBOOK_TOKEN fernbook.log snapshots datadir.json; do
  [[ $manual == *"$word"* ]] || fail "manual page lacks $word"
done

# The unpacked program on a home of its own.
home=$work/home
mkdir -p "$home"
# start_program NAME [VAR=VALUE...] [-- ARG...]: starts it with the extra variables and arguments,
# its output in $work/NAME.out and .err, and waits for its address; sets pid.
start_program() {
  local name=$1
  shift
  local vars=() args=()
  while (($#)) && [[ $1 != -- ]]; do vars+=("$1") && shift; done
  (($#)) && shift && args=("$@")
  env -i PATH=/usr/bin:/bin HOME="$home" FERNBOOK_TOKEN=package-test \
    FERNBOOK_API=http://127.0.0.1:9 "${vars[@]}" "$root/usr/bin/fernbook" "${args[@]}" \
    >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
  for _ in $(seq 600); do
    grep -q "Fernbook is running at" "$work/$name.out" && return 0
    kill -0 "$pid" 2>/dev/null || { cat "$work/$name.err" >&2; fail "the program ended early"; }
    sleep 0.05
  done
  fail "no address printed"
}
# stop_program: SIGTERM, then its exit status must be 0.
stop_program() {
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  pid=
  [[ $status -eq 0 ]] || fail "exit status $status"
}

# Browser mode.
start_program serve -- --serve
line=$(grep "Fernbook is running at" "$work/serve.out")
[[ $line =~ http://127\.0\.0\.1:([0-9]+)/#token=package-test$ ]] || fail "address line: $line"
port=${BASH_REMATCH[1]}
reply=$(curl -sS -X POST -H 'Authorization: Bearer package-test' -H 'Content-Type: application/json' \
  --data '[]' "http://127.0.0.1:$port/api/call/App/GetAppVersion")
[[ $reply =~ ^\{\"ok\":true,\"result\":\"[0-9.]+\"\}$ ]] || fail "GetAppVersion answered $reply"
[[ -f $home/.config/fernbook/fernbook.db ]] || fail "no database in the default folder"
stop_program

# With a display that cannot be opened, the program loads its window module (every symbol the
# module takes from the program resolves), then falls back to browser mode.
start_program nodisplay DISPLAY=:nothing-here
stop_program
grep -q "window: cannot open the display; serving in browser mode" "$work/nodisplay.err" ||
  fail "the window module did not load: $(cat "$work/nodisplay.err")"
echo "package $(basename "$deb") installs and runs"
