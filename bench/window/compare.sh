#!/usr/bin/env bash
# The game beside a peer on one virtual display, row by row, medians of measure.sh's runs:
#   bench/window/compare.sh [--runs N] [--seconds S] [--display :N] [rows...]
# A row is SCENE-RENDERER-CORES:
#   SCENE     stage (the first stage, the hero standing), moving (the game replays its first stage's three-star
#             run, the peer runs right), title (a first launch: the game's consent question over the title), paused
#             and hidden (the game's stage after Escape / with its window unmapped; game only)
#   RENDERER  gl (SDL's OpenGL renderer), soft (SDL's software renderer), fboff (the software renderer with SDL's
#             framebuffer acceleration off: straight to the window surface), auto (the game chooses by itself; the
#             peer on SDL's OpenGL renderer, as in the gl rows)
#   CORES     2 or 4 (taskset -c 0,1 or 0-3)
# With no rows named: the stage, moving and title rows with SDL's OpenGL renderer and with the renderer the game
# chooses by itself, on 2 and 4 cores, the software renderer's stage rows, and paused and hidden on 2 cores.
# The peer's auto rows are its gl rows (it is on SDL's OpenGL renderer in both): each is measured once.
# The peer is Debian's supertux package (supertux2), installed by hand for measuring only, on SDL's renderer at
# 1280x720. It opens a stage on an intro card, a still picture much cheaper than its stage: the stage rows press
# Return until its --verbose log says "Playing" (its OpenAL on the null device, or the log stops at the failed
# sound device) and only then warm up. Both games get a sound device that plays into nothing.
# Prints, per row: the game's and the peer's cpu%, peak MB, first frame ms, fps, p99 and frames over 20 ms, then
# the game's cpu as a share of the peer's, and the same per frame shown (a peer short of CPU on a busy machine
# shows fewer frames and spends less: per frame, the comparison holds better).
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=3 seconds=10 display=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    *) break ;;
  esac
done
rows=("$@")
if [ ${#rows[@]} -eq 0 ]; then
  for r in gl auto; do
    for c in 2 4; do rows+=("stage-$r-$c" "moving-$r-$c" "title-$r-$c"); done
  done
  rows+=(stage-soft-2 stage-soft-4 stage-fboff-2 stage-fboff-4 paused-gl-2 hidden-gl-2 paused-auto-2 hidden-auto-2)
fi
peer=/usr/games/supertux2
# The first level of the peer's first world (world1/'s names sorted put another level first).
level=${PEER_LEVEL:-$(dpkg -L supertux-data 2>/dev/null | grep -E '/levels/world1/welcome_antarctica\.stl$' | head -1)}
[ -x "$peer" ] || echo "compare.sh: no $peer (apt-get install supertux, for measuring only); game rows only" >&2
replay=tests/replays/Mountain-1-three-stars.replay

xvfb=""
if [ -z "$display" ]; then
  for n in $(seq 90 140); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=:$n; break; }; done
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
fi
data=$(mktemp -d)
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$data"' EXIT

# measure ROW WHO: the median line of one game in one row.
measure() {
  local row=$1 who=$2 scene renderer cores env=() opts=(--runs "$runs" --seconds "$seconds" --display "$display") cmd=()
  IFS=- read -r scene renderer cores <<<"$row"
  case "$renderer" in
    gl) env=(SDL_RENDER_DRIVER=opengl) ;;
    soft) env=(SDL_RENDER_DRIVER=software) ;;
    fboff) env=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) ;;
    auto) [ "$who" = peer ] && env=(SDL_RENDER_DRIVER=opengl) ;;
    *) echo "compare.sh: unknown renderer in row $row" >&2; return 1 ;;
  esac
  case "$cores" in
    2) opts+=(--cores 0,1) ;;
    4) opts+=(--cores 0-3) ;;
    *) echo "compare.sh: cores must be 2 or 4 in row $row" >&2; return 1 ;;
  esac
  case "$scene" in
    paused) opts+=(--then pause) ;;
    hidden) opts+=(--then hide) ;;
  esac
  if [ "$who" = game ]; then
    env+=(SDL_AUDIODRIVER=dummy)
    cmd=(build/pokko --data-dir "$data/$row")
    case "$scene" in
      stage | paused | hidden) cmd+=(--stage Mountain:1) ;;
      moving) cmd+=(--stage Mountain:1 --replay "$replay") ;;
    esac
  else
    env+=(ALSOFT_DRIVERS=null)
    cmd=(stdbuf -oL -eL "$peer" --verbose --userdir "$data/peer-$row" -g 1280x720 --renderer sdl)
    case "$scene" in
      stage) cmd+=("$level"); opts+=(--ready 'status: Playing' --press Return) ;;
      moving) cmd+=("$level"); opts+=(--ready 'status: Playing' --press Return --hold Right) ;;
    esac
  fi
  env "${env[@]}" bench/window/measure.sh "${opts[@]}" -- "${cmd[@]}" 2>/dev/null | tail -1
}

declare -A peerRows  # the peer's median line by the row it was measured in (auto as gl)
printf '%-16s %-5s %7s %8s %9s %6s %7s %6s\n' row who cpu% peakMB first_ms fps p99_ms '>20ms'
for row in "${rows[@]}"; do
  gameCpu=- peerCpu=- gameFps=0 peerFps=0
  for who in game peer; do
    if [ "$who" = peer ]; then
      [ -x "$peer" ] || continue
      # The peer has no pause on Escape that stays put, nor a hidden mode worth comparing: the game's rows only.
      case "${row%%-*}" in paused | hidden) continue ;; esac
      as=${row/-auto-/-gl-}
      [ -n "${peerRows[$as]:-}" ] || peerRows[$as]=$(measure "$as" peer || echo "- - - - - - - -")
      line=${peerRows[$as]}
    else
      line=$(measure "$row" game || echo "- - - - - - - -")
    fi
    read -r cpu rss first fps _ p99 _ over <<<"$line"
    printf '%-16s %-5s %7s %8s %9s %6s %7s %6s\n' "$row" "$who" "$cpu" "$rss" "$first" "$fps" "$p99" "$over"
    if [ "$who" = game ]; then gameCpu=$cpu gameFps=$fps; else peerCpu=$cpu peerFps=$fps; fi
  done
  if [ "$gameCpu" != - ] && [ "$peerCpu" != - ]; then
    awk -v g="$gameCpu" -v p="$peerCpu" -v gf="$gameFps" -v pf="$peerFps" -v r="$row" \
      'BEGIN {printf "%-16s game/peer cpu %.2f", r, g / p
              if (gf > 0 && pf > 0 && g > 0) printf ", per frame %.2f", (g / gf) / (p / pf)
              print ""}'
  fi
done
