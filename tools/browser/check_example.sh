#!/usr/bin/env bash
# Builds the example project with the console host (tools/run.sh) and
# checks the help site it writes in headless Chromium: every internal link
# and picture names a file of the site, and opening the start page logs no
# console error, script error or failed load. Screenshots go to the build's
# artifacts folder (example_site). Exits non-zero when a check fails.
set -euo pipefail
. "$(dirname "$0")/../common.sh"
"$tsl_root/tools/run.sh"
arch=$(tsl_test_arch)
site="$tsl_build/example/manual/Output files"
exec node "$tsl_root/tools/browser/check_site.js" --root "$site" --start default.htm \
  --scenario "$tsl_root/host/tests/example_site_browser.js" \
  --artifacts "$tsl_build/$arch/artifacts/example_site"
