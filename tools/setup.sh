#!/usr/bin/env bash
# Installs what the suite needs to build and test on a Debian 12 machine:
# the MinGW-w64 cross compiler (with widl for type libraries), LLVM's linker
# (the 64-bit build's test programs link with it), Wine (32-bit), Xvfb, CMake, Ninja,
# ccache (tools/build.sh compiles through it), clang-format (a test checks
# sources against .clang-format),
# GoogleTest's sources, zlib for MinGW and the outside tools that builds and
# tests call (chmcmd and chmls of fp-utils for compiled help, chmlib with
# its Python binding to read compiled help as a viewer does, the viewer
# xchm with xwininfo of x11-utils to find its window and the X test
# extension's library to click and type in it, JavaHelp and
# a Java runtime for JavaHelp help sets, the JDK (the contents applet is
# compiled with javac; its viewer shows it with the Java runtime's X11
# windows) and gcab (the applet's and the contents control's cabinets), pyftpdlib for the FTP server the
# publishing tests send to), lxml (the peer bench/run_convert_bench.sh measures
# the conversion against), a font with Chinese, Japanese and Korean letters (pictures
# of index letters are drawn with it where the chosen font lacks them),
# headless Chromium with Node.js for the browser checks and
# playwright-core from npm (tools/browser), and Wine's preloaders. Quick
# when everything is there already.
#
# Without its preloader, Wine's loader is an ordinary program whose heap
# the kernel starts at a random place up to 1 GB above it, and one start
# in several thousand finds that heap where Windows programs read their
# shared system data (0x7ffe0000): Wine then ends at once with status 1,
# saying why only on a debug channel the tests keep quiet. The preloader
# reserves that address, and Windows' others, before anything else runs.
# Debian's Wine only suggests it, and apt-get installs no suggestion.
set -euo pipefail

packages=(
  g++-mingw-w64-i686 binutils-mingw-w64-i686 mingw-w64-i686-dev mingw-w64-tools
  wine wine32:i386 wine32-preloader:i386 xvfb xauth
  cmake ninja-build ccache googletest libz-mingw-w64-dev
  clang-format
  wine64 wine64-preloader g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev lld
  xsltproc libxml2-utils
  chromium fonts-dejavu-core fonts-wqy-zenhei
  fp-utils
  javahelp2 default-jdk-headless default-jre gcab
  python3-chm python3-pil
  xchm x11-utils libxtst6
  python3-pyftpdlib
  python3-lxml
)
# Node.js may come from elsewhere than Debian; Debian's is taken only
# when there is none.
if ! command -v node >/dev/null 2>&1; then packages+=(nodejs); fi
if ! command -v npm >/dev/null 2>&1; then packages+=(npm); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser checks drive Debian's /usr/bin/chromium through
# playwright-core, pinned by tools/browser/package-lock.json; it never
# downloads a browser of its own.
browser_tools="$(cd "$(dirname "$0")" && pwd)/browser"
# The version of playwright-core a folder holds, empty when none.
installed_playwright() {
  python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["version"])' \
    "$1/node_modules/playwright-core/package.json" 2>/dev/null || true
}
locked=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["packages"]["node_modules/playwright-core"]["version"])' \
  "$browser_tools/package-lock.json")
# What is installed is judged by its version, not by the files' times: a
# fresh clone's lock file is newer than any install. Installs are kept once
# per user and lock file, so that a second clone on a machine already set
# up links the one there instead of fetching it again.
if [ "$(installed_playwright "$browser_tools")" != "$locked" ]; then
  store="${XDG_CACHE_HOME:-$HOME/.cache}/tessaline/browser-$(sha256sum <"$browser_tools/package-lock.json" | cut -c1-16)"
  if [ -L "$browser_tools/node_modules" ] || [ ! -e "$browser_tools/node_modules" ]; then
    if [ "$(installed_playwright "$store")" != "$locked" ]; then
      echo "setup: installing playwright-core $locked into $store"
      mkdir -p "$store"
      cp "$browser_tools/package.json" "$browser_tools/package-lock.json" "$store/"
      (cd "$store" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    fi
    ln -sfn "$store/node_modules" "$browser_tools/node_modules"
  else
    # A folder of its own that an earlier setup filled is brought up to
    # the lock file where it is.
    echo "setup: installing playwright-core $locked into $browser_tools/node_modules"
    (cd "$browser_tools" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
fi
