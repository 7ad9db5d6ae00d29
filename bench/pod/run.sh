#!/usr/bin/env bash
# Pod benchmarks: prints the figures and the ratios against the peers measured in the
# same run. Never fails the build. Usage: bench/pod/run.sh [build-dir] [runs]
set -uo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-30}
cmake --build "$build" --target pod_bench >/dev/null || { echo "build failed"; exit 0; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$build/bench/pod/pod_bench" "$runs" | tee "$out"
awk '{v[$1]=$2} END {
  if (v["argon2_command"] > 0)
    printf "deriveKeys / argon2 command: %.2fx in processor time, %.2fx our wall time against its figure (target: within 1.1x)\n", v["deriveKeys_cpu"]/v["argon2_command"], v["deriveKeys_wall"]/v["argon2_command"];
  if (v["openssl_speed_rsa2048_sign"] > 0)
    printf "proofs / openssl speed rsa2048 signs: %.2f of its rate\n", v["proofs"]/v["openssl_speed_rsa2048_sign"];
  if (v["bare_rs256_signature"] > 0)
    printf "proofs / our bare RS256 signature: %.2f of its rate\n", v["proofs"]/v["bare_rs256_signature"];
  if (v["proofs_parsing_key_each_time"] > 0)
    printf "cached key / parsing the PEM each time: %.1fx\n", v["proofs"]/v["proofs_parsing_key_each_time"] }' "$out"
