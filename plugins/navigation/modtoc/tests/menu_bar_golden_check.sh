#!/bin/sh
# The golden menu bar scripts run in node with a document whose write()
# collects the markup, and the markup they write is well-formed for
# xmllint: a menu text or link can neither break the script string nor the
# markup it stands in.
# Usage: menu_bar_golden_check.sh <golden folder> ...
command -v node >/dev/null 2>&1 || { echo "node is missing (tools/setup.sh installs it)"; exit 1; }
command -v xmllint >/dev/null 2>&1 || { echo "xmllint is missing (tools/setup.sh installs it)"; exit 1; }
status=0
for folder in "$@"; do
  node -e '
    const fs = require("fs");
    let markup = "";
    const document = { write: (text) => { markup += text; } };
    for (const name of ["menubar.js", "menupopups.js"]) {
      new Function("document", fs.readFileSync(process.argv[1] + "/" + name, "latin1"))(document);
    }
    process.stdout.write("<div>" + markup + "</div>");
  ' "$folder" | xmllint --noout - || { echo "bad menu scripts: $folder"; status=1; }
done
exit $status
