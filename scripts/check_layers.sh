#!/usr/bin/env bash
# Checks that knowledge runs one way through src/: a file includes only its own folder and the
# folders below it. From the bottom: engine, platform, state, play, rooms, then hints and
# effects (beside each other, neither includes the other), shell, game, driver, app. Prints
# each include that reaches up or across and fails if there is one.
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"

rank() {
    case "$1" in
        engine) echo 0 ;; platform) echo 1 ;; state) echo 2 ;; play) echo 3 ;; rooms) echo 4 ;;
        hints | effects) echo 5 ;; shell) echo 6 ;; game) echo 7 ;; driver) echo 8 ;; app) echo 9 ;;
        *) echo "" ;;
    esac
}

bad=0
while IFS= read -r file; do
    layer="${file#"$src"/}"
    layer="${layer%%/*}"
    own=$(rank "$layer")
    if [ -z "$own" ]; then
        echo "$file: folder $layer is in no layer"
        bad=1
        continue
    fi
    while IFS= read -r target; do
        to="${target%%/*}"
        [ "$to" = "$target" ] && continue  # a file of its own folder
        [ "$to" = "$layer" ] && continue
        theirs=$(rank "$to")
        [ -z "$theirs" ] && continue       # not a folder of src/
        if [ "$theirs" -ge "$own" ]; then
            echo "$file includes $target: $to is not below $layer"
            bad=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$bad" -ne 0 ]; then
    echo "layers: some includes run against the direction of knowledge"
    exit 1
fi
echo "layers: every include runs down"
