# Sourced by the scripts that need Debian packages: which packages a use
# needs (from scripts/debian-packages), which of them are missing, and
# installing those as root (or with sudo that asks no password), or saying
# what to install.

packages_list="$(dirname "${BASH_SOURCE[0]}")/debian-packages"

# The packages of one use (run, test, ci, screenshot, bench, tables, web, browser).
packages_for() {
    awk -v use="$1" '!/^#/ && NF { for (i = 2; i <= NF; ++i) if ($i == use) print $1 }' \
        "$packages_list"
}

# The command whose presence stands for `package` (its command=NAME field), if any.
package_command() {
    awk -v package="$1" '$1 == package { for (i = 2; i <= NF; ++i) if ($i ~ /^command=/) print substr($i, 9) }' \
        "$packages_list"
}

# Those of them that are not installed (nor present by their command).
missing_packages() {
    local package command
    for package in $(packages_for "$1"); do
        command="$(package_command "$package")"
        [ -n "$command" ] && command -v "$command" >/dev/null 2>&1 && continue
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
            echo "$package"
    done
}

# Root, or sudo without a password prompt; empty when neither.
package_installer() {
    if [ "$(id -u)" -eq 0 ]; then
        echo env
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        echo sudo
    fi
}

# The command that installs `packages`, for a message.
install_command() {
    printf 'dpkg --add-architecture i386 && apt-get update && apt-get install %s' "$*"
}

# Installs what `use` is missing; returns 1 with a message on stderr (from
# `caller`) when that is not possible.
install_missing_packages() {
    local use="$1" caller="$2" packages as
    mapfile -t packages < <(missing_packages "$use")
    [ "${#packages[@]}" -eq 0 ] && return 0
    as="$(package_installer)"
    if [ -z "$as" ] || ! command -v apt-get >/dev/null 2>&1; then
        printf '%s: missing packages: %s\n    not root (and no password-free sudo) to install them; as root run\n    %s\n' \
            "$caller" "${packages[*]}" "$(install_command "${packages[@]}")" >&2
        return 1
    fi
    printf '%s: installing %s\n' "$caller" "${packages[*]}" >&2
    $as dpkg --add-architecture i386
    $as env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $as env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${packages[@]}" >/dev/null
}

# The page's test client from the npm registry, as web/tests/package-lock.json
# pins it, into `dir`/node_modules; again only when the lockfile changed. No
# browser is downloaded: the tests drive Debian's chromium.
install_node_modules() {
    local dir="$1" source
    source="$(dirname "${BASH_SOURCE[0]}")/../web/tests"
    if cmp -s "$source/package-lock.json" "$dir/package-lock.json" &&
        [ -d "$dir/node_modules/playwright-core" ]; then
        return 0
    fi
    mkdir -p "$dir"
    cp "$source/package.json" "$source/package-lock.json" "$dir/"
    (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
}
