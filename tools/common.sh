# Sourced by the tools: folders and the test architecture.
tsl_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# CMake refuses a build step's output whose path holds '#' (the build tool
# would read the rest as a comment), so a tree in such a folder
# (`~/C# guide/Tessaline`) is built through a link to it whose path holds
# none: one per tree, named by a digest of the tree's own path. The files
# stay in the tree; only the path the tools hand on differs. What they
# print names the tree's own folder, the one its user knows (tsl_shown).
tsl_clone=$tsl_root
case "$tsl_root" in
  *'#'*)
    tsl_links=${XDG_CACHE_HOME:-$HOME/.cache}/tessaline-trees
    case "$tsl_links" in *'#'*) tsl_links=/tmp/tessaline-trees-$(id -u) ;; esac
    mkdir -p "$tsl_links"
    tsl_link="$tsl_links/$(printf '%s' "$tsl_root" | sha1sum | cut -c1-16)"
    ln -sfn "$tsl_root" "$tsl_link"
    tsl_root=$tsl_link
    ;;
  # A tool started by another through the link: the tree is the link's.
  */tessaline-trees/* | /tmp/tessaline-trees-*/*)
    [ ! -L "$tsl_root" ] || tsl_clone=$(readlink "$tsl_root")
    ;;
esac
tsl_build=${TSL_BUILD_DIR:-$tsl_root/build}
case "$tsl_build" in /*) ;; *) tsl_build="$tsl_root/$tsl_build" ;; esac
export TSL_BUILD_DIR="$tsl_build"

# A path the tools print: below the link, the same file below the tree's
# own folder; any other path as it is.
tsl_shown() {
  case "$1" in
    "$tsl_root" | "$tsl_root"/*) printf '%s\n' "$tsl_clone${1#"$tsl_root"}" ;;
    *) printf '%s\n' "$1" ;;
  esac
}

# Wine reads a program's arguments, and the tools their file names, in the
# locale's character set: names in any script (Übung, Обзор, 日本語) pass
# whole only when it is UTF-8.
case "$(locale charmap 2>/dev/null)" in
  UTF-8) ;;
  *) export LC_ALL=C.UTF-8 ;;
esac

# The deliverables are the 32-bit build (win32). Tests run it under wine32
# where the kernel runs 32-bit code; where it cannot (32-bit emulation
# switched off), they run a 64-bit build of the same sources under wine64.
tsl_test_arch() {
  if [ -n "${TSL_TEST_ARCH:-}" ]; then echo "$TSL_TEST_ARCH"; return; fi
  if [ -x /usr/lib/wine/wine ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
    echo win32
  else
    echo win64
  fi
}

tsl_toolchain() {
  case "$1" in
    win32) echo "$tsl_root/cmake/toolchain-i686-w64-mingw32.cmake" ;;
    win64) echo "$tsl_root/cmake/toolchain-x86_64-w64-mingw32.cmake" ;;
  esac
}
