#!/usr/bin/env bash
# The Debian package from the outside, as a player's machine meets it: its control fields
# and files; dpkg installing it into a scratch root against this machine's packages; the
# game played there for 5 seconds with nothing of this checkout to lean on (the text
# table, the fonts and the data folder all found from the installed place); its removal;
# and `make install` under another prefix and DESTDIR, then uninstalled.
# packaging/test-package.sh DEB BUILD_TREE   (the tree the package was made from)
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 DEB BUILD_TREE" >&2; exit 2; }
deb=$(realpath "$1")
build=$(realpath "$2")
source=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

fail() { echo "package test: FAILED: $*" >&2; exit 1; }
say() { echo "package test: $*"; }
# The game as a player's shell starts it: no OVERHEAT_* variables, no XDG folders.
game() { env -i HOME="$scratch/home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }

# ---- the control fields ----
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg --print-architecture)
[ "$(dpkg-deb -f "$deb" Package)" = overheat ] || fail "the package is not called overheat"
[ "$(basename "$deb")" = "overheat_${version}_${arch}.deb" ] || fail "$(basename "$deb") is not overheat_${version}_${arch}.deb"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"
depends=$(dpkg-deb -f "$deb" Depends)
say "overheat $version ($arch) depends on: $depends"
# True when Depends names the package (with or without a version).
declared() {
  local d
  IFS=',' read -ra ds <<< "$depends"
  for d in "${ds[@]}"; do
    d=${d# }
    [ "${d%% *}" = "$1" ] && return 0
  done
  return 1
}
declared fonts-dejavu-core || fail "fonts-dejavu-core, which the game opens by path, is not in Depends"

# ---- the files ----
dpkg-deb -c "$deb" > "$scratch/contents"
for f in usr/games/overheat usr/share/games/overheat/Tovam_translate.txt usr/share/applications/overheat.desktop \
         usr/share/icons/hicolor/scalable/apps/overheat.svg usr/share/man/man6/overheat.6.gz \
         usr/share/doc/overheat/copyright usr/share/doc/overheat/changelog.gz; do
  grep -qE " \./$f\$" "$scratch/contents" || fail "the package lacks /$f"
done
# The drawing module, private to the game, in its own folder under the library folder.
grep -qE " \./usr/lib/([a-z0-9_-]+/)?overheat/liboverheat-desktop\.so\$" "$scratch/contents" ||
  fail "the package lacks the drawing module /usr/lib/.../overheat/liboverheat-desktop.so"
awk '{ print $6 }' "$scratch/contents" | grep -vE '^\./usr/' && fail "files outside /usr"
awk '{ print $2 }' "$scratch/contents" | grep -v '^root/root$' && fail "files not owned by root"

# ---- installed by dpkg into a scratch root that has this machine's packages ----
# dpkg checks Depends against the copied package list: every name must be a real package
# at a version this Debian has.
root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
cp /var/lib/dpkg/status "$root/var/lib/dpkg/status"
touch "$root/var/lib/dpkg/available"
dpkg_root() { dpkg --root="$root" --force-not-root --log=/dev/null "$@" 2> >(grep -v "files list file for package" >&2); }
dpkg_root -i "$deb" > "$scratch/dpkg.out" || { cat "$scratch/dpkg.out"; fail "dpkg cannot install the package"; }
binary="$root/usr/games/overheat"
module=$(find "$root/usr/lib" -name liboverheat-desktop.so)

# Every library the binary and its module link comes from a package in Depends, so apt
# brings it.
for elf in "$binary" "$module"; do
  for lib in $(objdump -p "$elf" | awk '/NEEDED/ { print $2 }'); do
    path=$(ldd "$elf" | awk -v lib="$lib" '$1 == lib { print $3 }')
    [ -n "$path" ] || fail "$lib is not found on this machine"
    owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "/usr$path" 2>/dev/null || dpkg -S "${path#/usr}" 2>/dev/null) ||
      fail "no package owns $path"
    owner=${owner%%:*}
    declared "$owner" || fail "$(basename "$elf") links $lib from $owner, which Depends does not name"
  done
done
# The binary itself links no window, font or sound library: its module brings them when
# something is drawn.
objdump -p "$binary" | awk '/NEEDED/ { print $2 }' | grep -E 'SDL|cairo|freetype' &&
  fail "the binary links the drawing libraries itself"

