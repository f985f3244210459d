#!/usr/bin/env bash
# The manual pages format without a warning.
#   manual_pages.sh PAGE...
set -euo pipefail
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "FAILED: $page: $warnings" >&2; exit 1; }
done
echo "manual pages: OK"
