#!/usr/bin/env bash
# The desktop entry and the software-centre metadata pass their validators.
#   desktop_metadata.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
desktop-file-validate "$1"
appstreamcli validate --no-net --pedantic "$2"
