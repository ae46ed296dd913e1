#!/usr/bin/env bash
# Installs what is needed, builds, starts the demo service on a free port, points the client
# at it (settings file beside the executable) and starts the client. Closing the client stops
# the demo service. Without a desktop session the client runs on a virtual display (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zalvento zv_demo_service

logbestand=build/demo-service.log
coproc DEMO { exec build/zv_demo_service --port 0 2>"$logbestand"; }
demo_pid=$DEMO_PID
trap 'kill "$demo_pid" 2>/dev/null || true; wait "$demo_pid" 2>/dev/null || true' EXIT
read -r poort <&"${DEMO[0]}"
echo "Demo service: http://127.0.0.1:$poort/backend/api.php (log: $logbestand)"

# The client reads its server address from the settings file beside the executable; keep
# every other line of an existing file (theme, last user) and replace only the url.
ini=build/ZalventoClient.ini
url="http://127.0.0.1:$poort/backend/api.php"
if [ -f "$ini" ] && grep -q '^\[server\]' "$ini"; then
  if grep -q '^url=' "$ini"; then
    sed -i "s#^url=.*#url=$url#" "$ini"
  else
    sed -i "s#^\[server\]#[server]\nurl=$url#" "$ini"
  fi
else
  printf '[server]\nurl=%s\n' "$url" >>"$ini"
fi
chmod 600 "$ini"
# A workstation registration of an earlier demo run means nothing to this fresh service.
rm -f build/werkplek.dat

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No desktop session found: running the client on a virtual display (xvfb-run)."
  xvfb-run -a -s "-screen 0 1280x900x24" build/ZalventoClient
else
  build/ZalventoClient
fi
