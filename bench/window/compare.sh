#!/usr/bin/env bash
# The game beside a peer on one virtual display, row by row, medians of measure.sh's runs:
#   bench/window/compare.sh [--runs N] [--seconds S] [rows...]
# Rows: title stage title-software stage-software title-novsync title-2cores stage-2cores paused hidden
# (all of them when none is named). The peer is Debian's supertux package (supertux2), installed by hand for
# measuring only; PEER_LEVEL names the level it plays for the stage rows (default: the first of its first world).
# Prints, per row: the game's and the peer's cpu%, peak MB, first frame ms, fps and frames over 20 ms.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=3 seconds=10
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) break ;;
  esac
done
rows=("$@")
[ ${#rows[@]} -gt 0 ] || rows=(title stage title-software stage-software title-novsync title-2cores stage-2cores paused hidden)
peer=/usr/games/supertux2
level=${PEER_LEVEL:-$(dpkg -L supertux-data 2>/dev/null | grep -E '/levels/world1/[^/]*\.stl$' | sort | head -1)}
[ -x "$peer" ] || echo "compare.sh: no $peer (apt-get install supertux, for measuring only); game rows only" >&2

display=""
for n in $(seq 90 140); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=:$n; break; }; done
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
data=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$data"' EXIT
sleep 1

# measure ROW WHO: the median line of one game in one row.
measure() {
  local row=$1 who=$2 env=() opts=(--runs "$runs" --seconds "$seconds" --display "$display") cmd=()
  case "$row" in
    *-software) env=(SDL_RENDER_DRIVER=software) ;;
    *-novsync) env=(SDL_RENDER_VSYNC=0) ;;
    *-2cores) opts+=(--cores 0,1) ;;
    paused) opts+=(--then pause) ;;
    hidden) opts+=(--then hide) ;;
  esac
  local stage=0
  case "$row" in stage* | paused | hidden) stage=1 ;; esac
  if [ "$who" = game ]; then
    cmd=(build/pokko --data-dir "$data/$row")
    [ $stage = 1 ] && cmd+=(--stage Mountain:1)
  else
    cmd=("$peer" -g 1280x720 --renderer sdl)
    [ $stage = 1 ] && cmd+=("$level")
  fi
  env "${env[@]}" bench/window/measure.sh "${opts[@]}" -- "${cmd[@]}" 2>/dev/null | tail -1
}

printf '%-15s %-5s %7s %8s %9s %6s %6s\n' row who cpu% peakMB first_ms fps '>20ms'
for row in "${rows[@]}"; do
  for who in game peer; do
    [ "$who" = peer ] && { [ -x "$peer" ] || continue; }
    # The peer has no pause on Escape that stays put, nor a hidden mode worth comparing: the game's rows only.
    [ "$who" = peer ] && { [ "$row" = paused ] || [ "$row" = hidden ]; } && continue
    read -r cpu rss first fps _ _ _ over <<<"$(measure "$row" "$who")"
    printf '%-15s %-5s %7s %8s %9s %6s %6s\n' "$row" "$who" "$cpu" "$rss" "$first" "$fps" "$over"
  done
done
