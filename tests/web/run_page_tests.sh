#!/usr/bin/env bash
# Builds the web page (the web preset, in build-web) and plays it in
# Chromium: the tests of page.test.js (whole games), screen_reader.test.js
# (the page for assistive technology) and floods_and_faults.test.js (a long
# paste, errors, the end and a fresh run).
#
#   tests/web/run_page_tests.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web >/dev/null
cd tests/web
exec node --test page.test.js screen_reader.test.js floods_and_faults.test.js
