#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests and benchmarks, listening only
# on a Unix socket inside its own folder.
#
#   scripts/pg-cluster.sh start DIR [--no-fsync]
#                                     creates the cluster in DIR (when missing) and starts it;
#                                     prints the environment that points libpq at it. With
#                                     --no-fsync the server does not wait for the disk (for the
#                                     test suite, whose data is thrown away; never for benchmarks)
#   scripts/pg-cluster.sh stop DIR    stops it (the folder stays until removed)
#
# The server refuses to run as root, so under root the cluster belongs to the
# postgres system user of Debian's package.
set -euo pipefail

action="${1:-}"
dir="${2:-}"
durability="-c fsync=on"
if [ "${3:-}" = "--no-fsync" ]; then
  durability="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
elif [ -n "${3:-}" ]; then
  echo "uso: $0 start|stop PASTA [--no-fsync]" >&2
  exit 2
fi
if [ -z "$action" ] || [ -z "$dir" ]; then
  echo "uso: $0 start|stop PASTA [--no-fsync]" >&2
  exit 2
fi

bin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)"
owner="$(id -un)"
as_owner() { "$@"; }
if [ "$(id -u)" -eq 0 ]; then
  owner=postgres
  as_owner() { runuser -u postgres -- "$@"; }
fi

case "$action" in
  start)
    mkdir -p "$dir"
    dir="$(cd "$dir" && pwd)"
    chown "$owner" "$dir"
    if [ ! -f "$dir/data/PG_VERSION" ]; then
      as_owner "$bin/initdb" -D "$dir/data" -U "$owner" -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
        { cat "$dir/initdb.log" >&2; exit 1; }
    fi
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-k $dir -c listen_addresses='' $durability -c max_connections=200" start >/dev/null ||
      { cat "$dir/server.log" >&2; exit 1; }
    echo "export PGHOST=$dir PGPORT=5432 PGUSER=$owner PGDATABASE=postgres"
    ;;
  stop)
    dir="$(cd "$dir" && pwd)"
    as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    ;;
  *)
    echo "uso: $0 start|stop PASTA" >&2
    exit 2
    ;;
esac
