#!/usr/bin/env bash
# The translations against the code: every text the code says (marked by say,
# sayf and sayLater, the asset generator's picture words and the manual's
# texts with a context, sayAs, as xgettext finds them) has an entry in each
# po/*.po, and each entry's placeholders match its text's, with the format
# flags the code gives it (msgmerge takes them from the extracted texts,
# msgfmt --check compares). Usage: texts_check.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source_dir=$1
scratch=$2
mkdir -p "$scratch"
cd "$source_dir"
find src tools/assetgen -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$scratch/sources"
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=say --keyword=sayf:1 \
    --keyword=sayLater --keyword=words:1 --keyword=pictureWord:1 --keyword=sayAs:1c,2 \
    --flag=sayf:1:c-format --add-comments=TRANSLATORS: -o "$scratch/texts.pot" \
    -f "$scratch/sources"
count=$(($(grep -c '^msgid ' "$scratch/texts.pot") - 1))
echo "texts in the code: $count"
status=0
for po in po/*.po; do
    code=$(basename "$po" .po)
    # Missing entries are fatal for msgcmp; unused ones (table texts the
    # code does not mark) only warnings.
    if ! msgcmp --use-untranslated "$po" "$scratch/texts.pot" 2> "$scratch/$code.cmp"; then
        grep -v 'warning' "$scratch/$code.cmp" >&2 || true
        echo "FAIL: $po lacks texts the game says" >&2
        status=1
    fi
    # The header is always kept: more than one entry means untranslated texts.
    if [[ $(msgattrib --untranslated --no-obsolete "$po" | grep -c '^msgid ') -gt 1 ]]; then
        echo "FAIL: $po has untranslated entries:" >&2
        msgattrib --untranslated --no-obsolete "$po" >&2
        status=1
    fi
    # msgmerge marks an entry fuzzy when its placeholders no longer fit the
    # code's text; msgfmt leaves fuzzy entries out of the catalogue.
    msgmerge --quiet --no-fuzzy-matching -o "$scratch/$code.merged.po" "$po" "$scratch/texts.pot"
    for file in "$po" "$scratch/$code.merged.po"; do
        if [[ $(msgattrib --only-fuzzy --no-obsolete "$file" | grep -c '^msgid ') -gt 0 ]]; then
            echo "FAIL: fuzzy entries in $file (placeholders that differ, or marked by hand):" >&2
            msgattrib --only-fuzzy --no-obsolete "$file" >&2
            status=1
        fi
    done
    if ! msgfmt --check --check-format -o /dev/null "$po" ||
        ! msgfmt --check-format -o /dev/null "$scratch/$code.merged.po"; then
        echo "FAIL: $po does not pass msgfmt --check" >&2
        status=1
    fi
done
exit $status
