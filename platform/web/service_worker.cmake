# service_worker.cmake: writes the site's service-worker.js from its
# template with the SHA-256 of each file the worker keeps, once the files
# are built, so that the worker can tell this version's files from a stale
# copy. Run as cmake -DTEMPLATE=... -DFOLDER=... -DPROJECT_VERSION=... -P.
# "./" is the folder's index.html, as servers answer it.
# Each language's texts too: the page fetches one when it runs in it.
set(files ./ index.html index.js index.wasm favicon.svg manifest.webmanifest icon-192.png icon-512.png teacher.html)
file(GLOB texts RELATIVE ${FOLDER} ${FOLDER}/languages/*.txt)
list(SORT texts)
list(APPEND files ${texts})
set(PENDRAVIK_WORKER_FILES "")
foreach(name ${files})
  set(path ${FOLDER}/${name})
  if(name STREQUAL "./")
    set(path ${FOLDER}/index.html)
  endif()
  file(SHA256 ${path} hash)
  if(PENDRAVIK_WORKER_FILES)
    string(APPEND PENDRAVIK_WORKER_FILES ",\n")
  endif()
  string(APPEND PENDRAVIK_WORKER_FILES "  '${name}': '${hash}'")
endforeach()
configure_file(${TEMPLATE} ${FOLDER}/service-worker.js @ONLY)
