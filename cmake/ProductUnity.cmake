# The 64-bit build, which serves only the tests, compiles the product's own
# code a dozen units at a time: each unit of the product spends most of its
# compile on what it includes (the precompiled platform headers, the
# standard templates, the suite's own headers), and one compile of twelve
# units reads all that once. The 32-bit build, which ships, compiles every
# unit on its own, so a unit that leans on what another unit of its batch
# includes or declares still fails there.
#
# Only the DLLs, programs and object libraries are batched. A static
# library's members are linked only where something refers to them: a
# batch of twelve would make a test program pull in (and run the start-up
# of) code it never used, and a test that stands in for one function of a
# library would clash with the batch that defines it. The tests,
# GoogleTest, the benchmarks and the fuzzers are not the product's.
#
# Units of one module give their own helpers the same names (every page
# has its Load, Store and OnCommand in an unnamed namespace), and a helper
# of one unit can take the name of a function that another unit calls: in
# one batch they would not compile, or worse, the other unit would call the
# helper. So a unit joins a batch only where none of its own names is a
# word of another unit there and the reverse (tsl_unity_read_unit). The
# names are read when the build is configured: a name added to a unit
# afterwards that clashes within its batch fails the 64-bit compile (naming
# both units) until the build is configured again.
#
# TSL_PRODUCT_UNITY=OFF compiles every unit on its own in the 64-bit build
# too.
option(TSL_PRODUCT_UNITY "Compile the 64-bit build's product code in batches of units" ON)
set(TSL_PRODUCT_UNITY_BATCH 12 CACHE STRING "Most units of the product's code compiled together in the 64-bit build")

# Lines at file scope (the tree's style indents nothing else at the first
# column) that declare no name of their own.
set(tsl_unity_no_name "^(namespace|inline[ \t]+namespace|template|return|using[ \t]+namespace|static_assert|extern[ \t]+\"C\"[ \t]*\\{|public|private|protected|case|default)([^A-Za-z0-9_]|$)")

