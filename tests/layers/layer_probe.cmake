# Compiles one probe per header with the arguments in FLAGS (a response
# file): ALLOWED must compile, and each header listed in FORBIDDEN (a file,
# one a line) must fail because the compiler finds no such header.
#   cmake -DCOMPILER=c++ -DFLAGS=f -DTARGET=t -DALLOWED=h -DFORBIDDEN=list -DWORK=dir -P layer_probe.cmake
file(MAKE_DIRECTORY ${WORK})

function(compile header result output)
  string(MAKE_C_IDENTIFIER "${header}" name)
  set(probe ${WORK}/${name}.cpp)
  file(WRITE ${probe} "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} @${FLAGS} -fsyntax-only ${probe}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${status} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

compile(${ALLOWED} status out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TARGET}: the control probe (#include \"${ALLOWED}\") does not "
                      "compile, so the probes below prove nothing:\n${out}")
endif()
message(STATUS "${TARGET}: #include \"${ALLOWED}\" compiles")

file(STRINGS ${FORBIDDEN} forbidden)
set(faults 0)
foreach(header IN LISTS forbidden)
  compile(${header} status out)
  string(REGEX MATCH "[^\n]*${header}[^\n]*(No such file or directory|file not found)[^\n]*"
         missing "${out}")
  if(status EQUAL 0)
    message(SEND_ERROR "${TARGET}: #include \"${header}\" compiles: the layers let it through")
    math(EXPR faults "${faults} + 1")
  elseif(NOT missing)
    message(SEND_ERROR "${TARGET}: #include \"${header}\" fails, but not for want of the "
                       "header:\n${out}")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
list(LENGTH forbidden tried)
message(STATUS "${TARGET}: ${tried} headers tried, each fails for want of the header")
