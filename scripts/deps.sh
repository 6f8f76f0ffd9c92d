# Installs the Debian packages the program needs when any is missing.
# Sourced by run.sh and test.sh.
LQ_PACKAGES=(
  cmake ninja-build g++ pkg-config lld
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev qt6-translations-l10n
  libgtest-dev libbenchmark-dev
  libuemf-dev
  qt6-multimedia-dev
  # The music plays through Qt Multimedia's FFmpeg back end (its plugin and
  # the FFmpeg libraries it reads mp3, wav and wma with).
  libqt6multimedia6
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev
  # MIDI music is rendered into a WAV by fluidsynth with a General MIDI
  # sound font (the program looks in /usr/share/sounds/sf2).
  fluidsynth timgm6mb-soundfont
  fonts-wqy-microhei fonts-arphic-uming fonts-dejavu-core fonts-liberation2
)

lq_install_deps() {
  local missing=()
  local p
  for p in "${LQ_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      # No sudo (a Debian installed with a root password has none): say what
      # to run as root and stop.
      echo "Missing packages: ${missing[*]}" >&2
      echo "Run as root (e.g. after 'su -'), then start this script again:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
      return 1
    fi
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  # Debian's fluidsynth package also starts a MIDI synthesizer at every
  # desktop login; the program only runs it to render a file, so a service
  # that this install brought is turned off again. Without systemctl (a
  # minimal system, a container) the link the package made is removed, as
  # systemctl would do (deb-systemd-helper, which made it, runs only from
  # dpkg's scripts); either way the package's upgrades leave it off.
  if [[ " ${missing[*]} " == *" fluidsynth "* ]]; then
    if command -v systemctl >/dev/null 2>&1; then
      $sudo systemctl --global disable fluidsynth.service >/dev/null 2>&1 || true
    else
      local link=/etc/systemd/user/default.target.wants/fluidsynth.service
      if [ -L "$link" ]; then
        $sudo rm -f "$link"
      fi
    fi
  fi
}
