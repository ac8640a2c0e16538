#!/usr/bin/env bash
# Packs a folder into a zip that the same files give byte for byte, wherever
# and whenever they were built: names sorted, every file and folder dated
# SOURCE_DATE_EPOCH (the last commit's time of SOURCE_DIR when unset), the
# usual modes (0644, 0755 for folders and programs), and neither owners nor
# extra times in the archive (zip -X). The folder's own dates and modes are
# set so, too: an installer made from it afterwards stores the same.
#   pack-zip.sh SOURCE_DIR PARENT_FOLDER FOLDER_NAME ZIP
set -euo pipefail

source_dir="$1" parent="$2" name="$3" zip_file="$(realpath -m "$4")"
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
  SOURCE_DATE_EPOCH="$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || true)"
fi
if [[ -z "$SOURCE_DATE_EPOCH" ]]; then
  # Outside git (an unpacked release tarball) every file carries the commit's time.
  SOURCE_DATE_EPOCH="$(stat -c %Y "$source_dir/CMakeLists.txt")"
fi

cd "$parent"
chmod -R u=rwX,go=rX "$name"
find "$name" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
rm -f "$zip_file"
find "$name" | LC_ALL=C sort | TZ=UTC zip -X -q -@ "$zip_file"
