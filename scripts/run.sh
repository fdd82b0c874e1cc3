#!/usr/bin/env bash
# Installs what is missing, builds, starts the demo web site and then Orvalt, and stops the site
# when Orvalt ends. Orvalt runs in build/app, its own folder, where web/Example.Xml lies, and is
# told the site by two switches:
#   --demo-site=http://127.0.0.1:P1,https://127.0.0.1:P2   the site's two origins
#   --demo-site-certificate=FILE                           the certificate to trust for them
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build

# The demo web site, on free loopback ports.
site_folder=$(mktemp -d)
state=$site_folder/demo-site.state
build/tools/demo_site/orvalt-demo-site --state-file="$state" >"$site_folder/demo-site.log" 2>&1 &
site_pid=$!
trap 'kill "$site_pid" 2>/dev/null || true; wait "$site_pid" 2>/dev/null || true; rm -rf "$site_folder"' EXIT
for _ in $(seq 100); do
  [ -f "$state" ] || ! kill -0 "$site_pid" 2>/dev/null && break
  sleep 0.1
done
if [ ! -f "$state" ]; then
  echo "The demo site did not start:" >&2
  cat "$site_folder/demo-site.log" >&2
  exit 1
fi
site_value() { sed -n "s/^$1=//p" "$state"; }
switches=("--demo-site=$(site_value http),$(site_value https)"
          "--demo-site-certificate=$(site_value certificate)")
echo "Demo site: $(site_value http) and $(site_value https)"

status=0
(cd build/app && ./orvalt "${switches[@]}" "$@") || status=$?
exit "$status"
