#!/usr/bin/env bash
# The layer check on small source trees: quiet when every include points down, and naming the
# file, the include and both layers when one points up or across.
#   check_layers_test.sh PATH_TO_CHECK_LAYERS
set -uo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

expect() {  # expect NAME STATUS PATTERN: runs the check on $tmp/src
  local name=$1 status=$2 pattern=$3 out rc
  out=$("$check" "$tmp/src" 2>&1)
  rc=$?
  if [[ $rc -ne $status ]] || ! grep -qF -- "$pattern" <<<"$out"; then
    echo "FAILED $name: exit $rc (want $status), output:"
    echo "$out"
    failures=1
  fi
}

mkdir -p "$tmp/src/repo" "$tmp/src/service/ledger" "$tmp/src/logging"
printf '#include "db/dbtx.h"\n#include <vector>\n#include "repo/other.h"\n' >"$tmp/src/repo/accounts.h"
printf '#include "repo/accounts.h"\n#include "service/context.h"\n' >"$tmp/src/service/ledger/accounts.cpp"
printf '#include "apperror/result.h"\n' >"$tmp/src/logging/logger.h"
expect "includes pointing down" 0 ""

printf '#include "service/context.h"\n' >>"$tmp/src/repo/accounts.h"
expect "an include pointing up" 1 \
  'src/repo/accounts.h:4: #include "service/context.h" points up the layer order: repo (layer 5: repo) may not include service (layer 8: service)'
printf '#include "db/dbtx.h"\n' >"$tmp/src/repo/accounts.h"

printf '#include "files/atomic_write.h"\n' >>"$tmp/src/logging/logger.h"
expect "an include across a layer" 1 \
  'src/logging/logger.h:2: #include "files/atomic_write.h" points across a layer: logging (layer 3: logging files) may not include files (layer 3: logging files)'
printf '#include "apperror/result.h"\n' >"$tmp/src/logging/logger.h"

mkdir -p "$tmp/src/gadgets"
printf '#include "model/records.h"\n' >"$tmp/src/gadgets/gadget.h"
expect "a folder outside the order" 1 "the folder gadgets is not in the layer order"
rm -r "$tmp/src/gadgets"

expect "the tree put back" 0 ""
exit $failures
