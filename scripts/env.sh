# Shared by scripts/run, scripts/test and scripts/bench: packages, build, Wine prefix, display.
# Sourced, not run.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}

PACKAGES=(cmake make g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
          binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev googletest wine wine64 xvfb xauth
          fonts-ipafont-gothic fonts-wine imagemagick clang libclang-rt-14-dev
          python3 unzip)

# Where fonts-wine puts Wine's own fonts (Marlett, Tahoma, the bitmap System fonts).
WINE_FONTS=/usr/share/wine/fonts

log() { printf '[%s] %s\n' "$(basename "$0")" "$*" >&2; }

# Installs only what is missing, so a ready machine asks apt nothing.
ensure_packages() {
    local missing=()
    for pkg in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    log "installing: ${missing[*]}"
    local sudo=
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    # apt's chatter (debconf's notes among it) is shown only when something fails.
    local output
    output=$(mktemp)
    if ! { $sudo apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
            "${missing[@]}"; } >"$output" 2>&1; then
        cat "$output" >&2
        rm -f "$output"
        return 1
    fi
    rm -f "$output"
}

# Extra arguments go to CMake's configure step. A compiler warning fails the build.
build_project() {
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DTESSEVO_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
    cmake --build "$BUILD" -j "$(nproc)" -- --no-print-directory >/dev/null
}

# The libFuzzer targets: native programs built with clang, in a build tree of their own.
FUZZ_BUILD=$BUILD/fuzz
build_fuzzers() {
    cmake -S "$ROOT/tests/fuzz" -B "$FUZZ_BUILD" -DTESSEVO_WARNINGS_AS_ERRORS=ON >/dev/null
    cmake --build "$FUZZ_BUILD" -j "$(nproc)" -- --no-print-directory >/dev/null
}

# Wine takes code page 932 from this locale's name, even on a system that lacks the locale
# itself. So only Wine's own commands are given it: every shell that inherited it would say
# that it cannot set it. cmake/run-under-wine, CTest's way into Wine, does the same.
export WINE_LOCALE=ja_JP.UTF-8
wine() { env LC_ALL="$WINE_LOCALE" wine "$@"; }
wineboot() { env LC_ALL="$WINE_LOCALE" wineboot "$@"; }
wineserver() { env LC_ALL="$WINE_LOCALE" wineserver "$@"; }

# Wine's environment: no debug noise, a prefix of the caller's choosing.
wine_env() {
    export WINEPREFIX=$1
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
}

# Writes the lines of a .reg file (after its header) into the file and imports it into the
# prefix. UTF-16 with a byte-order mark, the form of regedit's own exports: Japanese names
# arrive intact whatever the code page.
import_reg() {
    local reg=$1
    shift
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' "$@" |
        iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$reg"
    wine regedit /S "$reg" >/dev/null 2>&1
}

# The display scale of the prefix for the programs started after this, in DPI (96 is 100 %).
# Wine takes it from LogPixels, which it reads in both places.
set_dpi() {
    local value
    value=$(printf 'dword:%08x' "$1")
    import_reg "$WINEPREFIX/tessevo-dpi.reg" \
        '[HKEY_CURRENT_USER\Control Panel\Desktop]' "\"LogPixels\"=$value" '' \
        '[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts]' \
        "\"LogPixels\"=$value" ''
}

# What prepare_prefix sets up. Raise it when that changes: a prefix made by an older
# version is brought up to date in place, so its registry (a developer's settings) stays.
PREFIX_VERSION=2

# Creates the prefix once and reuses it: a fresh one takes about ten seconds. "headless"
# (the default) is for a private Xvfb without a window manager: Wine then draws its own
# frames (Decorated) and hides windows at once (Managed=N; otherwise every hide waits two
# seconds). "desktop" leaves both to the window manager. A prefix used in the other mode
# than before is switched. Either way the proportional Japanese UI font maps onto IPAPGothic,
# and Wine's own fonts are in the prefix's Fonts folder.
prepare_prefix() {
    local mode=${1:-headless}
    local marker=$WINEPREFIX/.tessevo-ready
    local made
    made=$(cat "$marker" 2>/dev/null || true)
    [ "$made" = "$PREFIX_VERSION $mode" ] && return 0
    if [ -f "$marker" ]; then
        log "updating Wine prefix $WINEPREFIX for $mode use"
    else
        log "creating Wine prefix $WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        import_reg "$WINEPREFIX/tessevo.reg" \
            '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]' \
            '"ＭＳ Ｐゴシック"="IPAPGothic"' ''
    fi
    if [ "$mode" = headless ]; then
        import_reg "$WINEPREFIX/tessevo-mode.reg" '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' \
            '"Decorated"="N"' '"Managed"="N"' ''
    else
        import_reg "$WINEPREFIX/tessevo-mode.reg" '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' \
            '"Decorated"=-' '"Managed"=-' ''
    fi
    # Debian's Wine 8 looks for its own fonts (fonts-wine) in a folder that does not exist
    # ("/usr/share/wine\../fonts"), so Marlett is missing: the caption buttons draw its letters,
    # and the close box showed a plain "r". Wine also reads the fonts in C:\windows\Fonts;
    # one of the same name that is already there stays.
    local font fonts=$WINEPREFIX/drive_c/windows/Fonts
    for font in "$WINE_FONTS"/*; do
        [ -e "$fonts/${font##*/}" ] || ln -sf "$font" "$fonts/"
    done
    wineserver -w
    echo "$PREFIX_VERSION $mode" >"$marker"
}

# A private X display; sets DISPLAY and XVFB_PID.
start_display() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    local number
    read -r number <"$fifo"
    rm -f "$fifo"
    export DISPLAY=:$number
}

stop_display() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
}

# A persistent Wine server for the whole run: each program then starts in a fraction of a
# second instead of seconds.
start_wineserver() {
    wineserver -p 2>/dev/null || true  # one may be running for this prefix already
    wine wineboot >/dev/null 2>&1
}

# Keeps the prefix's desktop open until the server stops: Wine would otherwise close it a moment
# after each test that shows a window, and start a new one, a second's wait, for the next.
hold_desktop() {
    wine "$BUILD/desktop_holder.exe" </dev/null >/dev/null 2>&1 &
}

stop_wineserver() { wineserver -k 2>/dev/null || true; }
