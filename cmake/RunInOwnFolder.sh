#!/bin/sh
# Runs a test program from a copy in a temporary folder of its own, removed when the program
# ends: what the program writes into its own folder (the database error log goes to the folder
# of the running program) stays out of the build. The test's environment sets LD_LIBRARY_PATH to
# the folders of the libraries the program links.
set -eu
program=$1
shift
folder=$(mktemp -d "${TMPDIR:-/tmp}/suite-test.XXXXXX")
trap 'rm -rf "$folder"' EXIT
copy="$folder/$(basename "$program")"
ln "$program" "$copy" 2>/dev/null || cp "$program" "$copy"
"$copy" "$@"
