# The tree checks' one way of listing files: `out` gets, sorted, the files
# under each folder of the comma list `dirs` (relative to ROOT) that match
# one of the name patterns given after it (`*.h`, `*.cpp`), so each check
# reads the same files in the same order whichever folder it names first.
function(tvx_tree_files out dirs)
  string(REPLACE "," ";" _dirs "${dirs}")
  set(_files)
  foreach(_dir ${_dirs})
    set(_globs)
    foreach(_pattern ${ARGN})
      list(APPEND _globs ${ROOT}/${_dir}/${_pattern})
    endforeach()
    file(GLOB_RECURSE _found ${_globs})
    list(APPEND _files ${_found})
  endforeach()
  list(SORT _files)
  set(${out} ${_files} PARENT_SCOPE)
endfunction()
