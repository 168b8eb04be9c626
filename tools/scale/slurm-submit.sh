#!/bin/bash
# Queues a study on Slurm: SHARDS tasks of an array job, one shard each, then the merge as a
# job that waits for all of them. Usage: SHARDS=16 PLAYERS=10000 MINUTES=120 ./slurm-submit.sh
set -euo pipefail

SHARDS=${SHARDS:-16}
here=$(cd "$(dirname "$0")" && pwd)
export SHARDS

array=$(sbatch --parsable --array=0-$((SHARDS - 1)) --export=ALL "$here/slurm-shard.sh")
sbatch --dependency=afterok:"$array" --export=ALL "$here/slurm-merge.sh"
