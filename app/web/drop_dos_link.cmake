# Copies the page without its link to QUORVAND.COM (the element with the
# id dos-download), for a site built without the MS-DOS program:
#
#   cmake -DFROM=index.html -DTO=site/index.html -P drop_dos_link.cmake
cmake_minimum_required(VERSION 3.25)

file(READ ${FROM} page)
set(start_tag "<span id=\"dos-download\">")
string(FIND "${page}" "${start_tag}" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${FROM}: no ${start_tag}")
endif()
string(SUBSTRING "${page}" ${start} -1 rest)
string(FIND "${rest}" "</span>" length)
if(length EQUAL -1)
  message(FATAL_ERROR "${FROM}: ${start_tag} is not closed")
endif()
string(LENGTH "</span>" end_tag_length)
math(EXPR length "${length} + ${end_tag_length}")
string(SUBSTRING "${page}" 0 ${start} before)
string(SUBSTRING "${rest}" ${length} -1 after)
file(WRITE ${TO}.tmp "${before}${after}")
file(RENAME ${TO}.tmp ${TO})
