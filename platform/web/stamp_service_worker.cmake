# Writes the page's service worker (sw.js) from its template: the build's
# id, a hash of every file the page is made of, and the list of those files.
# cmake -DPAGE_DIR=<page folder> -DTEMPLATE=<service_worker.js> -P stamp_service_worker.cmake
set(page_files index.html presenter.js page.js manifest.webmanifest manifest-en.webmanifest
  icon-32.png icon-128.png
  icon-256.png icon-192.png icon-512.png icon-maskable-512.png zozez.js.gz zozez.wasm.gz
  zozez.data.gz zozez-en.data.gz)
set(hashes "")
set(listed "'./'")
foreach(name IN LISTS page_files)
  file(SHA256 "${PAGE_DIR}/${name}" hash)
  string(APPEND hashes "${hash}")
  string(APPEND listed ", '${name}'")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING "${build}" 0 16 ZOZEZ_BUILD)
set(ZOZEZ_FILES "${listed}")
configure_file("${TEMPLATE}" "${PAGE_DIR}/sw.js" @ONLY)
