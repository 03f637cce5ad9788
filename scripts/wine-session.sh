# Sourced by everything that runs a Windows program under Wine: scripts/run,
# scripts/screenshot, scripts/test-windows, scripts/wine-exec (CTest's
# emulator), the tests' font fixture and the session tests' template. The one place that knows Wine's
# settings: a 32-bit prefix, no chatter, no browser or .NET installers,
# Debian's fonts-wine in the prefix, and the locales the tests run under.

# Wine's settings for the prefix $1 (default: $WINEPREFIX), exported.
wine_environment() {
    export WINEPREFIX="${1:-${WINEPREFIX:?no Wine prefix named}}"
    export WINEARCH=win32 WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml="
}

# Debian's fonts-wine files in the prefix: without them every face is
# DejaVu Sans and the dialog comes out 462 pixels wide, not 396.
wine_copy_fonts() {
    [ -d /usr/share/wine/fonts ] || { echo "fonts-wine is not installed" >&2; return 1; }
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp -u /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
}

# Makes the prefix of wine_environment when it does not exist yet, and
# gives it the fonts.
wine_prepare_prefix() {
    if [ ! -d "$WINEPREFIX/drive_c" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot -i </dev/null >/dev/null 2>&1
    fi
    wine_copy_fonts
}

# Wine takes the system code page from the Unix locale: a Russian one gives
# 1251, a Chinese one 936, C.UTF-8 1252. The window shows the same under all
# of them; the tests check that under each. Makes the locales named (say
# ru_RU.UTF-8) in the directory $1 for LOCPATH, from the system's locale
# sources (package locales), without touching the system.
wine_make_locales() {
    local dir="$1" name
    shift
    mkdir -p "$dir"
    for name in "$@"; do
        [ -d "$dir/$name" ] && continue
        localedef -i "${name%%.*}" -f "${name#*.}" "$dir/$name" >/dev/null 2>&1 || {
            echo "localedef could not make $name (package locales)" >&2
            return 1
        }
    done
}

# What tests want of a prefix: no crash dialog waiting for a click, and
# windows without a window manager's decorations.
wine_test_settings() {
    wine reg add 'HKCU\Software\Wine\winedbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        </dev/null >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
        </dev/null >/dev/null 2>&1
}

# A private prefix (or $1) for a test run: its server started and warmed
# up, so that each later wine process starts in a fraction of a second and
# no reader waits on the server's inherited output; the test settings.
# Needs DISPLAY.
wine_session_start() {
    wine_environment "${1:-$(mktemp -d "${TMPDIR:-/tmp}/calc-wine.XXXXXX")}"
    wineserver -p </dev/null >/dev/null 2>&1
    wine cmd /c exit </dev/null >/dev/null 2>&1
    wine_test_settings
}

wine_session_stop() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
    case "$WINEPREFIX" in
    "${TMPDIR:-/tmp}"/calc-wine.*) rm -rf "$WINEPREFIX" ;;
    esac
}
