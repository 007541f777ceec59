#!/usr/bin/env bash
# run_fuzzer.sh FUZZER SEEDS SECONDS [CORPUS_DIR]
# Fuzzes for SECONDS, seeded with SEEDS (a folder, whose *.in files it takes, or one file) and, when given,
# the corpus in CORPUS_DIR, which also keeps the new inputs found. Without it they go to a temporary folder.
# An input that fails is written to the current folder (crash-*, timeout-*), and its path is printed.
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/seeds"
if [ -d "$seeds" ]; then
    cp "$seeds"/*.in "$scratch/seeds/"
else
    cp "$seeds" "$scratch/seeds/"
fi
corpus=${4:-$scratch/corpus}
mkdir -p "$corpus"
"$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix=./ "$corpus" "$scratch/seeds" 2>&1 | tail -n 15
