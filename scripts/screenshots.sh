#!/usr/bin/env bash
# Draws the screenshots in docs/screenshots/ with the window host under SDL's offscreen driver:
# each is a short scenario that sets the scene up, then the frame --frames N is written as a PNG.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build/release --target quadtrail -j 3 >/dev/null
# --window WxH draws the same shots at that size, named NAME-WxH.png beside the others.
size=""
if [ "${1:-}" = "--window" ]; then size=$2; fi
out=docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME FRAMES SCRIPT [ADS]: a fresh profile, SCRIPT's lines, then frames until FRAMES; ADS
# are the ad network's settings (default: each full-screen ad closes itself after a second).
shot() {
  local name=$1 frames=$2 script=$3 ads=${4:-auto-close=1}
  printf '%b' "$script" >"$work/$name.scn"
  # The script waits past FRAMES on purpose: the run ends at the capture.
  # Nobody closes an ad here: each closes itself.
  local png="$out/$name${size:+-$size}.png"
  SDL_VIDEODRIVER=offscreen build/release/app/quadtrail --data-dir "$work/$name" --seed 1 --frames "$frames" --ads "$ads" \
    ${size:+--window "$size"} --screenshot "$png" --script "$work/$name.scn" >/dev/null 2>&1 || true
  [ -s "$png" ] || { echo "screenshots: $name was not written" >&2; exit 1; }
  echo "screenshots: $png"
}

shot loading 40 'wait 60\n'
shot menu 200 'profile set coins int 12000\nprofile set LockNumber int 7\nprofile set onlyone int 1\nscene load MainMenu\nframes 30\ntap MainMenu/PrivacyPanel/AcceptBtn\nframes 10\ntap MainMenu/BonusPanel/CloseBtn\nframes 10\nwait 60\n'
shot level-list 620 'profile set coins int 12000\nprofile set LockNumber int 7\nprofile set onlyone int 1\nscene load MainMenu\nframes 30\ntap MainMenu/PrivacyPanel/AcceptBtn\nframes 10\ntap MainMenu/BonusPanel/CloseBtn\nframes 10\ntap MainMenu/Menu/PlayBtn\nwait 6\ntap MainMenu/ModesPanel/Mode0\nwait 60\n'
shot garage 200 'profile set coins int 12000\nprofile set LockNumber int 7\nprofile set onlyone int 1\nscene load MainMenu\nframes 30\ntap MainMenu/PrivacyPanel/AcceptBtn\nframes 10\ntap MainMenu/BonusPanel/CloseBtn\nframes 10\ntap MainMenu/Menu/GarageBtn\nwait 60\n'
# The dearer quads drive in the level shots; the snow one has its headlights on.
shot mountain-level 260 'profile set player int 3\nprofile set LevelNumber int 1\nscene load demo\nframes 30\ntap Canvas/InstructionPanel/OkButton\nkey down W\nwait 60\n'
shot snow-level 260 'profile set player int 4\nprofile set Modes int 2\nprofile set LevelNumber int 0\nscene load demo\nframes 30\ntap Canvas/InstructionPanel/OkButton\nkey tap H\nkey down W\nwait 60\n'
shot pause-menu 260 'profile set LevelNumber int 1\nscene load demo\nframes 30\ntap Canvas/InstructionPanel/OkButton\nframes 180\ntap Canvas/PauseBtn\nwait 60\n'
# The autopilot drives level 1 to its finish (about 20 s), so the route map shows a run driven.
shot end-screen 4600 'profile set LevelNumber int 1\nscene load demo\nframes 30\ntap Canvas/InstructionPanel/OkButton\nautopilot on\nwithin 120 scene expect Ending\nwait 60\n'
shot end-screen-lost 600 'profile set LevelNumber int 4\nscene load demo\nframes 30\ntap Canvas/InstructionPanel/OkButton\nkey down W\nwait 2\nkey up W\ndrop cargo\nwait 20\n'
shot settings 200 'profile set coins int 12000\nprofile set onlyone int 1\nscene load MainMenu\nframes 30\ntap MainMenu/PrivacyPanel/AcceptBtn\nframes 10\ntap MainMenu/BonusPanel/CloseBtn\nframes 10\ntap MainMenu/Menu/SettingsBtn\nwait 60\n'
shot level-start 60 'profile set LevelNumber int 1\nscene load demo\nwait 60\n'
# The win panel's reward meter offers a rewarded test ad: caught half a second into its countdown.
shot test-ad 455 'set static Player.winlose 1\nscene load Ending\nwait 7\ntap endScreen/Canvas/winpanel/Meter/RewardBtn\nwait 60\n' auto-close=5
