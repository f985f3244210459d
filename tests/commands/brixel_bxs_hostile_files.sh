#!/usr/bin/env bash
# brixel-bxs on files that are no block sets: each is reported as failed, the tool exits 1, it
# never blocks (the test's timeout catches a hang) and it leaves every file as it was.
set -uo pipefail
tool=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1

mkfifo a.bxs
ln -s /dev/zero zero.bxs
mkdir dir.bxs
head -c $((1024 * 1024 + 1)) /dev/zero | tr '\0' '\n' >big.bxs
printf '[GENREAL]\nCount=1\n' >misspelt.bxs
printf '\xEF\xBB\xBF[GENERAL]\nCount=0\n' >marked.bxs

failed=0
expect() {  # expect STATUS PATTERN COMMAND...
  local status=$1 pattern=$2
  shift 2
  local output
  output=$("$tool" "$@" 2>&1)
  local got=$?
  if [ "$got" -ne "$status" ] || ! grep -q -- "$pattern" <<<"$output"; then
    echo "FAIL: brixel-bxs $* gave status $got (expected $status), output:"
    echo "$output"
    failed=1
  fi
}

for command in check sign; do
  expect 1 "a.bxs: FAILED: not a regular file" "$command" a.bxs
  expect 1 "zero.bxs: FAILED: not a regular file" "$command" zero.bxs
  expect 1 "dir.bxs: FAILED: Is a directory" "$command" dir.bxs
  expect 1 "big.bxs: FAILED: larger than 1 MiB" "$command" big.bxs
done
expect 1 "misspelt.bxs: FAILED: not a block set" sign misspelt.bxs
# Installing reads the same way, and signs no copy of what is no block set.
export XDG_DATA_HOME=$folder/data
expect 1 "a.bxs: FAILED: cannot be read: not a regular file" install a.bxs
expect 1 "big.bxs: FAILED: cannot be read: larger than 1 MiB" install big.bxs
expect 1 "misspelt.bxs: FAILED: not a block set" install --sign misspelt.bxs
[ -z "$(ls -A data/Brixel 2>/dev/null)" ] || { echo "FAIL: installed $(ls -A data/Brixel)"; failed=1; }
rm -rf data
[ "$(cat misspelt.bxs)" = "$(printf '[GENREAL]\nCount=1')" ] || { echo "FAIL: misspelt.bxs changed"; failed=1; }
# A byte-order mark hides nothing: the header is found and only a CRC line is added.
expect 0 "marked.bxs: signed" sign marked.bxs
expect 0 "marked.bxs: OK" check marked.bxs
[ "$(grep -c GENERAL marked.bxs)" = 1 ] || { echo "FAIL: a second GENERAL in marked.bxs"; failed=1; }
# One bad file among good ones still fails the run.
expect 1 "a.bxs: FAILED" check marked.bxs a.bxs
# Links planted beside a set or in the player's folder are never written through: the victim
# keeps its text and mode, and nothing is made outside the folder.
mkdir -p links/data/Brixel links/outside
printf 'not a set\n' >links/outside/victim.txt
chmod 600 links/outside/victim.txt
victimUntouched() {
  [ "$(cat links/outside/victim.txt)" = "not a set" ] && [ "$(stat -c %a links/outside/victim.txt)" = 600 ] ||
    { echo "FAIL: $1 wrote through a link to victim.txt"; failed=1; }
}
for temporary in .tmp .signing; do
  printf '[GENERAL]\nCount=0\n' >links/My.bxs
  ln -s outside/victim.txt "links/My.bxs$temporary"
  expect 0 "My.bxs: signed" sign links/My.bxs
  victimUntouched "sign beside My.bxs$temporary"
  [ -f links/My.bxs ] && [ ! -L links/My.bxs ] || { echo "FAIL: My.bxs is no longer a file"; failed=1; }
  rm -f "links/My.bxs$temporary"
done
export XDG_DATA_HOME=$folder/links/data
cp links/My.bxs links/src.bxs
cp links/My.bxs links/new.bxs
ln -s ../../outside/victim.txt links/data/Brixel/src.bxs
ln -s ../../outside/new.txt links/data/Brixel/new.bxs
expect 1 "src.bxs: FAILED: .*symbolic link" install links/src.bxs
victimUntouched "install of src.bxs"
expect 1 "new.bxs: FAILED: .*symbolic link" install links/new.bxs
[ "$(ls -A links/outside)" = victim.txt ] || { echo "FAIL: install made $(ls -A links/outside)"; failed=1; }
rm -rf links
[ "$(ls -A | sort | tr '\n' ' ')" = "a.bxs big.bxs dir.bxs marked.bxs misspelt.bxs zero.bxs " ] ||
  { echo "FAIL: files left behind: $(ls -A)"; failed=1; }
exit $failed
