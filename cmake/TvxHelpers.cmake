# Shared build rules: every source folder is one static library whose sources
# are the .cpp files of the folder, and every test folder one GoogleTest binary.

set(TVX_WARNINGS -Wall -Wextra)
set(TVX_TEST_SHARDS 4 CACHE STRING "ctest entries per test binary, each running its share of the tests")
# Not under the sanitizers: their instrumentation makes GCC's flow warnings
# (string overflows on inlined copies) fire on sound code.
if(TVX_WERROR AND NOT TVX_SANITIZE)
  list(APPEND TVX_WARNINGS -Werror)
endif()

# tvx_library(<target> [WHOLE] [SOURCES <files>...] [DEPS <targets>...])
# SOURCES replaces the folder's .cpp files (an app folder leaves out its main).
# WHOLE: the library's windows are created by their class names (document
# templates, the record tree) and register those names as the program starts,
# so nothing refers to them and a linker would leave them out. Every program
# and test that links such a library therefore takes all of its objects: the
# archive is `<target>_objects`, and `<target>` links it whole.
function(tvx_library target)
  cmake_parse_arguments(ARG "WHOLE" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(_srcs ${ARG_SOURCES})
  else()
    file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  file(GLOB _hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _srcs)
    # A folder that has no sources yet still gives its dependents the include path.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    if(ARG_DEPS)
      target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
    return()
  endif()
  set(_archive ${target})
  if(ARG_WHOLE)
    set(_archive ${target}_objects)
  endif()
  add_library(${_archive} STATIC ${_srcs} ${_hdrs})
  target_include_directories(${_archive} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${_archive} PRIVATE ${TVX_WARNINGS})
  if(ARG_DEPS)
    target_link_libraries(${_archive} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_WHOLE)
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_archive}>")
  endif()
endfunction()

# tvx_test(<target> DEPS <targets>...): one test binary from the folder's .cpp files.
function(tvx_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${target} ${_srcs})
  target_compile_options(${target} PRIVATE ${TVX_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} tvx_test_support GTest::gtest GTest::gmock)
  # A few shards per binary instead of one process per test: starting a test binary
  # (string tables, settings folders, Qt) costs far more than most tests, and the
  # shards still keep every core busy.
  math(EXPR _last "${TVX_TEST_SHARDS} - 1")
  foreach(_i RANGE ${_last})
    add_test(NAME ${target}/${_i} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${target}/${_i} PROPERTIES ENVIRONMENT
      "TVX_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;GTEST_TOTAL_SHARDS=${TVX_TEST_SHARDS};GTEST_SHARD_INDEX=${_i}")
  endforeach()
endfunction()

function(tvx_optional_subdirectory dir)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${PROJECT_SOURCE_DIR}/${dir})
  endif()
endfunction()

# Resource texts may name an id by the constant the code uses
# (`ITEM ID_TVX_CALCULATE "B&eregning..."`): the names are read from the
# headers listed in TVX_RESOURCE_ID_HEADERS (lines `inline constexpr UINT
# ID... = number;`) and replaced by their numbers as the texts are compiled in.
function(_tvx_resolve_ids out_var text)
  # A leading newline lets a name open the first line.
  set(text "\n${text}")
  foreach(_h ${TVX_RESOURCE_ID_HEADERS})
    file(STRINGS ${PROJECT_SOURCE_DIR}/${_h} _lines
      REGEX "^inline constexpr (UINT|int) ID[A-Z0-9_]* = (0x[0-9A-Fa-f]+|[0-9]+);")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${_h})
    foreach(_line ${_lines})
      if(NOT _line MATCHES "^inline constexpr [a-zA-Z]+ (ID[A-Z0-9_]*) = (0x[0-9A-Fa-f]+|[0-9]+);")
        continue()
      endif()
      set(_name ${CMAKE_MATCH_1})
      math(EXPR _value "${CMAKE_MATCH_2}" OUTPUT_FORMAT DECIMAL)
      # Whole words only, outside quoted texts in practice: names are upper case with underscores.
      string(REGEX REPLACE "([ \t\n])${_name}([ \t\n])" "\\1${_value}\\2" text "${text}")
    endforeach()
  endforeach()
  if(text MATCHES "[ \t\n](ID[A-Z]?_[A-Z0-9_]+)[ \t\n]")
    message(FATAL_ERROR "A resource text names ${CMAKE_MATCH_1}, which no header of TVX_RESOURCE_ID_HEADERS defines")
  endif()
  string(SUBSTRING "${text}" 1 -1 text)
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# tvx_string_table(<target> <files>...): compiles string-table text files into a
# library that registers them with the platform's resource table at start.
function(tvx_string_table target)
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/${target}_strings.cpp)
  set(_body "")
  set(_i 0)
  foreach(_f ${ARGN})
    file(READ ${_f} _text)
    _tvx_resolve_ids(_text "${_text}")
    string(APPEND _body "static const char kTable${_i}[] = R\"TVXSTR(${_text})TVXSTR\";\n")
    string(APPEND _reg "    tvx::RegisterStringTable(kTable${_i});\n")
    math(EXPR _i "${_i} + 1")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_f})
  endforeach()
  file(CONFIGURE OUTPUT ${_out} CONTENT
"// Generated from the string-table files; do not edit.
#include \"platform/core/resources.h\"
namespace {
${_body}
struct Registrar {
  Registrar() {
${_reg}  }
};
}
// Referenced by the programs and tests so that the linker keeps the tables.
void ${target}_link() { static Registrar r; }
")
  add_library(${target} STATIC ${_out})
  target_link_libraries(${target} PUBLIC tvx_core)
endfunction()

# tvx_ui_resources(<target> <files>...): compiles resource text files (menus,
# accelerators, tool bars, dialog templates, icons; see
# platform/ui/ui_resources.h) and the files they name (.xpm icons) into a
# library that registers them at start. <target>_link() keeps them linked.
function(tvx_ui_resources target)
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(_body "")
  set(_reg "")
  set(_i 0)
  foreach(_f ${ARGN})
    file(READ ${_f} _text)
    get_filename_component(_name ${_f} NAME)
    get_filename_component(_ext ${_f} LAST_EXT)
    if(_ext STREQUAL ".rct")
      _tvx_resolve_ids(_text "${_text}")
    endif()
    string(APPEND _body "static const char kRes${_i}[] = R\"TVXRES(${_text})TVXRES\";\n")
    if(_ext STREQUAL ".rct")
      string(APPEND _reg "    TvxRegisterResourceText(kRes${_i});\n")
    else()
      string(APPEND _reg "    TvxRegisterResourceFile(\"${_name}\", std::string_view(kRes${_i}, sizeof(kRes${_i}) - 1));\n")
    endif()
    math(EXPR _i "${_i} + 1")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_f})
  endforeach()
  # Written as is (no variable substitution: icons may hold any character)
  # and replaced only when it changed.
  file(WRITE ${_out}.new
"// Generated from the resource files; do not edit.
#include <string_view>
#include \"platform/ui/ui_resources.h\"
namespace {
${_body}
struct Registrar {
  Registrar() {
${_reg}  }
};
}
void ${target}_link() { static Registrar r; }
")
  file(COPY_FILE ${_out}.new ${_out} ONLY_IF_DIFFERENT)
  add_library(${target} STATIC ${_out})
  target_link_libraries(${target} PUBLIC tvx_ui)
endfunction()
