#!/usr/bin/env bash
# Runs the contents applet's reader over damaged data files (the golden
# files of modtocplus's tests, damaged anew each round):
# plugins/navigation/modtocplus/applet/fuzz/run_applet_fuzz.sh [seconds]
# (default 300). Not part of CI. Needs the JDK. A round that throws, runs
# longer than ten seconds or keeps more than its bytes can hold fails,
# and its files stay in the work folder as crash-N.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../../../.." && pwd)
applet="$root/plugins/navigation/modtocplus/applet"
out=${TSL_BUILD_DIR:-$root/build}/fuzz/applet
seconds=${1:-300}
rm -rf "$out/classes" "$out/round"
mkdir -p "$out/classes"
javac --release 8 -Xlint:all -Werror -d "$out/classes" "$applet"/*.java "$applet/fuzz/QRTocDataFuzz.java"
java -Djava.awt.headless=true -cp "$out/classes" QRTocDataFuzz \
  "$root/plugins/navigation/modtocplus/tests/golden/control_data" "$out" "$seconds"
