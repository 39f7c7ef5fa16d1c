# Helpers of the terminal tests: the real helvo program in a tmux pane of a fixed size, on a
# private tmux server that the test always kills.
#
#   . lib.sh HELVO_BIN BUILD_DIR
#   demarrer_tmux
#   lancer_helvo --config "$BUILD/helvo.ini"
#   attendre "Choix de la présentation"
#   touches Enter
#   ...
#   attendre_fin
#   verifier_sortie F7
set -euo pipefail

HELVO=$(realpath "$1")
BUILD=$(realpath "$2")
export LC_ALL=C.UTF-8
LARGEUR=100
HAUTEUR=30
DELAI=${HELVO_TEST_DELAI:-10} # seconds a screen may take to appear

TMP=$(mktemp -d "${TMPDIR:-/tmp}/helvo-term.XXXXXX")
SOCKET="helvo-test-$$"
TMUX_CMD=(tmux -L "$SOCKET" -f /dev/null)
DEBUG_LOG=$TMP/debug.log
TRACE=$TMP/trace.json
PIDFILE=$TMP/helvo.pid
FINFILE=$TMP/fin.txt
STTYFILE=$TMP/stty.txt

nettoyer() {
    "${TMUX_CMD[@]}" kill-server >/dev/null 2>&1 || true
    if [ "${HELVO_TEST_GARDER:-}" = 1 ]; then
        echo "kept: $TMP" >&2
    else
        rm -rf "$TMP"
    fi
}
trap nettoyer EXIT

echec() {
    echo "FAIL: $*" >&2
    echo "--- screen:" >&2
    ecran >&2 || true
    if [ -f "$DEBUG_LOG" ]; then
        echo "--- last lines of the debug log:" >&2
        tail -n 15 "$DEBUG_LOG" >&2
    fi
    exit 1
}

etape() { echo "-- $*"; }

demarrer_tmux() {
    command -v tmux >/dev/null || {
        echo "tmux is not installed: skipped"
        exit 77
    }
    "${TMUX_CMD[@]}" new-session -d -s t -x "$LARGEUR" -y "$HAUTEUR" \
        -e LC_ALL=C.UTF-8 -e PS1='PRET$ ' -e TERM=screen bash --norc --noprofile
    # Keys sent by send-keys are never split, but be sure that tmux adds no delay of its own.
    "${TMUX_CMD[@]}" set-option -g escape-time 0 >/dev/null
}

ecran() { "${TMUX_CMD[@]}" capture-pane -p -t t; }
# 1 while the pane shows the alternate screen (a full-screen program is running).
ecran_alternatif() { "${TMUX_CMD[@]}" display-message -p -t t '#{alternate_on}'; }

touches() { "${TMUX_CMD[@]}" send-keys -t t "$@"; }
texte() { "${TMUX_CMD[@]}" send-keys -t t -l "$1"; }

# Runs helvo in the pane with the debug log and the trace in the test folder, then records its
# exit code and the terminal settings that the shell got back. With TERM_HELVO set, helvo runs
# with that TERM.
lancer_helvo() {
    local args="" a env=""
    for a in "$@"; do args+=" $(printf '%q' "$a")"; done
    [ -z "${TERM_HELVO:-}" ] || env="env TERM=$(printf '%q' "$TERM_HELVO") "
    cat >"$TMP/lancer.sh" <<EOS
cd $(printf '%q' "$TMP")
( echo \$BASHPID > helvo.pid; exec $env$(printf '%q' "$HELVO") --debug-log debug.log --trace trace.json$args )
echo "SORTIE=\$?" > fin.tmp
stty -a > stty.txt
mv fin.tmp fin.txt
echo HELVO_FINI
EOS
    rm -f "$FINFILE" "$PIDFILE"
    texte "clear; bash $TMP/lancer.sh"
    touches Enter
}

pid_helvo() {
    local fin=$((SECONDS + DELAI))
    while [ ! -s "$PIDFILE" ]; do
        [ $SECONDS -lt $fin ] || echec "helvo did not start"
        sleep 0.02
    done
    cat "$PIDFILE"
}

# Waits until the screen shows every text given (fixed strings).
attendre() {
    local fin=$((SECONDS + DELAI)) capture t manque
    while :; do
        capture=$(ecran)
        manque=""
        for t in "$@"; do
            if ! grep -qF -- "$t" <<<"$capture"; then
                manque=$t
                break
            fi
        done
        [ -z "$manque" ] && return 0
        [ $SECONDS -lt $fin ] || echec "the screen does not show \"$manque\""
        sleep 0.02
    done
}

