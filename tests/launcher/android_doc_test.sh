#!/usr/bin/env bash
# docs/android.md against the code: its table of Java methods against the stand-in classes'
# static methods (javap), and its table of natives against the library's JNI exports (nm).
#   android_doc_test.sh JAVAP LIBRARY CLASSES DOC
set -euo pipefail
javap=$1 library=$2 classes=$3 doc=$4
fail() { echo "android doc test: $*" >&2; exit 1; }

documented_methods=$(sed -n 's/^| `\(com\/[^`]*\)` | `\([^`]*\)` | `\([^`]*\)` |$/\1 \2 \3/p' "$doc" | sort)
[ -n "$documented_methods" ] || fail "no method table in $doc"
actual_methods=$(
  for cls in com/mewlington/app/AppActivity com/mewlington/app/Connectivity com/sdk/advorix/AdvorixBridge; do
    "$javap" -s -cp "$classes" "${cls//\//.}" | awk -v cls="$cls" '
      /public static/ { split($0, a, "("); n = split(a[1], w, " "); name = w[n]; next }
      /descriptor:/ && name != "" { print cls, name, $2; name = "" }'
  done | sort)
diff <(echo "$documented_methods") <(echo "$actual_methods") ||
  fail "the Java method table differs from the stand-in classes (< doc, > classes)"

documented_natives=$(sed -n 's/^| `\(Java_[A-Za-z0-9_]*\|JNI_OnLoad\)` |.*/\1/p' "$doc" | sort)
actual_natives=$(nm -D --defined-only "$library" | awk '$2 == "T" && ($3 ~ /^Java_/ || $3 == "JNI_OnLoad") { print $3 }' | sort)
diff <(echo "$documented_natives") <(echo "$actual_natives") ||
  fail "the natives table differs from the library's exports (< doc, > library)"
echo "android doc test: $(echo "$actual_methods" | wc -l) methods and $(echo "$actual_natives" | wc -l) natives documented"
