# tsl_checksum_precompiled_header(<target>): the precompiled header that
# <target> makes gets its checksum written beside it (cmake/pch_checksum.sh).
# Every unit that reads a precompiled header names it to the compiler cache,
# which hashes the whole header (about 100 MB) for each such unit: that
# costs more than the compile itself. tools/build.sh has ccache read the
# checksum file instead (CCACHE_PCH_EXTSUM); without that setting ccache
# hashes the header as before, which is only slower.
function(tsl_checksum_precompiled_header target)
  set_property(TARGET ${target} PROPERTY C_COMPILER_LAUNCHER
               ${CMAKE_SOURCE_DIR}/cmake/pch_checksum.sh ${CMAKE_C_COMPILER_LAUNCHER})
  set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
               ${CMAKE_SOURCE_DIR}/cmake/pch_checksum.sh ${CMAKE_CXX_COMPILER_LAUNCHER})
endfunction()
