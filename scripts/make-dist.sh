#!/usr/bin/env bash
# Writes the upstream release tarball zozez-VERSION.tar.gz of the git tree
# into the output folder and prints its path:
#   scripts/make-dist.sh OUTPUT_FOLDER
# The same commit gives the same bytes wherever and whenever it is packed:
# git archive lists the names sorted, dates every file with the commit's
# time and names root (0/0) their owner; gzip -n leaves out its own name and
# time. debian/ stays out: a distribution's packaging travels apart.
#
# A worktree with changes (tracked or new, not ignored) is packed as it
# stands, dated with the last commit's time, so that a package built from a
# work in progress holds it; such a tarball is no release (make-release.sh
# refuses a worktree with changes), and it says so on stderr.
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
output="$(mkdir -p "${1:?usage: make-dist.sh OUTPUT_FOLDER}" && cd "$1" && pwd)"
version="$(sed -n 's/^project(Zozez VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")"
tarball="$output/zozez-$version.tar.gz"
cd "$source_dir"
if ! git rev-parse --verify -q HEAD >/dev/null; then
  echo "make-dist.sh: $source_dir is no git checkout with a commit: a tarball is packed from git" >&2
  exit 1
fi

# The tree of the worktree as it stands, through an index of our own.
worktree_tree() {
  local index
  index="$(mktemp)"
  GIT_INDEX_FILE="$index" git read-tree HEAD
  GIT_INDEX_FILE="$index" git add -A .
  GIT_INDEX_FILE="$index" git write-tree
  rm -f "$index"
}

# HEAD when the worktree holds nothing else, else a commit of the worktree
# with HEAD's dates (git archive dates every file with its commit's time).
commit_to_pack() {
  local tree
  tree="$(worktree_tree)"
  if [[ "$tree" == "$(git rev-parse 'HEAD^{tree}')" ]]; then
    git rev-parse HEAD
    return
  fi
  echo "make-dist.sh: the worktree has changes that are not committed: they are packed too" >&2
  GIT_AUTHOR_DATE="$(git log -1 --format=%ad --date=raw HEAD)" \
    GIT_COMMITTER_DATE="$(git log -1 --format=%cd --date=raw HEAD)" \
    GIT_AUTHOR_NAME=zozez GIT_AUTHOR_EMAIL=zozez@unpublished.invalid \
    GIT_COMMITTER_NAME=zozez GIT_COMMITTER_EMAIL=zozez@unpublished.invalid \
    git commit-tree -p HEAD -m "Work in progress on top of $(git rev-parse --short HEAD)" "$tree"
}

commit="$(commit_to_pack)"
# Files 0644 and programs 0755 whatever the umask of the checkout.
git -c tar.umask=0022 archive --format=tar --prefix="zozez-$version/" "$commit" -- . ':(exclude)debian' |
  gzip -n -9 >"$tarball.new"
mv "$tarball.new" "$tarball"
echo "$tarball"
