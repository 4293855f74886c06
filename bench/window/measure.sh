#!/usr/bin/env bash
# Measures a game in a window on a virtual display: CPU in its steady state, peak memory, first frame, frame rate
# and frames over 20 ms, as the median of several runs.
#
#   bench/window/measure.sh [options] -- COMMAND...
#     --runs N       runs to take the median of (3)
#     --seconds S    steady-state seconds sampled after the warm-up (10)
#     --warmup S     seconds before sampling starts (5)
#     --cores LIST   run on these cores only (taskset -c LIST)
#     --then ACTION  after the warm-up: "pause" (presses Escape) or "hide" (unmaps the window)
#     --ready REGEX  the warm-up starts only once the game's output (stdout and stderr) matches REGEX, at most 40 s
#                    after the start (a game that opens on a card: wait for its log to say it is playing)
#     --press KEY    while waiting for --ready, press KEY in the game's window every second (past a card)
#     --hold KEY     hold KEY down from the start of the warm-up to the end of the run (running right, say)
#     --display :N   an X display already running (otherwise one Xvfb 1280x720 is started for the runs)
#
# Prints one line per run and then the medians:
#   cpu% (of one core, steady state)  peak_rss_MB  first_frame_ms  fps  p50_ms  p99_ms  max_ms  frames_over_20ms
# Needs: gcc, Xvfb, xdotool, GNU time (/usr/bin/time). Frames are counted by a preloaded shim that timestamps
# SDL_RenderPresent (present_clock.c), so any SDL2 game can be measured the same way.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=3 seconds=10 warmup=5 cores="" action="" display="" ready="" press="" hold=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --then) action=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --ready) ready=$2; shift 2 ;;
    --press) press=$2; shift 2 ;;
    --hold) hold=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "measure.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: measure.sh [options] -- COMMAND..." >&2; exit 2; }

work=$(mktemp -d)
xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
gcc -O2 -shared -fPIC -o "$work/present_clock.so" "$here/present_clock.c" -ldl

if [ -z "$display" ]; then
  for n in $(seq 90 140); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=:$n; break; }; done
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
fi
export DISPLAY=$display

ticks=$(getconf CLK_TCK)
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
# The game's own process: the newest child of GNU time.
game_pid() { pgrep -n -P "$1" || true; }
game_window() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1 || true; }
# Sends KEY (xdotool's key, keydown or keyup) to the game's window, focused first.
send_key() {
  local what=$1 key=$2 win
  win=$(game_window "$pid")
  [ -n "$win" ] && xdotool windowfocus --sync "$win" 2>/dev/null
  xdotool "$what" "$key" 2>/dev/null || true
}
# Waits until the run's output matches --ready, pressing --press meanwhile. False when it never does.
wait_ready() {
  local out=$1
  for _ in $(seq 40); do
    grep -Eq -- "$ready" "$out" 2>/dev/null && return 0
    [ -n "$press" ] && send_key key "$press"
    sleep 1
  done
  grep -Eq -- "$ready" "$out" 2>/dev/null
}

for run in $(seq "$runs"); do
  home="$work/home$run"
  mkdir -p "$home"
  prefix=()
  [ -n "$cores" ] && prefix=(taskset -c "$cores")
  HOME=$home XDG_DATA_HOME=$home XDG_CONFIG_HOME=$home PRESENT_CLOCK_OUT="$work/frames$run" \
    LD_PRELOAD="$work/present_clock.so" /usr/bin/time -v -o "$work/time$run" "${prefix[@]}" "$@" \
    >"$work/out$run" 2>&1 &
  timer=$!
  sleep 0.5
  pid=$(game_pid "$timer")
  if [ -n "$ready" ] && ! wait_ready "$work/out$run"; then
    echo "measure.sh: run $run never printed '$ready'" >&2
    kill -KILL "$pid" 2>/dev/null || true
    wait "$timer" 2>/dev/null || true
    continue
  fi
  [ -n "$hold" ] && send_key keydown "$hold"
  sleep "$warmup"
  if [ -n "$action" ]; then
    win=$(game_window "$pid")
    case "$action" in
      pause) send_key key Escape ;;
      hide) [ -n "$win" ] && xdotool windowunmap "$win" ;;
    esac
    sleep 1
  fi
  c0=$(cpu_of "$pid"); t0=$(date +%s.%N)
  sleep "$seconds"
  c1=$(cpu_of "$pid"); t1=$(date +%s.%N)
  [ -n "$hold" ] && send_key keyup "$hold"
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$timer" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$timer" 2>/dev/null || true
  cpu=$(echo "$c0 $c1 $t0 $t1 $ticks" | awk '{printf "%.1f", 100 * ($2 - $1) / $5 / ($4 - $3)}')
  rss=$(awk -F: '/Maximum resident/ {printf "%.1f", $2 / 1024}' "$work/time$run")
  frames=$(cat "$work/frames$run" 2>/dev/null || echo "- - - - - - - -")
  read -r first count span fps p50 p99 max over <<<"$frames"
  echo "$cpu $rss $first $fps $p50 $p99 $max $over" | tee -a "$work/rows"
done
[ -s "$work/rows" ] || { echo "measure.sh: no run was measured" >&2; exit 1; }
echo "median:"
for col in $(seq 8); do
  sort -g <(cut -d' ' -f"$col" "$work/rows") | awk '{v[NR] = $1} END {printf "%s ", v[int((NR + 1) / 2)]}'
done
echo
