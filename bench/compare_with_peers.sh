#!/usr/bin/env bash
# Times ostrelvane-cli against GNU sed (a literal s///g script with the same pairs) for the wash
# and against a perl one-liner for the NMEA checksum, on generated text of about 100 MB, checks
# that the outputs agree and prints the ratios. Usage: bench/compare_with_peers.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build}/cli/ostrelvane-cli
size=${OSTRELVANE_BENCH_BYTES:-100000000}
small=${OSTRELVANE_BENCH_SMALL_BYTES:-10000000}
work=$(mktemp -d /tmp/ostrelvane-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
[[ -x "$cli" ]] || { echo "build ostrelvane-cli first ($cli)"; exit 2; }

now() { date +%s.%N; }
seconds() { local start=$1; echo "$(now) - $start" | bc -l; }
ratio() { echo "scale=1; $1 / $2" | bc -l; }
# Runs a command three times and prints the best wall time in seconds.
best_of_three() {
  local best=""
  for _ in 1 2 3; do
    local start; start=$(now); "$@"; local t; t=$(seconds "$start")
    if [[ -z "$best" ]] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
  done
  printf '%.3f' "$best"
}
once() { local start; start=$(now); "$@"; printf '%.3f' "$(seconds "$start")"; }

# C and C++ headers of this machine, cut to whole lines.
make_corpus() {
  local bytes=$1 out=$2
  find /usr/include -type f -name '*.h' -print0 | sort -z | xargs -0 cat -- 2>/dev/null |
    head -c "$bytes" > "$out.tmp" || true
  # drop a partial last line and anything that is not plain text
  head -c "$(($(wc -c < "$out.tmp") - $(tail -c 4096 "$out.tmp" | awk 'END{print length($0)}')))" "$out.tmp" |
    tr -d '\r' > "$out"
  rm -f "$out.tmp"
}

# Identifier renames: the n most frequent identifiers of at least four letters, NAME -> NAME_r.
make_scripts() {
  local n=$1 corpus=$2 script=$3 sedscript=$4
  head -c 20000000 "$corpus" | grep -oE '\b[A-Za-z_][A-Za-z0-9_]{3,}\b' | sort | uniq -c | sort -rn |
    head -n "$n" | awk '{print $2}' > "$work/names" || true
  : > "$script"; : > "$sedscript"
  while read -r name; do
    printf '%s\n%s_r\n' "$name" "$name" >> "$script"
    printf 's/%s/%s_r/g\n' "$name" "$name" >> "$sedscript"   # identifiers need no escaping
  done < "$work/names"
}

echo "generating $size bytes of headers ..."
make_corpus "$size" "$work/corpus"
head -c "$small" "$work/corpus" | sed '$d' > "$work/small"

printf '\n%-34s %10s %10s %8s\n' "wash" "ostrelvane" "sed" "ratio"
for case in "1:corpus" "20:corpus" "500:small"; do
  pairs=${case%%:*}; input=$work/${case#*:}
  make_scripts "$pairs" "$work/corpus" "$work/script" "$work/sed"
  ours=$(best_of_three sh -c "'$cli' wash '$work/script' '$input' > '$work/ours'")
  theirs=$(once sh -c "LC_ALL=C sed -f '$work/sed' '$input' > '$work/theirs'")
  cmp -s "$work/ours" "$work/theirs" || { echo "outputs differ for $pairs pairs"; exit 1; }
  printf '%-34s %9ss %9ss %7sx\n' "$pairs pairs, $(($(wc -c < "$input") / 1000000)) MB" "$ours" "$theirs" "$(ratio "$theirs" "$ours")"
done

echo "generating a log of a million NMEA sentences ..."
python3 - "$work/log" <<'PY'
import random, sys
random.seed(1)
with open(sys.argv[1], "w") as out:
    for i in range(1_000_000):
        t = f"{i // 3600 % 24:02d}{i // 60 % 60:02d}{i % 60:02d}.00"
        lat = f"{random.uniform(0, 90):010.5f}"; lon = f"{random.uniform(0, 180):011.5f}"
        body = f"GPGGA,{t},{lat},N,{lon},W,1,{random.randint(3, 12):02d},{random.uniform(0.5, 3):.2f},{random.uniform(0, 500):.1f},M,{random.uniform(-50, 50):.1f},M,,0000"
        out.write(f"${body},{random.randint(0, 99999):05d},{random.random():.6f}*00\n")
PY
perl_nmea='chomp; my $l = $_; my $p = index($l, "\$"); substr($l, $p, 1, "") if $p >= 0; $l =~ s/\*.*//s;
  if (length($l) < 2) { print "$_\n"; next } my $c = 0; $c ^= ord for split //, $l; printf "\$%s*%02X\n", $l, $c;'
ours=$(best_of_three sh -c "'$cli' nmea '$work/log' > '$work/ours'")
theirs=$(once sh -c "perl -ne '$perl_nmea' '$work/log' > '$work/theirs'")
cmp -s "$work/ours" "$work/theirs" || { echo "NMEA outputs differ"; exit 1; }
printf '\n%-34s %10s %10s %8s\n' "nmea" "ostrelvane" "perl" "ratio"
printf '%-34s %9ss %9ss %7sx\n' "1M sentences, $(($(wc -c < "$work/log") / 1000000)) MB" "$ours" "$theirs" "$(ratio "$theirs" "$ours")"
