#!/usr/bin/env bash
# Builds the example project and the example's kit projects with the
# console host (tools/run.sh) and checks both help sites they write in
# headless Chromium: every internal link and picture names a file of the
# site, and opening the start page (and what each scenario does) logs no
# console error, script error or failed load. Screenshots go to the
# build's artifacts folder (example_site, example_kit_site). Exits non-zero
# when a check fails.
set -euo pipefail
. "$(dirname "$0")/../common.sh"
"$tsl_root/tools/run.sh"
arch=$(tsl_test_arch)
rc=0
node "$tsl_root/tools/browser/check_site.js" --root "$tsl_build/example/manual/manual_contents output" \
  --start default.htm --scenario "$tsl_root/host/tests/example_contents_browser.js" \
  --artifacts "$tsl_build/$arch/artifacts/example_site" || rc=$?
node "$tsl_root/tools/browser/check_site.js" --root "$tsl_build/example/manual/kit/Output files" \
  --start default.htm --scenario "$tsl_root/host/tests/kit_site_browser.js" \
  --artifacts "$tsl_build/$arch/artifacts/example_kit_site" || rc=$?
exit $rc
