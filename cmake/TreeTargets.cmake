# The tree's own directories and the targets they define, for the settings
# that the top-level list applies across the whole build (the precompiled
# platform header, the batches of units, the hand-run folders).

# tsl_collect_directories(<dir> <out>): <dir> and every directory below it.
function(tsl_collect_directories dir out)
  set(all ${dir})
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    tsl_collect_directories(${child} below)
    list(APPEND all ${below})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# tsl_tree_targets(<out> <skipped> <types> <directories>...): the targets
# defined in <directories> whose type matches <types>, leaving out the
# directories whose path in the tree matches <skipped> and those outside
# the tree (GoogleTest is not ours). The targets keep the directories'
# order.
function(tsl_tree_targets out skipped types)
  set(found "")
  foreach(dir ${ARGN})
    file(RELATIVE_PATH area_path ${CMAKE_SOURCE_DIR} ${dir})
    if(area_path MATCHES "^\\.\\./" OR area_path MATCHES "${skipped}")
      continue()
    endif()
    get_property(dir_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${dir_targets})
      get_target_property(type ${target} TYPE)
      if(type MATCHES "${types}")
        list(APPEND found ${target})
      endif()
    endforeach()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
