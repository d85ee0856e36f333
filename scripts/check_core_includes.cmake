# Fails when a file under ROOT includes a header of the window, the dialogs, the widget
# components or the GUI part of the platform: the logic library must build without widgets.
file(GLOB_RECURSE sources "${ROOT}/*.cpp" "${ROOT}/*.h")
set(bad "")
foreach(src ${sources})
  file(STRINGS "${src}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](mainwindow|dialogs|components|platform/gui)/")
  foreach(line ${lines})
    list(APPEND bad "${src}: ${line}")
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "core/ must not include GUI headers:\n${text}")
endif()
