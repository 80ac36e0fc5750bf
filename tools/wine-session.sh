# Sourced by the scripts that run Windows binaries: a private Wine prefix in
# the build folder (so HKEY_CURRENT_USER belongs to the tests), one
# persistent wineserver for the run, and an Xvfb display for windows.
# tsl_session_start <build dir>; tsl_session_stop stops exactly what start
# started, by pid. Background processes write to files, never to the
# caller's pipes: Wine's children inherit them and a reader would hang.

tsl_session_pids=()

tsl_session_start() {
  local build=$1 arch=${2:-win32}
  # Wine takes only an absolute prefix; a relative one would leave the
  # session's server and settings unmade without a word.
  case "$build" in /*) ;; *) build="$(cd "$build" && pwd)" || return 1 ;; esac
  export WINEPREFIX="$build/wineprefix"
  export WINEARCH=$arch
  export WINEDEBUG=-all
  local server=wineserver
  if [ "$arch" = win64 ] && [ -x /usr/lib/wine/wine64 ]; then
    export WINELOADER=/usr/lib/wine/wine64
    server=/usr/lib/wine/wineserver64
  elif [ -x /usr/lib/wine/wine ]; then
    export WINELOADER=/usr/lib/wine/wine
    server=/usr/lib/wine/wineserver32
  fi
  export WINESERVER=$server
  # Wine's loader runs without its preloader when there is none beside it,
  # and then one start in several thousand ends at once with status 1 and
  # nothing said (tools/setup.sh installs it; see there).
  if [ -n "${WINELOADER:-}" ] && [ ! -e "$WINELOADER-preloader" ]; then
    echo "session: $WINELOADER-preloader is missing: now and then a Wine program will end as it starts" >&2
  fi
  tsl_session_server=$server
  export WINEDLLOVERRIDES="mscoree,mshtml="
  mkdir -p "$build/logs" "$build/artifacts"
  local log="$build/logs"

  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "session: creating Wine prefix $WINEPREFIX"
    "$WINELOADER" wineboot -i >"$log/wineboot.log" 2>&1 </dev/null || true
    "$server" -w >>"$log/wineboot.log" 2>&1 </dev/null || true
  fi

  # The drives the test programs reach the tree, the build folder and the
  # saved Word pages by (cmake/TslTesting.cmake writes which folder each is).
  if [ -f "$build/test_drives.txt" ]; then
    local letter folder
    while IFS=$'\t' read -r letter folder; do
      [ -n "$letter" ] && ln -sfn "$folder" "$WINEPREFIX/dosdevices/$letter"
    done <"$build/test_drives.txt"
  fi

  "$server" -f -p >"$log/wineserver.log" 2>&1 </dev/null &
  tsl_session_pids+=($!)

  # Xvfb picks a free display and writes its number to fd 3 only once it
  # accepts connections; a socket file alone does not mean it is ready.
  local displayfile="$log/xvfb.display"
  : >"$displayfile"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >"$log/xvfb.log" 2>&1 </dev/null &
  tsl_session_pids+=($!)
  local i
  for i in $(seq 1 200); do
    [ -s "$displayfile" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(tr -d '[:space:]' <"$displayfile")"

  # Wine ends the desktop process a second after its last user program
  # ended, and the next program that needs a window starts it again, handing
  # it its own error output. When that output is a test's pipe, CTest waits
  # for the pipe, and so for the desktop, which lives on as long as other
  # tests keep it busy: an in-process test that took two seconds was seen
  # to end with the whole run, minutes later. A program that uses the
  # desktop for the whole session (a command interpreter waiting for input
  # that never comes) keeps the desktop that the session starts, with its
  # output in the session's log, from ever ending before the session does.
  # It starts before wineboot, so that the desktop never goes in between.
  local idle="$log/desktop-user.in"
  [ -p "$idle" ] || mkfifo "$idle"
  (cd "$log" && exec "$WINELOADER" cmd.exe <>"$idle" >"$log/desktop-user.log" 2>&1) &
  tsl_session_pids+=($!)

  # The display comes first: the desktop process that wineboot starts
  # keeps the display it saw, and windows of later programs need it.
  # The first Windows program of a session starts Wine's system processes
  # (services, devices), which inherit its output. Start them here, into a
  # file, so that no test's pipe stays open after the test ends.
  "$WINELOADER" wineboot >"$log/wine-system.log" 2>&1 </dev/null || true
  # A program that crashes ends at once with its backtrace on its error
  # output: the debugger's crash dialog would wait for a click no test
  # gives, and hold the test until its timeout.
  "$WINELOADER" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    >>"$log/wine-system.log" 2>&1 </dev/null || true
  # No window manager runs on the display: Wine places the windows itself.
  # A window left to a window manager makes Wine wait two seconds for the
  # manager's answer each time it is hidden or closed (every dialog and
  # message box a test closes), an answer that never comes here.
  "$WINELOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
    >>"$log/wine-system.log" 2>&1 </dev/null || true
  # Windows links a font with Chinese, Japanese and Korean letters to its
  # dialog and system fonts, so a name in those scripts shows wherever a
  # window shows text. Here every face the programs ask for (MS Shell Dlg,
  # MS Sans Serif, Tahoma, Arial, System...) is drawn with DejaVu, which has
  # none of those letters. WenQuanYi Zen Hei (tools/setup.sh installs it)
  # gives them, in three ways, because Wine draws text in three ways:
  # - text drawn by letters (statics, lists, trees, menus) follows the link
  #   of the face it is drawn with, looked up by that face's full name:
  #   "DejaVu Sans", and "DejaVu Sans Bold" for captions and bold labels;
  # - text shaped into glyphs first (edit boxes) follows no link: for a
  #   letter its font lacks, Wine takes the face it keeps for that script,
  #   SimSun, which is named here as WenQuanYi Zen Hei;
  # - with a SimSun present Wine would draw the faces that exist nowhere
  #   here (Tahoma, which MS Shell Dlg stands for, Microsoft Sans Serif,
  #   System, Lucida Sans Unicode) with it rather than with DejaVu Sans, as
  #   until now: they are named DejaVu Sans outright, so every other letter
  #   stays exactly as it was.
  # Made once per prefix; a prefix made before the last two gets them.
  if ! grep -q '^"SimSun"="WenQuanYi Zen Hei"' "$WINEPREFIX/user.reg" 2>/dev/null ||
    ! grep -q '^"DejaVu Sans Bold"=str(7):"wqy-zenhei' "$WINEPREFIX/system.reg" 2>/dev/null; then
    local links="$log/font-links.reg" face
    {
      printf 'REGEDIT4\n\n'
      printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\n'
      # "wqy-zenhei.ttc,WenQuanYi Zen Hei", a list of one text.
      for face in 'DejaVu Sans' 'DejaVu Sans Bold' 'DejaVu Sans Mono' 'DejaVu Sans Mono Bold' 'DejaVu Serif' \
        'DejaVu Serif Bold'; do
        printf '"%s"=hex(7):%s\n' "$face" \
          77,71,79,2d,7a,65,6e,68,65,69,2e,74,74,63,2c,57,65,6e,51,75,61,6e,59,69,20,5a,65,6e,20,48,65,69,00,00
      done
      printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\n'
      printf '"SimSun"="WenQuanYi Zen Hei"\n'
      for face in 'Tahoma' 'Microsoft Sans Serif' 'System' 'Lucida Sans Unicode'; do
        printf '"%s"="DejaVu Sans"\n' "$face"
      done
    } >"$links"
    "$WINELOADER" regedit /S "$links" >>"$log/wine-system.log" 2>&1 </dev/null || true
  fi
}

tsl_session_stop() {
  # Ask the server to end its clients first, then make sure.
  "${tsl_session_server:-wineserver}" -k >/dev/null 2>&1 </dev/null || true
  local pid
  for pid in "${tsl_session_pids[@]}"; do
    kill "$pid" >/dev/null 2>&1 || true
  done
  for pid in "${tsl_session_pids[@]}"; do
    wait "$pid" >/dev/null 2>&1 || true
  done
  tsl_session_pids=()
}
