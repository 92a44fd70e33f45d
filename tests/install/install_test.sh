#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop gets:
# the programs, a launcher entry that desktop-file-validate accepts, the icon,
# the MIME types, and an installed program that keeps its files in the
# per-user data directory instead of beside itself.
#   install_test.sh BUILD_DIR RECIPE.xml
set -euo pipefail
build=$1
recipe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/zymarta bin/zymarta-cli share/applications/zymarta-rus.desktop \
  share/icons/hicolor/scalable/apps/zymarta-rus.svg share/mime/packages/zymarta-rus.xml; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done

# The launcher entry: valid, without a single warning, with Russian and English names.
desktop=$prefix/share/applications/zymarta-rus.desktop
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
grep -q '^GenericName=Beer Recipe Calculator$' "$desktop" || fail "no English generic name"
grep -q '^GenericName\[ru\]=Калькулятор пивных рецептов$' "$desktop" || fail "no Russian generic name"

# The MIME package builds into a database that knows both types by their root elements.
mime=$work/mime
mkdir -p "$mime/packages"
cp "$prefix/share/mime/packages/zymarta-rus.xml" "$mime/packages/"
# (It notes on stderr that a temporary directory is not where desktops look: that is no fault.)
report=$(update-mime-database "$mime" 2>&1) || fail "update-mime-database: $report"
if grep -qiE 'error|warning' <<<"$report"; then fail "update-mime-database: $report"; fi
for type in x-zymarta-recipe x-beerxml; do
  [ -e "$mime/application/$type.xml" ] || fail "no MIME type application/$type"
done
grep -q ' recipe application/x-zymarta-recipe' "$mime/XMLnamespaces" || fail "recipe files not known by their root"
grep -q ' RECIPES application/x-beerxml' "$mime/XMLnamespaces" || fail "BeerXML files not known by their root"

# The icon is an SVG picture.
/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as t; r = t.parse(sys.argv[1]).getroot(); sys.exit(r.tag != "{http://www.w3.org/2000/svg}svg")' \
  "$prefix/share/icons/hicolor/scalable/apps/zymarta-rus.svg" || fail "the icon is not an SVG picture"

# Installed, the program writes nothing beside itself: the per-user data directory holds its files.
env -u ZYMARTA_HOME HOME="$work/home" XDG_DATA_HOME="$work/data" \
  "$prefix/bin/zymarta-cli" calc "$recipe" >"$work/calc.json" || fail "the installed zymarta-cli failed"
[ -e "$work/data/zymarta-rus/ZySettings.xml" ] || fail "no settings in the per-user data directory"
[ -e "$work/data/zymarta-rus/temp" ] || fail "no temp/ in the per-user data directory"
leftovers=$(ls "$prefix/bin")
[ "$leftovers" = $'zymarta\nzymarta-cli' ] || fail "files beside the installed programs: $leftovers"

[ $failed -eq 0 ] || exit 1
echo "installation checked"
