#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it without installing it: every file
# that `cmake --install` lays down is in it, with the programs, modules and their man pages;
# dependencies come from the linked libraries; the maintainer scripts register and unregister
# both modules; lintian finds no errors (its warnings are printed); the desktop entries, the
# AppStream data and the user unit validate. Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
# Installing writes install_manifest.txt into the build folder: it is put back as it was.
manifest="$build/install_manifest.txt"
restore() {
  if [[ -f "$work/manifest.saved" ]]; then cp "$work/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$work"
}
[[ -f "$manifest" ]] && cp "$manifest" "$work/manifest.saved"
trap restore EXIT
fail() { echo "package test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/ostrin_*.deb)
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -e "$deb" "$work/control"

# The package holds exactly what the install rules put below a prefix.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
(cd "$work/prefix" && find . -type f | sed 's|^\./||' | sort) >"$work/installed.txt"
(cd "$work/root/usr" && find . -type f | sed 's|^\./||' | sort) >"$work/packaged.txt"
diff -u "$work/installed.txt" "$work/packaged.txt" || fail "the package and the install differ"
for file in bin/ostrin-browser bin/ostrin-writer bin/ostrin-regsvr bin/ostrin-reg \
  bin/ostrin-demo-brand-service lib/ostrin/Ostrin.so lib/ostrin/glimmetword.so \
  lib/ostrin/libostrin_platform.so share/ostrin/trevant/settings.xml \
  share/applications/org.ostrin.Browser.desktop share/applications/org.ostrin.Writer.desktop \
  share/icons/hicolor/48x48/apps/org.ostrin.Browser.png \
  share/icons/hicolor/scalable/apps/org.ostrin.Writer.svg \
  lib/systemd/user/ostrin-demo-brand-service.service share/doc/ostrin/copyright; do
  grep -qxF "$file" "$work/packaged.txt" || fail "$file is not in the package"
done
for program in "$work"/root/usr/bin/*; do
  page="share/man/man1/$(basename "$program").1.gz"
  grep -qxF "$page" "$work/packaged.txt" || fail "$(basename "$program") has no man page"
done

# Every installed program explains itself on standard output and says its version.
for program in "$work"/prefix/bin/*; do
  name=$(basename "$program")
  "$program" --help >"$work/help.out" 2>"$work/help.err" || fail "$name --help failed"
  [[ -s "$work/help.out" && ! -s "$work/help.err" ]] || fail "$name --help is not on stdout"
  grep -q "usage: $name" "$work/help.out" || fail "$name --help shows no usage"
  [[ "$("$program" --version)" == "$name "[0-9]* ]] || fail "$name --version"
done

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6webenginewidgets6 libsqlite3-0 libcurl4 libxml2 libxslt1.1 libpcre2-8-0; do
  [[ "$depends" == *"$library "* ]] || fail "Depends lacks $library: $depends"
done

for script in postinst prerm postrm; do sh -n "$work/control/$script" || fail "$script"; done
for module in Ostrin.so glimmetword.so; do
  grep -qF "\"\$regsvr\" /s \"\$modules/$module\"" "$work/control/postinst" ||
    fail "postinst does not register $module"
  grep -qF "\"\$regsvr\" /u /s \"\$modules/$module\"" "$work/control/prerm" ||
    fail "prerm does not unregister $module"
done
grep -q 'rm -rf "/var/lib/ostrin"' "$work/control/postrm" || fail "purge keeps the machine state"

lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
grep -v '^running with root' "$work/lintian.txt" || true
if grep -q '^E: ' "$work/lintian.txt"; then fail "lintian reports errors"; fi

desktop-file-validate "$work"/root/usr/share/applications/*.desktop
appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml

# The unit names its program by absolute path: verified as installed below the temporary
# prefix, where that program exists, and compared with the package's copy.
unit=lib/systemd/user/ostrin-demo-brand-service.service
MANPATH="$work/prefix/share/man" systemd-analyze verify "$work/prefix/$unit"
[[ "$(sed "s|$work/prefix|/usr|" "$work/prefix/$unit")" == "$(cat "$work/root/usr/$unit")" ]] ||
  fail "the packaged unit differs from the installed one"
grep -qx 'ExecStart=/usr/bin/ostrin-demo-brand-service --port 8631' "$work/root/usr/$unit" ||
  fail "the unit does not start the installed service"
echo "package test: $(basename "$deb") checked"
