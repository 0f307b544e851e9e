#!/usr/bin/env bash
# Writes COUNT borings into FOLDER: copies of the example borings in turn, each under an
# identifier of its own (12345678100 up) in its file name and its records.
# usage: make_example_copies.sh EXAMPLE_BORINGS FOLDER COUNT
set -euo pipefail
mkdir -p "$2"
# Each example is one record (no byte \001 in it), so its bytes pass through whole.
LC_ALL=C awk -v folder="$2" -v count="$3" 'BEGIN { RS = "\001" }
  { n++; body[n] = $0; name = FILENAME; sub(/.*\//, "", name); id[n] = substr(name, 1, 8) substr(name, 10, 3) }
  END {
    for (i = 0; i < count; i++) {
      k = i % n + 1
      copy = sprintf("%.0f", 12345678100 + i)
      text = body[k]
      gsub(id[k], copy, text)
      path = folder "/" substr(copy, 1, 8) "." substr(copy, 9, 3)
      printf "%s", text > path
      close(path)
    }
  }' "$1"/12345678.001 "$1"/12345678.002 "$1"/12345678.003 "$1"/12345678.004
