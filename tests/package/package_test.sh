#!/usr/bin/env bash
# The .deb as a user meets it: lintian, the desktop entry and AppStream
# metadata validated, installed with apt-get, the installed program run from a
# scratch folder and compared with the build tree's, its manual page and its
# bash completion found, then removed without a trace. Needs root (or sudo);
# the package is removed again whatever fails on the way.
#   tests/package/package_test.sh PACKAGE.deb BUILD_TREE_DEMO
set -euo pipefail

deb=$(realpath "$1")
built=$(realpath "$2")
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# apt-get, quiet unless it fails.
apt() {
    local log
    log=$($sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@" 2>&1) || { echo "$log" >&2; return 1; }
}

failures=0
check() {  # check WHAT COMMAND...: runs the command, reports and counts a failure
    local what=$1
    shift
    if "$@"; then echo "package: ok   $what"; else echo "package: FAIL $what" >&2; failures=$((failures + 1)); fi
}

if dpkg -s demo >/dev/null 2>&1; then
    echo "package: demo is installed already; this test installs and removes it, so remove it first" >&2
    exit 2
fi
work=$(mktemp -d)
installed=0
cleanup() {
    if ((installed)); then apt purge demo || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

check "lintian reports no errors" lintian --fail-on error "$deb"
dpkg-deb -x "$deb" "$work/tree"
check "desktop-file-validate" desktop-file-validate "$work"/tree/usr/share/applications/*.desktop
desktop=$(ls "$work"/tree/usr/share/applications/*.desktop)
check "the desktop entry's StartupWMClass is its id (the window's class)" \
    test "$(sed -n 's/^StartupWMClass=//p' "$desktop")" = "$(basename "$desktop" .desktop)"
check "appstreamcli validate" appstreamcli validate --no-net "$work"/tree/usr/share/metainfo/*.metainfo.xml
# Built with Debian's hardening flags: stack protector, fortified libc calls,
# a relocation table made read-only after every symbol is bound at start.
binary="$work/tree/usr/bin/demo"
symbols=$(nm -D "$binary")
check "the binary has the stack protector" grep -q ' U __stack_chk_fail@' <<<"$symbols"
check "the binary calls fortified libc functions" grep -qE ' U __[a-z]+_chk@' <<<"$symbols"
check "the binary is linked with relro" grep -q GNU_RELRO <<<"$(readelf -lW "$binary")"
check "the binary binds every symbol at start" grep -q BIND_NOW <<<"$(readelf -d "$binary")"
check "the data archive is xz" grep -qx data.tar.xz <<<"$(ar t "$deb")"
check "Built-Using names the embedded fonts' source" \
    test "$(dpkg-deb -f "$deb" Built-Using)" = "$(dpkg-query -W -f '${source:Package} (= ${source:Version})' console-data)"

apt install "$deb"
installed=1
files=$(dpkg -L demo)

# From an empty folder, so that nothing is found beside it by chance.
mkdir "$work/installed" "$work/built"
same_final_screen() {
    (cd "$work/installed" && /usr/bin/demo --headless --until 2 --final x.png WARP 8) &&
        (cd "$work/built" && "$built" --headless --until 2 --final x.png WARP 8) &&
        cmp "$work/installed/x.png" "$work/built/x.png"
}
check "/usr/bin/demo draws what the build tree's binary draws" same_final_screen
check "demo --version is the package's version" \
    test "$(/usr/bin/demo --version)" = "demo $(dpkg-query -W -f '${Version}' demo)"

# What bash offers for a command line: the words after the first, as typed.
complete_line() {
    bash -c '
        source /usr/share/bash-completion/bash_completion
        COMP_LINE="$1"
        COMP_POINT=${#COMP_LINE}
        read -ra COMP_WORDS <<<"$COMP_LINE"
        [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _completion_loader demo
        $(complete -p demo | sed "s/.*-F \([^ ]*\) .*/\1/") demo "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
        printf "%s\n" "${COMPREPLY[@]}" | sort
    ' _ "$1"
}
help_options=$(/usr/bin/demo --help | grep -oE '^  --[a-z-]+' | tr -d ' ' | sort)
part_codes=$(/usr/bin/demo --list-parts | awk 'NR > 1 && $2 != "-" { print $2 }' | sort)
check "man -w demo finds the manual page" test "$(man -w demo)" = /usr/share/man/man6/demo.6.gz
man_options=$(MANWIDTH=200 man demo 2>/dev/null | grep -oE '^ +--[a-z-]+' | tr -d ' ' | sort -u)
check "the manual page describes the options of --help" test "$man_options" = "$help_options"
# Pasted into a shell as printed, the manual's --keys example is taken.
keys_example() {
    local example
    example=$(MANWIDTH=200 man demo 2>/dev/null | grep -oE 'e\.g\. "[^"]+"' | cut -c6-)
    [ -n "$example" ] && (cd "$work/installed" && eval "/usr/bin/demo --headless --until 1 --keys $example WARP 8")
}
check "the manual's --keys example works in a shell" keys_example
check "completing 'demo --' lists the options of --help" test "$(complete_line 'demo --')" = "$help_options"
check "completing 'demo WARP ' lists the part codes" test "$(complete_line 'demo WARP ')" = "$part_codes"
check "completing 'demo --machine ' lists the cost profiles" \
    test "$(complete_line 'demo --machine ')" = "$(printf 'default\nfast\nunpaced')"
check "completing 'demo noso' offers the silent screen" test "$(complete_line 'demo noso')" = nosound
for line in 'demo WARP 1 ' 'demo nosound ' 'demo -- warp c ' 'demo --headless FIZZBANG '; do
    check "completing '$line' offers nothing: the show's line is complete" test -z "$(complete_line "$line")"
done
check "completing 'demo -- ' offers the show's words" grep -qx NOSOUND <<<"$(complete_line 'demo -- ')"
mkdir -p "$work/files/folder"
touch "$work/files/"{shot.png,notes.txt,song.XM,tune.mod,old.S3m,show.mp4,clip.MKV,music.wav}
# What completing an option's value offers among those files, as a table.
while IFS='|' read -r option offered; do
    check "completing 'demo $option ' offers: $offered" \
        test "$(cd "$work/files" && complete_line "demo $option " | tr '\n' ' ')" = "$offered "
done <<'EOF'
--final|folder shot.png
--frames|folder
--music|folder old.S3m song.XM tune.mod
--record|clip.MKV folder show.mp4
--wav|folder music.wav
EOF

apt purge demo
installed=0
left_over() {
    local path left=0
    # Folders shared with other packages stay; the package's files and its own folders go.
    while read -r path; do
        if [ -f "$path" ] || [ -L "$path" ]; then echo "package: left behind: $path" >&2; left=1; fi
    done <<<"$files"
    for path in /usr/share/demo /usr/share/doc/demo; do
        if [ -e "$path" ]; then echo "package: left behind: $path" >&2; left=1; fi
    done
    ! dpkg -s demo >/dev/null 2>&1 && ((left == 0))
}
check "removing the package leaves nothing of it" left_over

if ((failures)); then
    echo "package: $failures check(s) failed" >&2
    exit 1
fi
