# Writes the page's service worker (cmake -P): the template with the build's files and
# their SHA-256, and the build's version, which names the worker's cache.
#   -DTEMPLATE=sw.js.in -DFOLDER=the page's folder -DOUTPUT=sw.js -DFILES="a;b/c;…"
cmake_minimum_required(VERSION 3.25)
set(files_json "{")
set(separator "")
foreach(file IN LISTS FILES)
  file(SHA256 ${FOLDER}/${file} hash)
  string(APPEND files_json "${separator}\n  \"${file}\": \"${hash}\"")
  set(separator ",")
endforeach()
string(APPEND files_json "\n}")
file(READ ${TEMPLATE} template)
string(SHA256 version "${template}${files_json}")
string(SUBSTRING ${version} 0 16 VERSION)
string(REPLACE "@VERSION@" "${VERSION}" worker "${template}")
string(REPLACE "@FILES@" "${files_json}" worker "${worker}")
file(WRITE ${OUTPUT} "${worker}")
