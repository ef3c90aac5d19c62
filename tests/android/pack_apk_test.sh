#!/usr/bin/env bash
# Packs the app as far as these machines can, with Debian's Android tools:
# the staged assets and resources (aapt, against Debian's framework
# resources), the Java classes dexed (the dx of Debian's Android Gradle plugin
# package), aligned (zipalign) and signed with a throwaway key (apksigner);
# then checks what is inside. There is no NDK here, so the APK holds no
# native library: it shows the packing, not a game that starts.
#   pack_apk_test.sh --assets DIR --classes DIR --out DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
while [[ $# -gt 0 ]]; do
  case $1 in
    --assets) ASSETS=$2; shift 2 ;;
    --classes) CLASSES=$2; shift 2 ;;
    --out) OUT=$2; shift 2 ;;
    *) echo "usage: $0 --assets DIR --classes DIR --out DIR" >&2; exit 2 ;;
  esac
done
FRAMEWORK=/usr/share/android-framework-res/framework-res.apk
DX_CP=/usr/share/java/com.android.tools.build.builder.jar:/usr/share/java/guava.jar
for tool in aapt zipalign apksigner keytool java unzip; do
  command -v $tool >/dev/null || { echo "missing $tool (scripts/install_deps.sh)" >&2; exit 1; }
done
[[ -f $FRAMEWORK ]] || { echo "missing $FRAMEWORK (android-framework-res)" >&2; exit 1; }
fail() { echo "apk check: $*" >&2; exit 1; }

rm -rf "$OUT" && mkdir -p "$OUT/dex"
scripts/stage_android_assets.sh --assets "$ASSETS" --out "$OUT/assets" >/dev/null
# aapt takes the package from the manifest; the Gradle build from its namespace.
sed 's|<manifest |<manifest package="org.tamburel.game" |' android/app/src/main/AndroidManifest.xml >"$OUT/AndroidManifest.xml"
java -cp "$DX_CP" com.android.dx.command.Main --dex --output="$OUT/dex/classes.dex" "$CLASSES"
aapt package -f -M "$OUT/AndroidManifest.xml" -S android/app/src/main/res -A "$OUT/assets" -I "$FRAMEWORK" \
  --min-sdk-version 26 --target-sdk-version 34 --version-code 1 --version-name 1.0 -0 mp3 -F "$OUT/unsigned.apk"
(cd "$OUT/dex" && aapt add -f ../unsigned.apk classes.dex >/dev/null)
zipalign -f -p 4 "$OUT/unsigned.apk" "$OUT/aligned.apk"
keytool -genkeypair -keystore "$OUT/throwaway.jks" -storepass throwaway -keypass throwaway -alias t \
  -keyalg RSA -keysize 2048 -validity 1 -dname CN=test -noprompt >/dev/null 2>&1
apksigner sign --ks "$OUT/throwaway.jks" --ks-pass pass:throwaway --out "$OUT/tamburel.apk" "$OUT/aligned.apk"
apksigner verify "$OUT/tamburel.apk" || fail "the signature does not verify"
zipalign -c 4 "$OUT/tamburel.apk" || fail "not aligned"

# What is inside.
unzip -Z1 "$OUT/tamburel.apk" | sort >"$OUT/contents.txt"
for f in AndroidManifest.xml classes.dex resources.arsc; do grep -qx "$f" "$OUT/contents.txt" || fail "no $f"; done
(cd "$OUT/assets" && find . -type f | sed 's|^\./|assets/|' | sort) >"$OUT/staged.txt"
missing=$(comm -23 "$OUT/staged.txt" <(grep '^assets/' "$OUT/contents.txt") | head -5)
[[ -z $missing ]] || fail "staged assets not packed: $missing"
grep -q '^assets/atlases.json$' "$OUT/contents.txt" || fail "no atlas index"
grep -q '^assets/atlas_menus.png$' "$OUT/contents.txt" || fail "no atlas page"
# The sound players open MP3s by file descriptor: they must be stored, not deflated.
deflated=$(unzip -v "$OUT/tamburel.apk" | awk '/\.mp3$/ && $2 != "Stored"' | head -3)
[[ -z $deflated ]] || fail "MP3s deflated: $deflated"
if grep -q '^lib/' "$OUT/contents.txt"; then fail "a native library where none was built"; fi
# The dex holds the app's classes, not the Android stand-ins they compiled against.
for c in Lorg/tamburel/game/AppActivity\; Lorg/tamburel/game/GameSurfaceView\; Lorg/tamburel/game/GameAudio\; Lcom/perivo/perivosdk\;; do
  unzip -p "$OUT/tamburel.apk" classes.dex | grep -qa "$c" || fail "classes.dex has no $c"
done
badging=$(aapt dump badging "$OUT/tamburel.apk")
grep -q "package: name='org.tamburel.game'" <<<"$badging" || fail "wrong package"
grep -q "launchable-activity: name='org.tamburel.game.AppActivity'" <<<"$badging" || fail "no launcher activity"
grep -q "uses-gl-es: '0x20000'" <<<"$badging" || fail "no GL ES 2 requirement"
echo "android apk: $(wc -l <"$OUT/contents.txt") entries, $(du -h "$OUT/tamburel.apk" | cut -f1), signed and aligned (no native library: no NDK here)"
