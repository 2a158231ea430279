# SPDX-License-Identifier: MIT
# The private X server of the scripts that run programs on one, sourced:
#   start_xvfb [WIDTHxHEIGHT [DPI]]   the screen is 1600x1200 unless given
# With DPI, the server's resolution and the X resources' Xft.dpi are set to
# it, as a desktop scaled to it sets them (needs xrdb).
# starts Xvfb on a display it picks itself and reports through -displayfd
# once it accepts clients, exports DISPLAY and sets xvfb_pid for the caller
# to end it. Fails when no display is reported within 20 seconds. Like a
# desktop's X server, it does not start afresh whenever its last client
# leaves (-noreset): Xvfb would free its screen and fault it in again under
# the next program's first drawing, some 8 ms for the game's 1100 x 900.
start_xvfb() {
  local folder number=''
  folder=$(mktemp -d)
  mkfifo "$folder/display"
  local resolution=()
  [ -n "${2:-}" ] && resolution=(-dpi "$2")
  Xvfb -displayfd 3 -screen 0 "${1:-1600x1200}x24" "${resolution[@]}" -nolisten tcp -noreset 3>"$folder/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 20 number <"$folder/display" || true
  rm -rf "$folder"
  if [[ ! $number =~ ^[0-9]+$ ]]; then
    echo "Xvfb reported no display" >&2
    return 1
  fi
  export DISPLAY=:$number
  if [ -n "${2:-}" ] && ! printf 'Xft.dpi:\t%s\n' "$2" | xrdb -nocpp -merge; then
    echo "xrdb could not set Xft.dpi" >&2
    return 1
  fi
}
