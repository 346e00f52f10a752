# Fails when one class name is defined in the headers of two places.
#
#   cmake -DROOT=<tree> -DDIRS=<folder>,<folder>... -P CheckClassNames.cmake
#
# The run-time classes are found by name (templates, change views, document
# files) and the libraries are static: two definitions of one name break
# every program that links both libraries, even when each builds alone. A
# definition is a header line that opens with `class` or `struct`, the name
# and a base list or a body; forward declarations and nested classes do not
# count.
if(NOT ROOT OR NOT DIRS)
  message(FATAL_ERROR "usage: cmake -DROOT=<tree> -DDIRS=<folder>,... -P CheckClassNames.cmake")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/TvxTreeFiles.cmake)
tvx_tree_files(_headers "${DIRS}" *.h)
set(_twice)
foreach(_header ${_headers})
  file(STRINGS ${_header} _lines REGEX "^(class|struct) [A-Za-z_][A-Za-z0-9_]*( final)? [:{]")
  file(RELATIVE_PATH _rel ${ROOT} ${_header})
  foreach(_line ${_lines})
    string(REGEX REPLACE "^(class|struct) ([A-Za-z_][A-Za-z0-9_]*).*" "\\2" _name "${_line}")
    if(DEFINED _where_${_name})
      set(_where_${_name} "${_where_${_name}}, ${_rel}")
      list(APPEND _twice ${_name})
    else()
      set(_where_${_name} "${_rel}")
    endif()
  endforeach()
endforeach()
if(_twice)
  list(REMOVE_DUPLICATES _twice)
  foreach(_name ${_twice})
    message(SEND_ERROR "class ${_name} is defined more than once: ${_where_${_name}}")
  endforeach()
  message(FATAL_ERROR "one name per class: rename or share the classes above")
endif()
list(LENGTH _headers _count)
message(STATUS "${_count} headers, each class name defined once")
