# Fails when a file under ROOT includes a header from one of the folders FORBIDDEN names (a
# '|'-separated list, e.g. "mainwindow|dialogs"): how a library keeps the layers above it out.
file(GLOB_RECURSE sources "${ROOT}/*.cpp" "${ROOT}/*.h")
set(bad "")
foreach(src ${sources})
  file(STRINGS "${src}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${FORBIDDEN})/")
  foreach(line ${lines})
    list(APPEND bad "${src}: ${line}")
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "${ROOT} must not include headers of ${FORBIDDEN}:\n${text}")
endif()
