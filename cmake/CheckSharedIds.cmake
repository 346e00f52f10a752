# Fails when a program defines again, under a name of its own, an id that the
# shared layers (FRAMEWORK) already name for their commands and strings, and
# when two headers of the shared layers give one such id two names.
#
#   cmake -DROOT=<tree> -DFRAMEWORK=<folder>,... -DPROGRAMS=<folder>,...
#         -DSHARED_STRINGS=<folder> -P CheckSharedIds.cmake
#
# Ids are resolved by number, not by name. Every program registers the shared
# string tables (SHARED_STRINGS) and then its own in one table per process,
# a later text replacing an earlier one id by id; commands travel by number
# from menus, accelerators and tool bars through the window chain, where the
# framework's frames, documents and application answer the standard commands
# 0xE000-0xEFFF. So an id the framework names (a definition under FRAMEWORK)
# that is either a shared string (its text in SHARED_STRINGS) or a standard
# command means the same thing in every program, and a program gives it the
# framework's name. A number outside them (a control of one dialog, a
# program's own text or command in its own table) stays the program's: the
# framework never loads or sends it, so the same number may mean something
# else in another program; so may a control, dialog, bitmap or bar id
# (IDC_, IDD_, IDB_, IDI_, IDR_, IDW_), which names a control of one template
# or a resource of one program whatever its number. Within the shared layers
# a header's name is one any layer above may use, so a shared id has one name
# in their headers (the same header reached from two places keeps it one
# definition); a constant inside one source file stays that file's own. A definition is a
# `constexpr` integer constant or a `#define` of a decimal number in a header
# or source file.
if(NOT ROOT OR NOT FRAMEWORK OR NOT PROGRAMS OR NOT SHARED_STRINGS)
  message(FATAL_ERROR "usage: cmake -DROOT=<tree> -DFRAMEWORK=<folder>,... -DPROGRAMS=<folder>,... "
    "-DSHARED_STRINGS=<folder> -P CheckSharedIds.cmake")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/TvxTreeFiles.cmake)
set(_definition "(constexpr[ \t]+(UINT|unsigned|int|WORD|DWORD)[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*=[ \t]*[0-9]+[ \t]*;|#define[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]+[0-9]+([ \t]|$))")
set(_first_command 57344)  # 0xE000
set(_last_command 61439)   # 0xEFFF

# The id definitions in the files of the folders of a comma list, each as
# `number|name|file`, leaving out the ids of controls and resources; the
# number of files read in <out>_files.
function(_tvx_definitions list out)
  tvx_tree_files(_files "${list}" *.h *.cpp)
  set(_found_definitions)
  foreach(_file ${_files})
    file(STRINGS ${_file} _lines REGEX "${_definition}")
    file(RELATIVE_PATH _rel ${ROOT} ${_file})
    foreach(_line ${_lines})
      string(REGEX MATCH "${_definition}" _def "${_line}")
      string(REGEX REPLACE "^(constexpr[ \t]+[A-Za-z]+|#define)[ \t]+([A-Za-z_][A-Za-z0-9_]*).*" "\\2" _name "${_def}")
      string(REGEX REPLACE ".*[^0-9]([0-9]+)[ \t]*;?[ \t]*$" "\\1" _number "${_def}")
      if(NOT _name MATCHES "^ID[CDBIRW]_")
        list(APPEND _found_definitions "${_number}|${_name}|${_rel}")
      endif()
    endforeach()
  endforeach()
  list(LENGTH _files _count)
  set(${out} ${_found_definitions} PARENT_SCOPE)
  set(${out}_files ${_count} PARENT_SCOPE)
endfunction()

file(GLOB _tables ${ROOT}/${SHARED_STRINGS}/*.str)
foreach(_table ${_tables})
  file(STRINGS ${_table} _lines REGEX "^[0-9]+[ \t]")
  foreach(_line ${_lines})
    string(REGEX MATCH "^[0-9]+" _number "${_line}")
    set(_shared_string_${_number} 1)
  endforeach()
endforeach()

_tvx_definitions("${FRAMEWORK}" _framework_definitions)
set(_twice 0)
foreach(_entry ${_framework_definitions})
  string(REPLACE "|" ";" _parts "${_entry}")
  list(GET _parts 0 _number)
  if(DEFINED _shared_string_${_number} OR (_number GREATER_EQUAL _first_command AND _number LESS_EQUAL _last_command))
    list(GET _parts 1 _name)
    list(GET _parts 2 _rel)
    if(NOT DEFINED _framework_${_number})
      set(_framework_${_number} "${_name} (${_rel})")
    endif()
    if(_rel MATCHES "\\.h$")
      if(NOT DEFINED _public_${_number})
        set(_public_${_number} "${_name}")
        set(_public_${_number}_at "${_name} (${_rel})")
      elseif(NOT _name STREQUAL _public_${_number})
        message(SEND_ERROR "${_rel}: ${_name} = ${_number} is already ${_public_${_number}_at}")
        math(EXPR _twice "${_twice} + 1")
      endif()
    endif()
  endif()
endforeach()

_tvx_definitions("${PROGRAMS}" _program_definitions)
set(_again 0)
foreach(_entry ${_program_definitions})
  string(REPLACE "|" ";" _parts "${_entry}")
  list(GET _parts 0 _number)
  if(DEFINED _framework_${_number})
    list(GET _parts 1 _name)
    list(GET _parts 2 _rel)
    message(SEND_ERROR "${_rel}: ${_name} = ${_number} is the framework's ${_framework_${_number}}")
    math(EXPR _again "${_again} + 1")
  endif()
endforeach()
if(_twice OR _again)
  message(FATAL_ERROR "one name per shared id: use the first shared name above and drop the others")
endif()
message(STATUS "${_program_definitions_files} program files, none defines a shared framework id again")
