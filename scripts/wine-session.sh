# Sourced by scripts that run Windows programs under Wine. Makes a private
# prefix, starts its server and warms it up, so that each later wine process
# starts in a fraction of a second and no reader waits on the server's
# inherited output. Needs DISPLAY to be set already (Xvfb or a desktop).

wine_session_start() {
    WINEPREFIX="${1:-$(mktemp -d "${TMPDIR:-/tmp}/calc-wine.XXXXXX")}"
    export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEARCH=win32
    wineserver -p </dev/null >/dev/null 2>&1
    wine cmd /c exit </dev/null >/dev/null 2>&1
    # No crash dialog, and windows without a window manager's decorations.
    wine reg add 'HKCU\Software\Wine\winedbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        </dev/null >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
        </dev/null >/dev/null 2>&1
}

wine_session_stop() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
    case "$WINEPREFIX" in
    "${TMPDIR:-/tmp}"/calc-wine.*) rm -rf "$WINEPREFIX" ;;
    esac
}
