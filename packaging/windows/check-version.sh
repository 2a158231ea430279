#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the version information of a Windows program, as windres reads it
# back: every FILEVERSION and PRODUCTVERSION is VERSION, and a Chinese (PRC)
# and an English (United States) block each name the product, its version,
# its vendor and its copyright, and describe the file.
#   packaging/windows/check-version.sh WINDRES FILE VERSION PRODUCT VENDOR COPYRIGHT
# Prints what is wrong, one line each, and exits non-zero when anything is.
set -euo pipefail

windres=$1 file=$2 version=$3 product=$4 vendor=$5 copyright=$6
export LC_ALL=C.UTF-8
name=$(basename "$file")

# A string as windres writes it back into a resource script: one beyond
# ASCII as a wide one, its other characters as \ooo up to 255, \xhhhh above.
written() {
  local text=$1 out='' char code i wide=''
  for ((i = 0; i < ${#text}; i++)); do
    char=${text:i:1}
    printf -v code '%d' "'$char"
    if ((code < 128)); then
      out+=$char
    else
      wide=L
      if ((code < 256)); then printf -v char '\\%o' "$code"; else printf -v char '\\x%x' "$code"; fi
      out+=$char
    fi
  done
  printf '%s"%s"' "$wide" "$out"
}

failures=0
fail() {
  echo "FAIL: $name: $*"
  failures=$((failures + 1))
}

resources=$("$windres" -i "$file" -O rc 2>/dev/null) || { fail "windres cannot read its resources"; exit 1; }
IFS=. read -r major minor patch <<<"$version"
for field in FILEVERSION PRODUCTVERSION; do
  mapfile -t numbers < <(sed -n "s/^ $field //p" <<<"$resources" | sort -u)
  [[ ${#numbers[@]} == 1 && ${numbers[0]} == "$major, $minor, $patch, 0" ]] \
    || fail "$field is ${numbers[*]:-missing}, not $version"
done

# The values of the string block whose name starts with the language's code.
block() {
  awk -v code="\"$1" '$1 == "BLOCK" && index($2, code) == 1 { inside = 1; next }
                     inside && $1 == "END" { exit }
                     inside && $1 == "VALUE" { print }' <<<"$resources"
}
for language in "0804:Chinese" "0409:English"; do
  values=$(block "${language%%:*}")
  [[ -n $values ]] || { fail "no ${language#*:} version information"; continue; }
  for value in "ProductName:$product" "ProductVersion:$version" "FileVersion:$version" \
               "CompanyName:$vendor" "LegalCopyright:$copyright"; do
    expected="VALUE \"${value%%:*}\", $(written "${value#*:}")"
    grep -qF "$expected" <<<"$values" || fail "the ${language#*:} version information has no $expected"
  done
  grep -qF "VALUE \"FileDescription\", $(written "$product" | sed 's/"$//')" <<<"$values" \
    || fail "the ${language#*:} version information has no FileDescription naming $product"
done
((failures == 0))
