#!/bin/bash
# The merge of a study's shards, queued by slurm-submit.sh to start once every task of the
# array has ended well (--dependency=afterok). It refuses, with exit 2 and one line, a
# shard that is missing, given twice or of another run.
#SBATCH --job-name=overheat-merge
#SBATCH --cpus-per-task=1
#SBATCH --time=00:30:00
#SBATCH --output=overheat-merge-%j.log
set -euo pipefail

RESULTS=${RESULTS:-$PWD/results}
OVERHEAT=${OVERHEAT:-overheat}

"$OVERHEAT" simulate merge "$RESULTS"/players-*.csv --out "$RESULTS/players.csv"
"$OVERHEAT" simulate merge "$RESULTS"/timeline-*.csv --out "$RESULTS/timeline.csv"
"$OVERHEAT" report --from "$RESULTS/players.csv" "$RESULTS/timeline.csv" --out "$RESULTS/report.html"
