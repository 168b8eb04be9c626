#!/bin/bash
# One shard of a study per task of a Slurm array job. Submit it with slurm-submit.sh, which
# also queues the merge to run once every shard has finished; or alone, as
#   sbatch --array=0-15 --export=ALL,SHARDS=16 slurm-shard.sh
# (the array's range is 0 to SHARDS - 1). Every task must run the same overheat build: a
# shard's rows name the game's version, and the merge refuses shards of another.
#SBATCH --job-name=overheat-shard
#SBATCH --cpus-per-task=4
#SBATCH --time=02:00:00
#SBATCH --output=overheat-shard-%A-%a.log
set -euo pipefail

: "${SHARDS:?set SHARDS, the number of tasks in the array}"
RESULTS=${RESULTS:-$PWD/results}
PLAYERS=${PLAYERS:-10000}
MINUTES=${MINUTES:-120}
COHORT=${COHORT:-0}
STRATEGY=${STRATEGY:-cheapest}
SEED=${SEED:-1}
OVERHEAT=${OVERHEAT:-overheat}

mkdir -p "$RESULTS"
shard=${SLURM_ARRAY_TASK_ID:?run me as a task of an array job}
"$OVERHEAT" simulate --players "$PLAYERS" --minutes "$MINUTES" --cohort "$COHORT" --strategy "$STRATEGY" \
  --seed "$SEED" --jobs "${SLURM_CPUS_PER_TASK:-1}" --shard "$shard/$SHARDS" --progress \
  --out "$RESULTS/players-$shard.csv" --timeline "$RESULTS/timeline-$shard.csv"
