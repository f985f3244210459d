#!/usr/bin/env bash
# The desktop entries and the software-centre metadata pass their validators.
#   desktop_metadata.sh FILE... (*.desktop and *.metainfo.xml)
set -euo pipefail
for file in "$@"; do
  case $file in
    *.desktop) desktop-file-validate "$file" ;;
    *.metainfo.xml) appstreamcli validate --no-net --pedantic "$file" ;;
    *) echo "FAILED: no validator for $file" >&2; exit 1 ;;
  esac
done
