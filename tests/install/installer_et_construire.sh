#!/usr/bin/env bash
# installer_et_construire.sh BUILD_DIR EXAMPLES_DIR CMAKE
set -euo pipefail
build=$1 exemples=$2 cmake=${3:-cmake}
drapeaux=${HELVO_EXEMPLE_CXXFLAGS:-}

tmp=$(mktemp -d "${TMPDIR:-/tmp}/helvo-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix

echec() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" || {
    cat "$tmp/install.log" >&2
    echec "cmake --install"
}

# The library, its headers, the program, the data and both package descriptions.
libdir=$(dirname "$(find "$prefix" -name 'libhelvo.so' -print -quit)")
[ -n "$libdir" ] && [ "$libdir" != . ] || echec "libhelvo.so not installed"
for f in bin/helvo include/helvo/AutomateJdd.h include/helvo/Export.h \
    include/helvo/platform/term/SessionTerminal.h include/helvo/platform/screenbase/FenetreHote.h \
    share/helvo/helvo.db share/helvo/phrases/fr/DIAGPH.txt share/helvo/phrases/en/DIAGPH.txt \
    share/helvo/samples/classique.bin share/helvo/samples/fullcan.bin; do
    [ -e "$prefix/$f" ] || echec "$f not installed"
done
[ -f "$libdir/cmake/Helvo/HelvoConfig.cmake" ] || echec "HelvoConfig.cmake not installed"
[ -f "$libdir/pkgconfig/helvo.pc" ] || echec "helvo.pc not installed"
# Nothing of the build folder leaks into the installed files.
if grep -rlF "$build" "$prefix/include" "$libdir/cmake" "$libdir/pkgconfig" >/dev/null; then
    echec "installed files name the build folder: $(grep -rlF "$build" "$prefix/include" "$libdir/cmake" "$libdir/pkgconfig")"
fi

# The library search path of the program, built and installed: no empty entry (the loader reads
# it as the current directory) and no relative one, only absolute paths or paths from the
# program's own folder.
for programme in "$build/bin/helvo" "$prefix/bin/helvo"; do
    chemins=$(readelf -d "$programme" | sed -n 's/.*R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p')
    [ -n "$chemins" ] || echec "$programme has no library search path"
    IFS=: read -r -a entrees <<<"$chemins:"
    for entree in "${entrees[@]}"; do
        # shellcheck disable=SC2016 # $ORIGIN is the loader's, not the shell's
        case $entree in
        /* | '$ORIGIN' | '$ORIGIN/'*) ;;
        *) echec "$programme searches its libraries in '$entree' (path: $chemins)" ;;
        esac
    done
done

# The example host, built with find_package(Helvo) from the installed prefix only.
"$cmake" -S "$exemples" -B "$tmp/exemple" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="$drapeaux" >"$tmp/configure.log" 2>&1 || {
    cat "$tmp/configure.log" >&2
    echec "configure examples/"
}
"$cmake" --build "$tmp/exemple" >"$tmp/build.log" 2>&1 || {
    cat "$tmp/build.log" >&2
    echec "build examples/"
}

# The menu, the chronological list (first line validated), then F7: activer() gives 1.
export LD_LIBRARY_PATH="$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
sortie=$("$tmp/exemple/helvo_hote_exemple" "$prefix/share/helvo/samples/classique.bin" \
    "Enter,F7" "$tmp/ecrans")
echo "$sortie"
grep -q '^activer() = 1$' <<<"$sortie" || echec "activer() did not return 1 after F7"
grep -q 'Fault log' <<<"$sortie" || echec "the list was not shown"
[ -f "$tmp/ecrans/001.txt" ] && [ -f "$tmp/ecrans/002.txt" ] || echec "screens not written"
grep -q '\[DIAGPH ' "$tmp/ecrans"/*.txt && echec "a phrase is missing from the installed dictionaries"

# F9 from the menu: activer() gives 0.
"$tmp/exemple/helvo_hote_exemple" "$prefix/share/helvo/samples/classique.bin" F9 |
    grep -q '^activer() = 0$' || echec "activer() did not return 0 after F9"

# The same program built with the pkg-config file.
export PKG_CONFIG_PATH="$libdir/pkgconfig"
# shellcheck disable=SC2046,SC2086
c++ -std=c++20 $drapeaux -DHELVO_DONNEES="\"$prefix/share/helvo\"" "$exemples/HoteExemple.cpp" \
    $(pkg-config --cflags --libs helvo) -o "$tmp/exemple-pc" 2>"$tmp/pc.log" || {
    cat "$tmp/pc.log" >&2
    echec "build with pkg-config"
}
"$tmp/exemple-pc" "$prefix/share/helvo/samples/fullcan.bin" F9 | grep -q '^activer() = 0$' ||
    echec "the program built with pkg-config did not run"

# Every installed header compiles on its own, first in a host's file, with the package's flags
# only: what it needs is installed with it.
HELVO_EXEMPLE_CFLAGS="$(pkg-config --cflags helvo) $drapeaux"
export HELVO_EXEMPLE_CFLAGS
# shellcheck disable=SC2016
(cd "$prefix/include" && find helvo -name '*.h' | sed 's|^helvo/platform/||' | sort) |
    xargs -P 4 -I{} sh -c 'printf "#include <%s>\n" "$1" |
        c++ -std=c++20 -Wall -Wextra -Wpedantic -Werror $HELVO_EXEMPLE_CFLAGS -fsyntax-only \
            -x c++ - 2>&1 || { echo "FAIL: $1 does not compile on its own" >&2; exit 1; }' \
        sh {} || echec "an installed header does not compile on its own"

# The installed helvo finds the installed dictionaries by itself.
(cd "$tmp" && env -u HELVO_DATA_DIR -u HELVO_CONFIG "$prefix/bin/helvo" \
    --db "$prefix/share/helvo/helvo.db" --table JDD_DEFAUTS --keys F9 --screens "$tmp/ecrans-helvo" \
    "$prefix/share/helvo/samples/classique.bin") || echec "installed helvo"
[ -f "$tmp/ecrans-helvo/001.txt" ] || echec "installed helvo wrote no screen"
echo "install test: OK"
