#!/usr/bin/env bash
# Builds the web page (the web preset, in build-web) and plays it in
# Chromium: the tests of page.test.js.
#
#   tests/web/run_page_tests.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cmake -DSOURCE="$root" -DPRESET=web -P "$root/tests/build_preset.cmake"
cd "$root/tests/web"
exec node --test page.test.js
