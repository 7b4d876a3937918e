# folivra_e2e_test(NAME): a GoogleTest program of every .cpp in the calling folder that drives
# the folivra program (and the store server) headless; see E2E.h.
function(folivra_e2e_test name)
  folivra_test(${name} SQLite::SQLite3)
  add_dependencies(${name} folivra folivra-store folivra_assets default_books store_catalog)
  target_compile_definitions(${name} PRIVATE FOLIVRA_PROGRAM="$<TARGET_FILE:folivra>"
                             FOLIVRA_STORE_PROGRAM="$<TARGET_FILE:folivra-store>")
endfunction()