# tsl_unity_read_unit(<source> <prefix>): what a unit declares at file scope
# (functions, types, constants, aliases), read generously: a word too many
# only keeps two units apart. <prefix>_own: the names that only the unit
# itself may see, or that lie outside every namespace (those of an unnamed
# namespace, static ones, the macros it leaves defined, and the global
# ones): in a batch these hide or join the names that a later unit means
# (a helper of one unit would be called by another). <prefix>_shared: the
# names declared in a named namespace, which two units can only share by
# clashing. <prefix>_words: every word of the unit.
function(tsl_unity_read_unit source prefix)
  file(STRINGS ${source} lines REGEX "^([A-Za-z_~}]|#[ \t]*(define|undef)[ \t])")
  set(own "")
  set(shared "")
  set(macros "")
  # The namespaces open at this line, innermost last ("-" for an unnamed one).
  set(open "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^(inline[ \t]+)?namespace([ \t]+[A-Za-z_][A-Za-z0-9_:]*)?[ \t]*\\{")
      if(CMAKE_MATCH_2)
        list(APPEND open named)
      else()
        list(APPEND open -)
      endif()
      continue()
    elseif(line MATCHES "^}[ \t]*//[ \t]*namespace")
      if(open)
        list(POP_BACK open)
      endif()
      continue()
    elseif(line MATCHES "^#[ \t]*define[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND macros ${CMAKE_MATCH_1})
      continue()
    elseif(line MATCHES "^#[ \t]*undef[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
      list(REMOVE_ITEM macros ${CMAKE_MATCH_1})
      continue()
    elseif(line MATCHES "^}" OR line MATCHES "${tsl_unity_no_name}")
      continue()
    endif()
    set(name "")
    if(line MATCHES "^using[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*=")
      set(name ${CMAKE_MATCH_1})
    elseif(line MATCHES "^([a-z_]+[ \t]+)*(struct|class|union|enum([ \t]+class)?)[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
      set(name ${CMAKE_MATCH_4})
    else()
      # A function's name stands before its first parenthesis; a
      # variable's before its initializer, its bounds or the semicolon.
      # What is defined by its qualified name (a class's member) is
      # declared in a header already.
      string(REGEX MATCH "^[^(=[{;]*" head "${line}")
      if(NOT head MATCHES "::[ \t]*~?[A-Za-z_][A-Za-z0-9_]*[ \t]*$" AND head MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ \t]*$")
        set(name ${CMAKE_MATCH_1})
      endif()
    endif()
    if(NOT name)
      continue()
    endif()
    set(innermost "")
    if(open)
      list(GET open -1 innermost)
    endif()
    if(innermost STREQUAL "named" AND NOT line MATCHES "^static[ \t]")
      list(APPEND shared ${name})
    else()
      list(APPEND own ${name})
    endif()
  endforeach()
  list(APPEND own ${macros})
  list(REMOVE_DUPLICATES own)
  list(REMOVE_DUPLICATES shared)
  file(READ ${source} text)
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" words "${text}")
  list(REMOVE_DUPLICATES words)
  set(${prefix}_own ${own} PARENT_SCOPE)
  set(${prefix}_shared ${shared} PARENT_SCOPE)
  set(${prefix}_words ${words} PARENT_SCOPE)
endfunction()

# tsl_unity_batches(<target>): puts each C++ unit of <target> in the first
# of its batches that has room and where no unit's own name is a word of
# another, and no two units declare one shared name.
function(tsl_unity_batches target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  list(FILTER sources INCLUDE REGEX "^[^$].*\\.cpp$")
  list(LENGTH sources unit_count)
  if(unit_count LESS 2)
    return()
  endif()
  # Every unit's names first: of a unit's words only those that some unit
  # of the target keeps as its own matter.
  set(units "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
    list(LENGTH units unit)
    list(APPEND units ${unit})
    set(unit_${unit}_path ${path})
    tsl_unity_read_unit(${path} unit_${unit})
    foreach(name IN LISTS unit_${unit}_own)
      set(own_${name} 1)
    endforeach()
  endforeach()
  set(batches "")
  foreach(unit IN LISTS units)
    set(meant "")
    foreach(word IN LISTS unit_${unit}_words)
      if(DEFINED own_${word})
        list(APPEND meant ${word})
      endif()
    endforeach()
    set(chosen "")
    foreach(batch IN LISTS batches)
      if(batch_${batch}_size LESS TSL_PRODUCT_UNITY_BATCH)
        set(chosen ${batch})
        foreach(check IN ITEMS "own;meant" "meant;own" "shared;shared")
          list(GET check 0 mine)
          list(GET check 1 theirs)
          if(mine STREQUAL "meant")
            set(names ${meant})
          else()
            set(names ${unit_${unit}_${mine}})
          endif()
          foreach(name IN LISTS names)
            if(DEFINED batch_${batch}_${theirs}_${name})
              set(chosen "")
              break()
            endif()
          endforeach()
          if(NOT chosen)
            break()
          endif()
        endforeach()
        if(chosen)
          break()
        endif()
      endif()
    endforeach()
    if(NOT chosen)
      list(LENGTH batches chosen)
      math(EXPR chosen "${chosen} + 1")
      list(APPEND batches ${chosen})
      set(batch_${chosen}_size 0)
    endif()
    math(EXPR batch_${chosen}_size "${batch_${chosen}_size} + 1")
    foreach(name IN LISTS unit_${unit}_own)
      set(batch_${chosen}_own_${name} 1)
    endforeach()
    foreach(name IN LISTS meant)
      set(batch_${chosen}_meant_${name} 1)
    endforeach()
    foreach(name IN LISTS unit_${unit}_shared)
      set(batch_${chosen}_shared_${name} 1)
    endforeach()
    set_property(SOURCE ${unit_${unit}_path} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP ${target}_${chosen})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# tsl_product_unity(<directories>): batches the product's targets defined
# in <directories>.
function(tsl_product_unity)
  if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8 OR NOT TSL_PRODUCT_UNITY)
    return()
  endif()
  tsl_tree_targets(targets "(^|/)(tests|bench|fuzz)(/|$)" "^(SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
                   ${ARGN})
  foreach(target ${targets})
    tsl_unity_batches(${target})
  endforeach()
endfunction()
