#!/usr/bin/env bash
# Usage: navigateur.sh HELVO_BIN BUILD_DIR SOURCE_DIR
# Writes the report page of both samples (and of the classic one with a label holding markup),
# checks that the HTML is well-formed XML and refers to nothing outside itself, then has headless
# Chromium print it to PDF and take a PNG of its first page; the PDF must hold the header, a
# fault label and the legend on a sane number of pages, the PNG must not be blank, and the label
# with markup must be there as text. With HELVO_UPDATE_SCREENS=1 the PNG of the classic sample
# is copied to docs/report-classique.png. Exit 77 (skipped) when no Chromium can start.
set -euo pipefail
HELVO=$(realpath "$1")
BUILD=$(realpath "$2")
SOURCE=$(realpath "$3")
TMP=$(mktemp -d "${TMPDIR:-/tmp}/helvo-rapport.XXXXXX")
trap 'rm -rf "$TMP"' EXIT

echec() {
    echo "FAIL: $*" >&2
    exit 1
}

for outil in xmllint pdftotext pdfinfo python3; do
    command -v "$outil" >/dev/null || echec "$outil is not installed (scripts/deps.sh installs it)"
done

# The HTML itself first: these checks need no browser.
page() { # NAME ARGS... : writes $TMP/NAME.html
    local nom=$1
    shift
    # From the build folder, so that the page names the sample by a short path.
    (cd "$BUILD" && "$HELVO" report --lang en "$@" -o "$TMP/$nom.html") || echec "helvo report $nom failed"
    xmllint --noout "$TMP/$nom.html" || echec "$nom.html is not well-formed"
    # Nothing fetched: no script, frame, image, link or font, no address but the namespaces.
    if grep -Eqi '<(script|iframe|img|link|object|embed|base)[ >/]|<[^>]*[[:space:]](src|href)=|@import|url\([^#]' \
        "$TMP/$nom.html"; then
        echec "$nom.html refers to something outside itself"
    fi
    if sed -E 's#xmlns="http://www\.w3\.org/[0-9]+/(xhtml|svg)"##g' "$TMP/$nom.html" | grep -q '://'; then
        echec "$nom.html holds an address"
    fi
    grep -q "Content-Security-Policy\" content=\"default-src 'none'" "$TMP/$nom.html" ||
        echec "$nom.html has no policy forbidding requests"
}
page classique --config "$BUILD/helvo.ini" data/samples/classique.bin
page fullcan --config "$BUILD/helvo-fullcan.ini" data/samples/fullcan.bin
page comparaison --config "$BUILD/helvo.ini" --previous data/samples/classique-precedent.bin \
    data/samples/classique.bin
grep -qF '>Active again (8)</div>' "$TMP/comparaison.html" || echec "no changes since the previous read"
# The events: one line each, in time order, with the context values in a block after the label.
python3 - "$TMP/classique.html" "$TMP/fullcan.html" <<'PY' || echec "the events of the samples are not as listed"
import re, sys
attendus = {
    sys.argv[1]: (68, 2, "  2  10     1          12120   13244  Cylinder 1 injector: open circuit<p>"
                  "Appearance: Battery voltage 11.9 V; SEV status Stopped; Outside temperature 28.4 °C; "
                  "Coolant temperature 83.0 °C\nDisappearance: Battery voltage 13.1 V; SEV status Stopped; "
                  "Outside temperature 25.1 °C; Coolant temperature 77.0 °C</p>"),
    sys.argv[2]: (24, 19, " 19  0102  Built-in systems interface  Disappearance  Not available  "
                  "BSI: comfort network fault<p>Battery voltage 13.2 V; Vehicle speed 0 km/h; Engine "
                  "speed 0 rpm; Load-shedding level 0; Operating mode None; Wake-up source Inconsistent; "
                  "Load shedding No load shedding</p>"),
}
for page, (nombre, rang, ligne) in attendus.items():
    texte = open(page, encoding="utf-8").read()
    lignes = re.findall(r"<div>(.*?)</div>", texte[texte.index("<details>"):], re.S)[1:]
    if len(lignes) != nombre or lignes[rang - 1] != ligne:
        sys.exit(f"{page}: {len(lignes)} events, event {rang}: {lignes[rang - 1]!r}")
PY
cp "$BUILD/data/helvo.db" "$TMP/balises.db"
sqlite3 "$TMP/balises.db" "UPDATE JDD_DEFAUTS SET PHRASE = '<script>alert(1)</script> \"><img src=x onerror=alert(2)> Injector' WHERE LID = '0x10' AND NUM_ABSOLU = 1"
page balises --config "$BUILD/helvo.ini" --db "$TMP/balises.db"
grep -q '&lt;script&gt;alert(1)&lt;/script&gt; "&gt;&lt;img src=x onerror=alert(2)&gt; Injector' \
    "$TMP/balises.html" || echec "the label with markup is not escaped in the page"

