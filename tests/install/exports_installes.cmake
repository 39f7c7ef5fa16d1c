# cmake -DSOURCE_DIR=... -DPUBLICS="a/B.h;..." -P exports_installes.cmake
#
# What libhelvo.so exports is what it installs for a host. Fails, naming each file, when
# - a header carries HELVO_EXPORT and is not installed (include/helvo, or PUBLICS: the platform
#   headers that are, paths below platform/);
# - a source file carries HELVO_EXPORT (a symbol exported without a header to promise it);
# - a host program of the project (apps/, examples/) includes a platform header that is not
#   installed: it would build here and not against the installed package;
# - a header named in PUBLICS does not exist.
cmake_minimum_required(VERSION 3.25)

set(installes "")
file(GLOB_RECURSE publics_helvo RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/include/helvo/*.h)
list(APPEND installes ${publics_helvo})
set(fautes "")
foreach(h ${PUBLICS})
  if(NOT EXISTS ${SOURCE_DIR}/platform/${h})
    list(APPEND fautes "platform/${h}: installed but missing")
  endif()
  list(APPEND installes platform/${h})
endforeach()

# The text of a file without its line comments, where HELVO_EXPORT may be named freely.
function(lire_code fichier sortie)
  file(READ ${SOURCE_DIR}/${fichier} texte)
  string(REGEX REPLACE "//[^\n]*" "" texte "${texte}")
  set(${sortie} "${texte}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/include/*.h
     ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp ${SOURCE_DIR}/src/*.h
     ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/apps/*.h ${SOURCE_DIR}/apps/*.cpp)
list(REMOVE_ITEM sources include/helvo/Export.h)
foreach(f ${sources})
  lire_code(${f} code)
  if(NOT code MATCHES "(^|[^A-Za-z0-9_])HELVO_EXPORT([^A-Za-z0-9_]|$)")
    continue()
  endif()
  if(f MATCHES "\\.cpp$")
    list(APPEND fautes "${f}: HELVO_EXPORT in a source file, not on the declaration in its header")
  elseif(NOT f IN_LIST installes)
    list(APPEND fautes
         "${f}: carries HELVO_EXPORT, not installed (HELVO_PUBLIC_PLATFORM_HEADERS)")
  endif()
endforeach()

# The includes of the host programs that name a platform folder.
file(GLOB_RECURSE hotes RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/apps/*.h ${SOURCE_DIR}/apps/*.cpp
     ${SOURCE_DIR}/examples/*.cpp)
foreach(f ${hotes})
  lire_code(${f} code)
  string(REGEX MATCHALL "#[ \t]*include[ \t]*<[A-Za-z0-9_]+/[A-Za-z0-9_.]+>" includes "${code}")
  foreach(inc ${includes})
    string(REGEX REPLACE ".*<([^>]+)>" "\\1" entete "${inc}")
    string(REGEX REPLACE "/.*" "" dossier "${entete}")
    if(IS_DIRECTORY ${SOURCE_DIR}/platform/${dossier} AND NOT platform/${entete} IN_LIST installes)
      list(APPEND fautes "${f}: includes <${entete}>, which is not installed")
    endif()
  endforeach()
endforeach()

if(fautes)
  list(JOIN fautes "\n  " texte)
  message(FATAL_ERROR "exports and installed headers disagree:\n  ${texte}")
endif()
list(LENGTH installes n)
message(STATUS "HELVO_EXPORT only in installed headers (${n} installed)")