# Fails when the screen shows the text.
absent() {
    if ecran | grep -qF -- "$1"; then echec "the screen shows \"$1\""; fi
}

# Waits for helvo to end and checks that the terminal is back to normal: the shell's prompt
# after the program, the alternate screen left, canonical mode and echo on.
attendre_fin() {
    local fin=$((SECONDS + DELAI))
    while [ ! -f "$FINFILE" ]; do
        [ $SECONDS -lt $fin ] || echec "helvo did not end"
        sleep 0.02
    done
    attendre HELVO_FINI
    local capture
    capture=$(ecran)
    grep -q 'PRET\$ *$' <<<"$capture" || echec "no shell prompt after helvo"
    [ "$(ecran_alternatif)" = 0 ] || echec "the alternate screen was not left"
    grep -qw -- '-icanon' "$STTYFILE" && echec "the terminal was left in non-canonical mode"
    grep -qw -- '-echo' "$STTYFILE" && echec "the terminal was left without echo"
    grep -qw -- 'icanon' "$STTYFILE" || echec "stty -a gave nothing: $(cat "$STTYFILE")"
    code_sortie=$(sed -n 's/^SORTIE=//p' "$FINFILE")
    return 0
}

# The run ended by the key (F7 or F9) as the debug log tells, with exit code 0.
verifier_sortie() {
    grep -qF "AutomateJdd::quitterAutomate : Sortie de l'automate du JDD par $1" "$DEBUG_LOG" ||
        echec "the debug log does not end the run by $1"
    [ "$code_sortie" = 0 ] || echec "helvo exited with $code_sortie"
}

# The debug log holds the line (fixed string), n times when n is given.
journal_contient() {
    local n
    n=$(grep -cF -- "$1" "$DEBUG_LOG" || true)
    if [ $# -ge 2 ]; then
        [ "$n" = "$2" ] || echec "the debug log holds \"$1\" $n times, expected $2"
    else
        [ "$n" -ge 1 ] || echec "the debug log lacks \"$1\""
    fi
}

# The journal of a settings file as `helvo dump` prints it, so that the tests follow the sample
# logs when they change.
journal_json() {
    local f
    f="$TMP/journal-$(basename "$1").json"
    [ -s "$f" ] || "$HELVO" dump --config "$1" >"$f" 2>/dev/null || true
    [ -s "$f" ] || echec "helvo dump gave nothing for $1"
    cat "$f"
}

# jq definitions over that journal.
# - hexa: a text of hexadecimal digits as a number;
# - contexte: the context shown for an event (its appearance, else its disappearance);
# - groupes(cle): the lines of a list by quantity, the events grouped by cle in the order of
#   their first event, the largest groups first: {i, n, premier, kms, types};
# - groupes_classiques, groupes_fullcan: those of both logs (a classic fault counts its
#   appearances only).
JQ_DEFS='
def hexa: ascii_downcase | explode | reduce .[] as $c (0; . * 16 + (if $c >= 97 then $c - 87 else $c - 48 end));
def contexte: .apparition // .disparition;
def types: [.apparition, .disparition] | map(select(. != null) | [.lesVA[].typeVA]);
def groupes(cle): reduce (to_entries[]) as $e ({};
    ($e.value | cle | tojson) as $k
    | if has($k) then .[$k].n += 1 | .[$k].kms += [$e.value.kmDefaut] | .[$k].types += ($e.value | types)
      else .[$k] = {i: $e.key, n: 1, premier: $e.value, kms: [$e.value.kmDefaut], types: ($e.value | types)} end)
  | [.[]] | sort_by(-.n, .i);
def groupes_classiques: [.evenements[] | select(.apparition != null)]
  | groupes([.numLID, .numAbsolu, .codeDefaut, .codeUCE]);
def groupes_fullcan: .evenements | groupes([.codeDefaut, .codeUCE]);
'
requete() { jq -r "$JQ_DEFS $1" <<<"$2"; }

# Moves the selection of a list to its line n (from 1).
aller_ligne() {
    touches Home
    local i
    for ((i = 1; i < $1; i++)); do touches Down; done
    attendre "Ligne $1 / "
}

# Waits until the screen matches the extended regular expression.
attendre_motif() {
    local fin=$((SECONDS + DELAI))
    until ecran | grep -qE -- "$1"; do
        [ $SECONDS -lt $fin ] || echec "the screen does not match /$1/"
        sleep 0.02
    done
}
