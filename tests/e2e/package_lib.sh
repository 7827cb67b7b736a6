# Shared steps of the scripts that test the Debian package named by
# QV_PACKAGE (scripts/build-package makes it; without it they are skipped):
# it is installed with apt-get and purged when the script ends, and
# USER_HOME is the home of a user who never ran Quorvane. Needs root (or
# sudo without a password).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
skip() { echo "SKIP: $*"; exit 77; }
[ -n "${QV_PACKAGE:-}" ] ||
  skip "no package to test; build one with scripts/build-package and set QV_PACKAGE to its path"
PACKAGE=$(realpath "$QV_PACKAGE")
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo -n)
[ ${#as_root[@]} -eq 0 ] || sudo -n true 2>/dev/null || skip "installing the package needs root or sudo without a password"
apt() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@" >/dev/null; }
dpkg-query -W -f='${db:Status-Abbrev}' quorvane 2>/dev/null | grep -q '^ii' &&
  fail "quorvane is installed already; this test installs and removes it itself"
USER_HOME=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; apt purge quorvane 2>&1 || true
      rm -rf "$QUORVANE_HOME" "$DESKTOP_HOME" "$USER_HOME"' EXIT
apt install "$PACKAGE" || fail "apt-get cannot install $PACKAGE"
# The user's installation as the package's first start lays it out.
HOME_INSTALL="$USER_HOME/.local/share/quorvane/Program Files/Quorvane"
# The environment a screen-saver daemon gives the show: no QUORVANE_HOME,
# no XDG folders.
as_new_user() { env -i HOME="$USER_HOME" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" QV_AUDIO_SINK=null "$@"; }
# The picture on the screen moves: two screenshots a second apart differ.
moving() {
  import -window root "$SHOT.1.png" && sleep 1 && import -window root "$SHOT.2.png" &&
    [ "$(compare -metric AE "$SHOT.1.png" "$SHOT.2.png" null: 2>&1 || true)" != 0 ]
}
