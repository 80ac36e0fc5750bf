#!/bin/sh
# Every golden pathway is well-formed markup for xmllint: the pages the
# footer writes into XHTML topics must not break them.
# Usage: golden_markup_check.sh <golden folder>
command -v xmllint >/dev/null 2>&1 || { echo "xmllint is missing (tools/setup.sh installs it)"; exit 1; }
status=0
for page in "$1"/*.htm; do
  { echo "<div>"; cat "$page"; echo "</div>"; } | xmllint --noout - || { echo "not well-formed: $page"; status=1; }
done
exit $status
