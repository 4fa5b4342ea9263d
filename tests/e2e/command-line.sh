#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program's command line and its start without a usable display: each case runs with a
# timeout, and is checked for its exit code, its standard output and its standard error.
# Usage: command-line.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A display number no X server answers on.
free_display=99
while [ -e "/tmp/.X11-unix/X$free_display" ] || [ -e "/tmp/.X$free_display-lock" ]; do
    free_display=$((free_display + 1))
done

# expect NAME CODE STDOUT-PATTERN STDERR-PATTERN ENV... -- ARGS...
# A pattern is an extended regular expression the whole output must match ('' for no output).
expect() {
    local name=$1 code=$2 out_pattern=$3 err_pattern=$4
    shift 4
    local environment=()
    while [ "$1" != -- ]; do environment+=("$1"); shift; done
    shift
    local status=0
    env "${environment[@]}" timeout 20 "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
    local out err
    out=$(cat "$work/out")
    err=$(cat "$work/err")
    local problem=""
    [ "$status" = "$code" ] || problem="exit code $status, not $code"
    [[ "$out" =~ ^${out_pattern}$ ]] || problem="$problem; stdout does not match '$out_pattern'"
    [[ "$err" =~ ^${err_pattern}$ ]] || problem="$problem; stderr does not match '$err_pattern'"
    if [ -n "$problem" ]; then
        echo "FAIL $name: ${problem#; }"
        echo "  stdout: $out"
        echo "  stderr: $err"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

one_line='forca\.start: [^
]+'
no_display=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
help='Uso: forca \[opção\].*-h, --help.*Mostra esta ajuda e sai\..*-v, --version.*Mostra a versão e sai\.'

expect "--help, without any display" 0 "$help" '' "${no_display[@]}" -- --help
expect "-h" 0 "$help" '' -- -h
expect "--version" 0 "forca $version" '' "${no_display[@]}" -- --version
expect "-v" 0 "forca $version" '' -- -v
expect "--help wins over --version" 0 "$help" '' -- --version --help
expect "an unknown long option" 2 '' "[^
]*Opção desconhecida: --jogar \(veja forca --help\)" -- --jogar
expect "an unknown option with a value" 2 '' "[^
]*Opção desconhecida: --jogar \(veja forca --help\)" -- --jogar=sim
expect "an unknown short option" 2 '' "[^
]*Opção desconhecida: -x \(veja forca --help\)" -- -x
expect "Qt's own options are not the game's" 2 '' "[^
]*Opção desconhecida: -platform[^
]*" -- -platform offscreen
expect "a word on the command line" 2 '' "[^
]*Argumento inesperado: palavra \(veja forca --help\)" -- palavra
# A mistake Qt's parser words itself is said in Portuguese too, whatever the locale.
expect "a value given to --help" 2 '' "[^
]*Valor inesperado após '--help'\. \(veja forca --help\)" LANG=C LC_ALL=C -- --help=sim
expect "an unknown option after a good one" 2 '' "[^
]*Opção desconhecida: --som[^
]*" -- --help --som

# No display at all, one that nobody serves, nonsense in its place, a platform that does not
# exist: one line in Portuguese and exit code 1, never Qt's abort.
expect "no display" 1 '' "forca\.start: A Forca precisa de uma tela gráfica, e nenhuma está disponível[^
]*" "${no_display[@]}" --
expect "a display no server answers" 1 '' "[^
]*não conseguiu abrir a tela gráfica \(DISPLAY=:$free_display\)\." \
    "${no_display[@]}" "DISPLAY=:$free_display" --
expect "a display name that is nonsense" 1 '' "$one_line" "${no_display[@]}" \
    'DISPLAY=não é uma tela' --
expect "a Wayland socket that is not there" 1 '' "$one_line" "${no_display[@]}" \
    WAYLAND_DISPLAY=forca-nowhere --
# Without a runtime folder a relative Wayland socket cannot be found, and libwayland would say so
# beside the game's line.
expect "a Wayland socket and no runtime folder" 1 '' \
    "[^
]*não conseguiu abrir a tela gráfica \(WAYLAND_DISPLAY=forca-nowhere\)\." \
    "${no_display[@]}" -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=forca-nowhere --
expect "Wayland asked for and no runtime folder" 1 '' \
    "[^
]*não conseguiu abrir a tela gráfica \(QT_QPA_PLATFORM=wayland\)\." \
    "${no_display[@]}" -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=wayland --
expect "a platform plugin that does not exist" 1 '' \
    "[^
]*não conseguiu abrir a tela gráfica \(QT_QPA_PLATFORM=nenhuma\)\." \
    "${no_display[@]}" QT_QPA_PLATFORM=nenhuma --

[ $failures = 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "the command line and a missing display are answered as they should be"
