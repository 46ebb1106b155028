# A WebAssembly program that the page runs: a library of exported functions
# (no main; the page calls them), written to OUTPUT with only the key wait
# (the import qv.wait) able to suspend it, its saves needing no more than
# the one area.
#
#   qv_resumable_wasm(<target> <output>)
include_guard(GLOBAL)

function(qv_resumable_wasm target output)
  find_program(QV_WASM_OPT wasm-opt REQUIRED)
  target_link_options(${target} PRIVATE -mexec-model=reactor -Wl,--strip-all)
  get_filename_component(folder "${output}" DIRECTORY)
  get_filename_component(name "${output}" NAME)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${QV_WASM_OPT} $<TARGET_FILE:${target}> -Oz --asyncify
            --pass-arg=asyncify-imports@qv.wait --strip-debug --strip-producers -o ${output}
    DEPENDS ${target}
    COMMENT "Making the key wait resumable: ${name}"
    VERBATIM)
endfunction()
