#!/bin/sh
# Runs browser_test.mjs with node, or skips (status 77) where node is
# missing; the test itself skips where chromium or puppeteer-core is.
if ! command -v node >/dev/null 2>&1; then
  echo "SKIPPED: no node: apt-get install -y nodejs npm, then npm ci in tests/html"
  exit 77
fi
exec node "$(dirname "$0")/browser_test.mjs" "$@"
