#!/bin/bash
# A study split over a few machines reached by ssh, with GNU parallel: every host runs as
# many shards at once as it is given slots ("8/host" is eight), each shard's files come back
# here (--return) and are removed there (--cleanup); then the merge runs here. Every host
# needs the same overheat build on its PATH. ":" is this machine.
# Usage: HOSTS=8/alpha,8/beta,: SHARDS=24 ./parallel-hosts.sh
set -euo pipefail

HOSTS=${HOSTS:-:}
SHARDS=${SHARDS:-8}
PLAYERS=${PLAYERS:-1000}
MINUTES=${MINUTES:-60}
COHORT=${COHORT:-0}

seq 0 $((SHARDS - 1)) | parallel --will-cite --sshlogin "$HOSTS" --return players-{}.csv --return timeline-{}.csv \
  --cleanup overheat simulate --players "$PLAYERS" --minutes "$MINUTES" --cohort "$COHORT" --jobs 1 \
  --shard {}/"$SHARDS" --quiet --out players-{}.csv --timeline timeline-{}.csv
overheat simulate merge players-*.csv --out players.csv
overheat simulate merge timeline-*.csv --out timeline.csv
