#!/usr/bin/env bash
# The window program's desktop metadata as installed (under a scratch root,
# prefix /usr), checked by the freedesktop tools with no finding at all:
#
#   tests/desktop_metadata_test.sh BUILD appstream   # appstreamcli validate --pedantic
#   tests/desktop_metadata_test.sh BUILD desktop     # desktop-file-validate
set -euo pipefail
build=$1
check=$2
case $check in
  appstream) tool=appstreamcli ;;
  desktop) tool=desktop-file-validate ;;
  *) echo "unknown check $check"; exit 2 ;;
esac
command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr --component quorvandelix-window >/dev/null
entry="$root/usr/share/applications/quorvandelix.desktop"
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ -f "$entry" ] || { echo "FAIL: no desktop entry installed"; exit 1; }
[ -f "${metainfo[0]}" ] || { echo "FAIL: no AppStream metainfo installed"; exit 1; }

if [ "$check" = appstream ]; then
  # The metainfo on its own (every note, pedantic ones too, is a failure),
  # then with the desktop entry and icons it names.
  report=$(appstreamcli validate --pedantic --no-net "${metainfo[0]}" 2>&1) || {
    echo "$report"
    exit 1
  }
  echo "$report"
  if grep -qE '^[EWIP]: ' <<<"$report"; then
    echo "FAIL: appstreamcli has notes on ${metainfo[0]##*/}"
    exit 1
  fi
  appstreamcli validate-tree --pedantic --no-net "$root"
  # The component names the entry the desktop launches, under its own id.
  grep -q '<launchable type="desktop-id">quorvandelix.desktop</launchable>' "${metainfo[0]}"
  [ "${metainfo[0]##*/}" = "$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "${metainfo[0]}").metainfo.xml" ]
else
  report=$(desktop-file-validate "$entry" 2>&1) || {
    echo "$report"
    exit 1
  }
  [ -z "$report" ] || { echo "$report"; echo "FAIL: desktop-file-validate has notes"; exit 1; }
  # The running window's WM_CLASS (the program's name, as SDL gives it) is
  # the entry's StartupWMClass, so that a dock puts the window under it.
  grep -qx 'StartupWMClass=quorvandelix-window' "$entry"
  echo "desktop entry: no notes"
fi
