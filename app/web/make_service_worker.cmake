# Writes the site's service worker from its template: the list of the
# site's files to keep, and a cache name that is a hash of those files'
# names and contents, so that each different build has its own cache.
#
#   cmake -DSITE=dir -DTEMPLATE=sw.js.in -DFILES="a;b;..." [-DLATER="c;..."]
#         -P make_service_worker.cmake
#
# writes SITE/sw.js. FILES are the site's files (paths inside SITE)
# besides the worker itself, kept when the worker is installed; LATER are
# files offered for download, kept when first fetched, so that a visit
# does not load what only some visitors take. Any other file in SITE (one
# that an earlier build made and this one no longer does) is removed, so
# that the site is exactly what the worker keeps.
cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS SITE TEMPLATE FILES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_service_worker.cmake needs -D${variable}=...")
  endif()
endforeach()

file(GLOB present LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
foreach(file IN LISTS present)
  if(NOT file IN_LIST FILES AND NOT file IN_LIST LATER AND NOT file STREQUAL "sw.js")
    message(STATUS "Removing ${file}, no longer part of the site")
    file(REMOVE ${SITE}/${file})
  endif()
endforeach()

set(digests "")
# The page's address ends in the folder: "./" is index.html too.
set(quoted "'./'")
list(SORT FILES)
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND quoted ", '${file}'")
endforeach()
# Downloads are part of the build as well: a new one makes a new cache.
list(SORT LATER)
foreach(file IN LISTS LATER)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "later ${file} ${digest}\n")
endforeach()
list(TRANSFORM LATER REPLACE "^(.+)$" "'\\1'" OUTPUT_VARIABLE later)
list(JOIN later ", " later)
file(READ ${TEMPLATE} template)
# The worker's own text is part of the build too.
string(SHA256 build "${digests}${template}")
string(SUBSTRING ${build} 0 16 build)

set(QV_CACHE_NAME "quorvandelix-${build}")
set(QV_CACHE_FILES "${quoted}")
set(QV_CACHE_LATER "${later}")
string(CONFIGURE "${template}" worker @ONLY)
file(WRITE ${SITE}/sw.js.tmp "${worker}")
file(RENAME ${SITE}/sw.js.tmp ${SITE}/sw.js)
