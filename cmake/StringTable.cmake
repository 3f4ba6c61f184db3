# String tables of the modules, kept as data (one `ID "text"` per line) and compiled into a
# lookup at build time.
#
#   ostrin_string_table(TARGET <library> FILE <strings.txt> NAMESPACE <c++ namespace>
#                       HEADER <repo-rooted header> [VARIABLES NAME=value ...] [DEPS ...])
#
# makes the static library TARGET whose generated source defines
#   const char* <NAMESPACE>::ResourceString(unsigned id)   // "" for an id not in the table
# as declared in HEADER (a header of the module, included by the generated source). In the file: blank lines and lines starting with "#"
# are skipped; texts use C escapes (\n \t \r \\ \" \'); "@NAME@" is replaced by a VARIABLES
# value, so that figures fixed at build (the version, the build stamp) live in one place.
#
# The same file, run with `cmake -P`, is the generator.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
  file(STRINGS "${ST_INPUT}" lines ENCODING UTF-8)
  set(entries "")
  set(seen_ids "")
  set(line_number 0)
  string(REPLACE "," ";" names "${ST_NAMES}")
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(line MATCHES "^[ \t]*(#.*)?$")
      continue()
    endif()
    if(NOT line MATCHES "^[ \t]*([0-9]+)[ \t]+\"(([^\"\\\\]|\\\\.)*)\"[ \t]*$")
      message(FATAL_ERROR "${ST_INPUT}:${line_number}: expected ID \"text\"")
    endif()
    set(id "${CMAKE_MATCH_1}")
    set(text "${CMAKE_MATCH_2}")
    if(id IN_LIST seen_ids)
      message(FATAL_ERROR "${ST_INPUT}:${line_number}: id ${id} appears twice")
    endif()
    list(APPEND seen_ids "${id}")
    string(REGEX REPLACE "\\\\[ntr\"'\\\\]" "" unescaped "${text}")
    if(unescaped MATCHES "\\\\")
      message(FATAL_ERROR "${ST_INPUT}:${line_number}: unknown escape in \"${text}\"")
    endif()
    foreach(name IN LISTS names)
      string(REPLACE "@${name}@" "${ST_VAR_${name}}" text "${text}")
    endforeach()
    if(text MATCHES "@[A-Z_]+@")
      message(FATAL_ERROR "${ST_INPUT}:${line_number}: no value for ${CMAKE_MATCH_0}")
    endif()
    # Zero-padded keys sort numerically, so the table comes out ordered for a binary search.
    string(LENGTH "${id}" id_length)
    math(EXPR pad "10 - ${id_length}")
    string(REPEAT "0" ${pad} zeros)
    list(APPEND entries "${zeros}${id}|    {${id}u, \"${text}\"},")
  endforeach()
  list(SORT entries)
  set(rows "")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^[0-9]+\\|" "" row "${entry}")
    string(APPEND rows "${row}\n")
  endforeach()
  file(WRITE "${ST_OUTPUT}.new"
"// Generated from ${ST_INPUT} at build time; edit that file instead.
#include \"${ST_HEADER}\"

#include <algorithm>
#include <iterator>

namespace ${ST_NAMESPACE} {
namespace {

struct Entry {
  unsigned id;
  const char* text;
};

constexpr Entry kEntries[] = {
${rows}    {0xFFFFFFFFu, \"\"},  // end marker: keeps the array non-empty
};

}  // namespace

const char* ResourceString(unsigned id) {
  const auto end = std::end(kEntries) - 1;
  const auto found = std::lower_bound(std::begin(kEntries), end, id,
                                      [](const Entry& e, unsigned key) { return e.id < key; });
  return found != end && found->id == id ? found->text : \"\";
}

}  // namespace ${ST_NAMESPACE}
")
  file(COPY_FILE "${ST_OUTPUT}.new" "${ST_OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${ST_OUTPUT}.new")
  return()
endif()

function(ostrin_string_table)
  cmake_parse_arguments(ARG "" "TARGET;FILE;NAMESPACE;HEADER" "VARIABLES;DEPS" ${ARGN})
  if(NOT ARG_TARGET OR NOT ARG_FILE OR NOT ARG_NAMESPACE OR NOT ARG_HEADER)
    message(FATAL_ERROR "ostrin_string_table needs TARGET, FILE, NAMESPACE and HEADER")
  endif()
  get_filename_component(input "${ARG_FILE}" ABSOLUTE)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}_strings.cpp")
  set(defines "")
  set(names "")
  foreach(assignment IN LISTS ARG_VARIABLES)
    if(NOT assignment MATCHES "^([A-Z_]+)=(.*)$")
      message(FATAL_ERROR "ostrin_string_table: VARIABLES wants NAME=value, not ${assignment}")
    endif()
    list(APPEND defines "-DST_VAR_${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
    list(APPEND names "${CMAKE_MATCH_1}")
  endforeach()
  string(REPLACE ";" "," names "${names}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DST_INPUT=${input}" "-DST_OUTPUT=${output}"
            "-DST_NAMESPACE=${ARG_NAMESPACE}" "-DST_HEADER=${ARG_HEADER}" "-DST_NAMES=${names}"
            ${defines}
            -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    DEPENDS "${input}" "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    COMMENT "String table ${ARG_TARGET}"
    VERBATIM)
  ostrin_library(${ARG_TARGET} SOURCES "${output}" DEPS ${ARG_DEPS})
endfunction()
