#!/usr/bin/env bash
# Signs a Windows program in place (Authenticode, osslsigncode) with the certificate in
# PIXMERLE_SIGN_PFX, its password in PIXMERLE_SIGN_PASSWORD (empty when unset). The time stamp
# server PIXMERLE_SIGN_TIMESTAMP is asked only when set (a release should set it).
set -euo pipefail
file=$1
[ -n "${PIXMERLE_SIGN_PFX:-}" ] || { echo "sign.sh: PIXMERLE_SIGN_PFX is not set" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
signed=$work/$(basename "$file")
args=(sign -pkcs12 "$PIXMERLE_SIGN_PFX" -pass "${PIXMERLE_SIGN_PASSWORD:-}"
      -n Pixmerle -i https://pixmerle.app -h sha256)
[ -z "${PIXMERLE_SIGN_TIMESTAMP:-}" ] || args+=(-ts "$PIXMERLE_SIGN_TIMESTAMP")
osslsigncode "${args[@]}" -in "$file" -out "$signed" >/dev/null
mv "$signed" "$file"
