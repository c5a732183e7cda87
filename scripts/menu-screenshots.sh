#!/usr/bin/env bash
# Photographs the plug-in's own menu open, as a user opens it with a right-click on the panel, for the manual and
# the README: the Glisk page and the Tamsel Master's panel, at 100 % and at 200 %. Drives the built programs on a
# virtual display of its own, each in a home of its own. Writes docs/screenshots/menu-*.png (safe to re-run).
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v Xvfb > /dev/null || need+=(xvfb)
command -v xdotool > /dev/null || need+=(xdotool)
command -v xwd > /dev/null || need+=(x11-apps)
[ -x /usr/bin/convert ] || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y -q "${need[@]}" > /dev/null
fi

programs=build/modules/Standalone
out=docs/screenshots
work=$(mktemp -d)
trap 'kill "${server:-}" 2> /dev/null || true; rm -rf "$work"' EXIT

display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 3000x1600x24 -nolisten tcp & server=$!
export DISPLAY=$display
sleep 1

# program, picture, window scale, the right-click's place on the panel and how far the menu reaches below the panel
# (both at 100 %)
shots=(
    "halvek-vantry-glisk|menu-glisk|1|20 20|0"
    "halvek-vantry-glisk|menu-glisk-2x|2|20 20|0"
    "halvek-vantry-tamsel-master|menu-tamsel-master|1|40 40|80"
    "halvek-vantry-tamsel-master|menu-tamsel-master-2x|2|40 40|80"
)
for shot in "${shots[@]}"; do
    IFS='|' read -r program picture scale click below <<< "$shot"
    home="$work/$picture"
    mkdir -p "$home/.config/Halvek"
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n  <VALUE name="windowScale" val="%s"/>\n</PROPERTIES>\n' \
        "$scale" > "$home/.config/Halvek/Vantry.settings"
    HOME="$home" "$programs/$program" > /dev/null 2>&1 & pid=$!
    window=""
    for _ in $(seq 1 50); do
        window=$(xdotool search --onlyvisible --name "Halvek Vantry" 2> /dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { echo "$program did not open its window"; exit 1; }
    sleep 2
    eval "$(xdotool getwindowgeometry --shell "$window")"
    read -r cx cy <<< "$click"
    # JUCE's program window: a 4-pixel border, its title bar and the audio notice above the panel. The program
    # keeps its window within the panel's largest size, which the full panel reaches before 200 %.
    left=$(( X + 4 )) top=$(( Y + 60 ))
    width=$(( WIDTH - 8 )) height=$(( HEIGHT - 64 + below * scale ))
    xdotool mousemove $(( left + cx * scale )) $(( top + cy * scale )) click 3
    sleep 1
    # The pointer off the menu, so that nothing in it is highlighted.
    xdotool mousemove 2990 1590
    sleep 0.5
    xwd -root -silent > "$work/screen.xwd"
    /usr/bin/convert "$work/screen.xwd" -crop "${width}x${height}+$left+$top" +repage \
        -strip "$out/$picture.png"
    kill "$pid"; wait "$pid" 2> /dev/null || true
    echo "$out/$picture.png"
done
