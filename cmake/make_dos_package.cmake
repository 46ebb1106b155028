# Writes the MS-DOS package for players, a zip of QUORVAND.COM, README.TXT,
# LICENSE.TXT and QUORVAND.LSM (the text files with CR LF line ends):
#
#   cmake -DSOURCE=<source dir> -DPROGRAM=<QUORVAND.COM> -DVERSION=<version>
#         -DZIP=<Info-ZIP's zip> -DOUTPUT=<the zip> -P make_dos_package.cmake
#
# The same inputs make the same bytes, wherever and whenever it runs: each
# file carries the date of the release (the changelog's first entry) and
# the same permissions, and zip -X leaves out what else a file system
# holds (owner, access and change times). CMake's own archive writer would
# store each file's access and change times.
cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS SOURCE PROGRAM VERSION ZIP OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_dos_package.cmake needs -D${variable}=...")
  endif()
endforeach()

# The release: the date and the author of the changelog's first entry,
# " -- Name <address>  Thu, 31 Dec 2026 12:00:00 +0000".
file(STRINGS ${SOURCE}/packaging/changelog trailers REGEX "^ -- ")
list(GET trailers 0 trailer)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT trailer MATCHES
   "^ -- (.+)  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9:]+) \\+0000$")
  message(FATAL_ERROR "packaging/changelog: no date in UTC in \"${trailer}\"")
endif()
set(QV_AUTHOR "${CMAKE_MATCH_1}")
set(day "${CMAKE_MATCH_2}")
list(FIND month_names "${CMAKE_MATCH_3}" month)
math(EXPR month "${month} + 1")
set(year "${CMAKE_MATCH_4}")
set(time "${CMAKE_MATCH_5}")
foreach(part IN ITEMS day month)
  if(${part} LESS 10)
    set(${part} "0${${part}}")
  endif()
endforeach()
set(QV_RELEASE_DATE "${year}-${month}-${day}")
set(PROJECT_VERSION "${VERSION}")
get_filename_component(QV_DOS_ZIP "${OUTPUT}" NAME)

set(stage "${OUTPUT}.files")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")

# A text as DOS reads it: every line ended by CR LF.
function(write_dos_text from to)
  file(READ "${from}" text)
  string(CONFIGURE "${text}" text @ONLY)
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${stage}/${to}" "${text}")
endfunction()

file(COPY_FILE "${PROGRAM}" "${stage}/QUORVAND.COM")
write_dos_text(${SOURCE}/packaging/dos/README.TXT.in README.TXT)
write_dos_text(${SOURCE}/LICENSE LICENSE.TXT)
write_dos_text(${SOURCE}/packaging/dos/QUORVAND.LSM.in QUORVAND.LSM)

set(members QUORVAND.COM README.TXT LICENSE.TXT QUORVAND.LSM)
foreach(member IN LISTS members)
  file(CHMOD "${stage}/${member}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
# zip writes each time as the local time of its zone: UTC, as the stamp.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
                        touch -d "${QV_RELEASE_DATE} ${time}" ${members}
                WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${OUTPUT}.tmp")
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
                        ${ZIP} -X -D -q -9 "${OUTPUT}.tmp" ${members}
                WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
file(REMOVE_RECURSE "${stage}")
