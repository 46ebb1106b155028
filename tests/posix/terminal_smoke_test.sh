#!/usr/bin/env bash
# Runs terminal_smoke in a detached tmux pane of 80x25 on a private server
# and checks the pane against the in-memory display's rows, the keys that
# tmux sends, and the terminal's modes after a normal end and after SIGTERM.
# Every wait is bounded, so a hang fails fast.
set -u

program=$(realpath "$1")
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 77; }

work=$(mktemp -d)
socket="qv-smoke-$$-$RANDOM"
export LC_ALL=C.UTF-8
unset TMUX

tm() { timeout 10 tmux -u -L "$socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# wait_for FILE: up to 10 s for FILE to appear.
wait_for() {
  for _ in $(seq 1 100); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# wait_for_lines FILE N: up to 10 s for FILE to have N lines.
wait_for_lines() {
  for _ in $(seq 1 100); do
    [ -f "$1" ] && [ "$(wc -l <"$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
pane_flags() { tm display-message -p -t "$1" "$2"; }

printf 'set -g status off\nset -g escape-time 0\n' >"$work/tmux.conf"

# start SESSION MODE: the program in a pane, between two readings of its
# terminal's modes; the pane stays after it ends. The shell's own notes
# (such as "Terminated") go to a file, not over the screen.
start() {
  local dir="$work/$1"
  mkdir -p "$dir"
  tm new-session -d -s "$1" -x 80 -y 25 \
    "cd '$dir'; exec 2>stderr; stty -g >before; '$program' '$dir' $2; echo \$? >status; stty -g >after; sleep 60"
}

check_ended_cleanly() {
  local session=$1 dir="$work/$1" expected_status=$2
  wait_for "$dir/after" || { fail "$session: the program did not end"; return; }
  [ "$(cat "$dir/status")" = "$expected_status" ] ||
    fail "$session: exit status $(cat "$dir/status"), expected $expected_status"
  cmp -s "$dir/before" "$dir/after" ||
    fail "$session: terminal modes not restored: $(cat "$dir/before") vs $(cat "$dir/after")"
  local flags
  flags=$(pane_flags "$session" '#{wrap_flag} #{cursor_flag} #{scroll_region_upper} #{scroll_region_lower}')
  [ "$flags" = "1 1 0 24" ] ||
    fail "$session: wrap, cursor, scroll region after the end are '$flags', expected '1 1 0 24'"
  local cursor
  cursor=$(pane_flags "$session" '#{cursor_y},#{cursor_x}')
  [ "$cursor" = "19,0" ] || fail "$session: cursor at $cursor after the end, expected 19,0 (row 20)"
  # Never the alternate screen: the last screen stays.
  tm capture-pane -p -t "$session" >"$dir/screen-after"
  diff "$dir/expected" "$dir/screen-after" >/dev/null ||
    fail "$session: the screen did not stay after the end"
}

# A normal run: the screen, the keys, a normal end.
start normal keys
if wait_for "$work/normal/ready"; then
  tm capture-pane -p -t normal >"$work/normal/screen"
  diff -u "$work/normal/expected" "$work/normal/screen" ||
    fail "normal: the pane differs from the in-memory display"
  [ "$(pane_flags normal '#{wrap_flag}')" = "0" ] || fail "normal: autowrap is on while running"

  tm send-keys -t normal Up F1 C-Left End BSpace Tab
  tm send-keys -t normal -l 'é'
  tm send-keys -t normal Escape
  # q only once the Esc is decoded, or the two could make one Alt+q.
  wait_for_lines "$work/normal/keys" 8 || fail "normal: the keys did not arrive"
  tm send-keys -t normal q
  check_ended_cleanly normal 0
  printf '0,72\n0,59\n0,115\n0,79\n8,14\n9,15\n130,0\n27,1\n113,0\n' >"$work/normal/keys-expected"
  diff -u "$work/normal/keys-expected" "$work/normal/keys" ||
    fail "normal: keys decoded from tmux differ"
else
  fail "normal: the program did not get ready"
fi

# SIGTERM while waiting for a key: restored, then ended by the signal.
start terminated hold
if wait_for "$work/terminated/ready"; then
  kill -TERM "$(cat "$work/terminated/ready")"
  check_ended_cleanly terminated 143
else
  fail "terminated: the program did not get ready"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "terminal smoke test passed"
