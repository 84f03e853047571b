#!/usr/bin/env bash
# Plays the restaurant in a real window on a virtual X server with the real mouse: a burger is
# stacked, ketchup poured over it, a juice added, the dish served and eaten, and the game goes back to
# the map. Keeps two pictures of the window (mid-pour and mid-meal) in WORK_DIR.
# Usage: restaurant_screens.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
window_test "$@"

# The restaurant's map button opens at LevelUnlocks 4 and above.
prepare_data "setting LevelUnlocks 5" start
# Tall enough for the window to open at the game's own 1080x1920.
start_xvfb 1200x2100x24
start_game --data-dir "$data"

enter_from_map Restaurant
wait_for_log "Loading scene 7 (Restaurant)" 1 60
wait_scene Restaurant

# tap_ticked ITEM: a burger panel's item, tapped; it shows its tick once it is on the stack.
tap_ticked() {
    tap "Canvas/BurgerPanel/$1"
    wait_state "active('Canvas/BurgerPanel/$1/Tick')"
}
restaurant=RestaurantScene
tap Canvas/BurgerButton
for item in Patty Cheese Lettuce Tomato Onion; do
    tap_ticked "$item"
done
# The ketchup opens with the cheese: its bottle, held over the stack, pours until the sauce is done
# and the bottle goes away.
tap ResturantScene2/Ketchup
wait_state "active('KetchupBottle')"
rub_shot="$work/window-restaurant-sauce.png"
rub_until KetchupBottle BurgerPlate/SpawnPoint "not active('KetchupBottle')"
tap ResturantScene2/JuiceButton     # a juice for the table
tap_ticked Bun                      # the bun closes the dish
tap Canvas/Back                     # to the table
tap Table/BurgerPlate/SpawnPoint/DishMasks
wait_state "field('$restaurant', 'RestaurantScene', 'Maskid') >= 2"
window_shot "$work/window-restaurant-eating.png"
tap Table/Juice                     # and the juice
wait_for_log "Loading scene 2 (Selection)" 2 60
[ -s "$work/window-restaurant-sauce.png" ] && [ -s "$work/window-restaurant-eating.png" ] ||
    { echo "FAIL: no pictures"; exit 1; }
echo "PASS: the restaurant was played in the window and led back to the map"