# More faults than the timeline draws: 40 lines, the others counted on one line, every fault in
# the table.
"$BUILD/bin/helvo_generer" --format classique --records 3000 --faults 120 --seed 3 \
    --table JDD_GRAND --log "$TMP/grand.bin" --db "$TMP/grand.db" >/dev/null
page grand --config "$BUILD/helvo.ini" --db "$TMP/grand.db" --table JDD_GRAND "$TMP/grand.bin"
xp() { xmllint --xpath "$1" "$TMP/grand.html"; }
faults=$(xp "count((//*[local-name()='table'])[1]/*[local-name()='tbody']//*[local-name()='div'])")
[ "$faults" -gt 40 ] || echec "the generated log has only $faults faults"
[ "$(xp "count(//*[local-name()='svg']/*[local-name()='g'])")" = 40 ] ||
    echec "the timeline does not draw 40 faults"
grep -qF "$((faults - 40)) more faults not drawn" "$TMP/grand.html" ||
    echec "the timeline does not count the $((faults - 40)) faults left out"

CHROMIUM=""
for c in chromium-headless-shell chromium; do
    if command -v "$c" >/dev/null; then
        CHROMIUM=$c
        break
    fi
done
if [ -z "$CHROMIUM" ]; then
    echo "SKIPPED: no headless Chromium (chromium-headless-shell or chromium) is installed"
    exit 77
fi
chromium() {
    local args=(--no-sandbox --disable-gpu --no-first-run --user-data-dir="$TMP/profil"
        --disable-extensions --disable-background-networking)
    [ "$CHROMIUM" = chromium ] && args+=(--headless)
    timeout 60 "$CHROMIUM" "${args[@]}" "$@" >"$TMP/chromium.log" 2>&1
}
echo '<!DOCTYPE html><html><body>x</body></html>' >"$TMP/essai.html"
if ! chromium --print-to-pdf="$TMP/essai.pdf" "file://$TMP/essai.html" || [ ! -s "$TMP/essai.pdf" ]; then
    echo "SKIPPED: $CHROMIUM cannot start here:"
    tail -5 "$TMP/chromium.log"
    exit 77
fi

# Whether a PNG shows something: its pixels, once inflated, take more than a handful of values.
png_non_vide() {
    python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, idat = 8, b""
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + n]
    pos += 12 + n
sys.exit(0 if len(set(zlib.decompress(idat))) > 16 else 1)
PY
}

rendre() { # NAME LABEL: the PDF and the PNG of the page, and what they must show
    local nom=$1 libelle=$2
    chromium --no-pdf-header-footer --print-to-pdf="$TMP/$nom.pdf" "file://$TMP/$nom.html" ||
        echec "$CHROMIUM could not print $nom.html"
    chromium --window-size=1240,1754 --hide-scrollbars --screenshot="$TMP/$nom.png" \
        "file://$TMP/$nom.html" || echec "$CHROMIUM could not take a picture of $nom.html"
    local pages
    pages=$(pdfinfo "$TMP/$nom.pdf" | sed -n 's/^Pages: *//p')
    [ "$pages" -ge 1 ] && [ "$pages" -le 10 ] || echec "$nom.pdf has $pages pages"
    pdfinfo "$TMP/$nom.pdf" | grep -q 'Page size: *59[45].* x 84[12].*(A4)' || echec "$nom.pdf is not A4"
    # The text with every run of blanks and line breaks made one blank: a long label wraps.
    pdftotext -layout "$TMP/$nom.pdf" - | tr -s '[:space:]' ' ' >"$TMP/$nom.txt"
    local attendu
    for attendu in "Fault log report" "Total mileage" "Faults active at the read" "Timeline" \
        "Legend" "appeared → disappeared" "still active" "lone disappearance" "$libelle"; do
        grep -qF -- "$attendu" "$TMP/$nom.txt" || echec "$nom.pdf does not show \"$attendu\""
    done
    png_non_vide "$TMP/$nom.png" || echec "$nom.png is blank"
    echo "ok: $nom ($pages pages)"
}
rendre classique "Cylinder 1 injector: open circuit"
rendre fullcan "BSI: reversing light drive open circuit"
# The label with markup: its characters printed as they are, and the page laid out as the
# others (no element was made of it: the label and the rest of its line are there).
rendre balises '<script>alert(1)</script> "><img src=x onerror=alert(2)> Injector'

if [ "${HELVO_UPDATE_SCREENS:-}" = 1 ]; then
    cp "$TMP/classique.png" "$SOURCE/docs/report-classique.png"
    echo "written: docs/report-classique.png"
fi
