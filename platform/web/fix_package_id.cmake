# Emscripten's file packager writes a random package id into the game's
# script on every link, so two builds of the same sources would differ and
# every rebuild would look like a new version to the service worker. The id
# only names the packed data (for a preload cache the page does not use), so
# it is replaced by one made from the data's own hash.
# cmake -DSCRIPT=<zozez.js> -DDATA=<zozez.data> -P fix_package_id.cmake
# Emscripten 3.1.69 (Debian 13) writes no id without a preload cache, and
# one made from the data's hash ("sha256-...") with one: nothing to replace.
# web_reproducible catches any other id that changes from build to build.
file(READ "${SCRIPT}" script)
string(REGEX MATCHALL "\"package_uuid\": *\"[^\"]*\"" ids "${script}")
list(LENGTH ids count)
if(count EQUAL 0 OR ids MATCHES "\"sha256-")
  return()
endif()
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${SCRIPT}: expected one package id of the file packager, found ${count}")
endif()
file(SHA256 "${DATA}" hash)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5"
  id "${hash}")
string(REGEX REPLACE "\"package_uuid\": *\"[^\"]*\"" "\"package_uuid\":\"${id}\"" script
  "${script}")
file(WRITE "${SCRIPT}" "${script}")
