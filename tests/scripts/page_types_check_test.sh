#!/usr/bin/env bash
# The page-type check on a copy of the committed files: quiet while they are what the backend
# generates, and failing with the difference and the command to run once a field differs.
#   page_types_check_test.sh PATH_TO_PAGE_TYPES_SCRIPT PATH_TO_GENERATOR
set -uo pipefail
script=$1
generator=$2
api="$(cd "$(dirname "$script")/.." && pwd)/frontend/src/api"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

expect() {  # expect NAME STATUS PATTERN...: runs the check on the copy in $tmp
  local name=$1 status=$2 out rc pattern
  shift 2
  out=$("$script" --check "$generator" "$tmp" 2>&1)
  rc=$?
  for pattern in "$@"; do
    if [[ $rc -ne $status ]] || ! grep -qF -- "$pattern" <<<"$out"; then
      echo "FAILED $name: exit $rc (want $status), no \"$pattern\" in:"
      echo "$out"
      failures=1
      return
    fi
  done
}

cp "$api"/records.ts "$api"/inputs.ts "$api"/operations.ts "$tmp"/
expect "the committed files" 0 ""

# A field whose type was changed by hand.
sed -i 's/^  balance: number;$/  balance: string;/' "$tmp/records.ts"
expect "a changed field" 1 "-  balance: string;" "+  balance: number;" \
  "$tmp/records.ts (committed)" 'run "make page-types"'
cp "$api/records.ts" "$tmp/"

# A parameter renamed, and an operation gone.
sed -i 's/GetConfig(accountId: string)/GetConfig(id: string)/; /PreviewAddChild(/d' "$tmp/operations.ts"
expect "a renamed parameter and a missing operation" 1 "$tmp/operations.ts (committed)" \
  "+    GetConfig(accountId: string): ImportConfig | null;" \
  "+    PreviewAddChild(parentId: string): AddChildPreview;"
cp "$api/operations.ts" "$tmp/"

expect "the files put back" 0 ""
exit $failures
