#!/usr/bin/env bash
# lintian --pedantic on the package preset's .deb files (made in DIR by
# package_reproducible_test.sh): no error and no warning. The remaining
# notes (info and pedantic) are printed.
#
#   tests/lintian_test.sh DIR
set -euo pipefail
dir=$1
command -v lintian >/dev/null || { echo "lintian is not installed"; exit 77; }
compgen -G "$dir/*.deb" >/dev/null || { echo "FAIL: no packages in $dir"; exit 1; }
# As root lintian says that it should not be: that line is not a finding.
status=0
report=$(lintian --pedantic --display-info --fail-on error,warning "$dir"/*.deb 2>&1) || status=$?
grep -v 'running with root privileges' <<<"$report" || true
[ "$status" = 0 ] || echo "FAIL: lintian found errors or warnings (status $status)"
exit "$status"
