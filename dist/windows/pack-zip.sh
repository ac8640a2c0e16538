#!/usr/bin/env bash
# Packs the staged folder into a zip that the same sources give byte for
# byte, wherever and whenever it is built: names sorted, every file and
# folder dated SOURCE_DATE_EPOCH (the last commit's time when unset), the
# usual modes, and no owner or extra times in the archive (zip -X). The
# installer is made from the same staged folder afterwards and so stores the
# same dates.
#   pack-zip.sh SOURCE_DIR PARENT_FOLDER STAGED_FOLDER_NAME ZIP
set -euo pipefail

source_dir="$1" parent="$2" name="$3" zip_file="$4"
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
  SOURCE_DATE_EPOCH="$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || true)"
fi
if [[ -z "$SOURCE_DATE_EPOCH" ]]; then
  # A tarball's files all carry the commit's time.
  SOURCE_DATE_EPOCH="$(stat -c %Y "$source_dir/CMakeLists.txt")"
fi

cd "$parent"
chmod -R u=rwX,go=rX "$name"
find "$name" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
rm -f "$zip_file"
find "$name" | LC_ALL=C sort | TZ=UTC zip -X -q -@ "$zip_file"