# Nothing of this checkout is built in: the installed game cannot fall back on it.
for elf in "$binary" "$module"; do
  grep -qF "$source" "$elf" && fail "$(basename "$elf") holds the checkout's path $source"
done

# ---- played from there ----
shown=$(game "$binary" --version)
[[ "$shown" =~ ^overheat\ ${version//./\\.}(\+[0-9a-f]+(\.dirty)?)?$ ]] || fail "--version says \"$shown\""
say "$shown"
full=${shown#overheat }

summary=$(game "$binary" play --headless --seconds 5 --screenshot "$scratch/shot.png")
say "5 s headless: $summary"
[[ "$summary" =~ ^level=[0-9]+\ enemy=[0-9]+\ money= ]] || fail "the headless run printed \"$summary\""
data="$scratch/home/.local/share/overheat"
[ -s "$data/prefs.sqlite" ] || fail "no save in $data"
grep -q "\"version\":\"$full\"" "$data/analytics.jsonl" || fail "the analytics lines do not carry $full"
# The screenshot is drawn with the system's DejaVu fonts: a picture, not an empty file.
[ "$(head -c 8 "$scratch/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the screenshot is no PNG"
[ "$(stat -c %s "$scratch/shot.png")" -gt 20000 ] || fail "the screenshot is nearly empty"

# English texts and the version line come from the installed text table...
printf 'tap ButtonSettings\nwait 0.1\nexpect TextTitle Settings\nexpect TextVersion Version %s\n' "$full" > "$scratch/settings"
game "$binary" play --headless --lang en --script "$scratch/settings" || fail "the settings panel is not in English with its version"
# ...which the game really reads from there: moved away, the texts stay Russian (even
# started in the checkout, beside its assets folder), and OVERHEAT_ASSETS brings them back.
mv "$root/usr/share/games/overheat" "$scratch/assets"
(cd "$source" && game "$binary" play --headless --lang en --script "$scratch/settings" > /dev/null 2>&1) &&
  fail "English without the installed table: it came from elsewhere"
env -i HOME="$scratch/home" PATH=/usr/bin:/bin OVERHEAT_ASSETS="$scratch/assets" \
  "$binary" play --headless --lang en --script "$scratch/settings" || fail "OVERHEAT_ASSETS is not read"
mv "$scratch/assets" "$root/usr/share/games/overheat"

# ---- the manual page and the menu entry ----
man=$(zcat "$root/usr/share/man/man6/overheat.6.gz")
for command in $(game "$binary" --help | sed -n '/^Subcommands:/,$p' | awk 'NR > 1 && NF { print $1 }'); do
  echo "$man" | grep -qE "^\.BI? \"?$command( |\"|$)" || fail "the manual page does not list overheat $command"
done
entry="$root/usr/share/applications/overheat.desktop"
grep -qx 'Exec=overheat play' "$entry" || fail "the menu entry does not start overheat play"
grep -qx 'Icon=overheat' "$entry" || fail "the menu entry names another icon"

# ---- removed by dpkg: nothing left behind ----
dpkg_root -r overheat > /dev/null || fail "dpkg cannot remove the package"
left=$(cd "$root" && find . -path ./var/lib/dpkg -prune -o -type f -print)
[ -z "$left" ] || fail "dpkg -r left: $left"
say "installed by dpkg into a scratch root, played, removed"

# ---- make install's rules under another prefix and DESTDIR, and the uninstall ----
stage="$scratch/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /opt/overheat > /dev/null
installed=$(find "$stage/opt/overheat" -name overheat -type f -perm -u+x)
[ -n "$installed" ] || fail "no binary under the DESTDIR"
game "$installed" play --headless --lang en --script "$scratch/settings" --screenshot "$scratch/opt.png" ||
  fail "the game under another prefix misses its table or its drawing module"
[ -s "$scratch/opt.png" ] || fail "the game under another prefix drew no screenshot"
DESTDIR="$stage" cmake -DMANIFEST="$build/install_manifest.txt" -P "$source/cmake/Uninstall.cmake" > /dev/null
left=$(find "$stage" -type f)
[ -z "$left" ] || fail "uninstall left: $left"
say "installed under DESTDIR and /opt/overheat, played, uninstalled"
say "passed"
