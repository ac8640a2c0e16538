# Writes the installer's script with the files of the staged zip folder
# (STAGE) and runs makensis on it:
# cmake -DSTAGE=... -DNSI_IN=... -DNSI_OUT=... -DZOZEZ_SETUP=... -DZOZEZ_ICO=...
#   -DZOZEZ_PUBLISHER_NSH=... -DPROJECT_VERSION=... -DZOZEZ_VERSION_QUAD=...
#   -P make-installer.cmake
file(GLOB_RECURSE files RELATIVE ${STAGE} ${STAGE}/*)
list(SORT files)
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE ${STAGE} ${STAGE}/*)
list(FILTER folders EXCLUDE REGEX "\\.[^/]+$")
set(install "")
set(uninstall "")
set(uninstall_folders "")
set(game_program_checks "")
set(bytes 0)
set(current_folder "-")
foreach(file IN LISTS files)
  get_filename_component(folder ${file} DIRECTORY)
  if(NOT "${folder}" STREQUAL "${current_folder}")
    string(REPLACE "/" "\\" windows_folder "${folder}")
    string(APPEND install "  SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
    set(current_folder "${folder}")
  endif()
  string(REPLACE "/" "\\" windows_file "${file}")
  string(APPEND install "  File \"${STAGE}/${file}\"\n")
  string(APPEND uninstall "  Delete \"$INSTDIR\\${windows_file}\"\n")
  # What a running game holds: its program and the DLLs beside it.
  if(file MATCHES "^[^/]+\\.(exe|dll)$")
    string(APPEND game_program_checks "    !insertmacro CHECK_HELD_BY_THE_GAME \"${file}\"\n")
  endif()
  file(SIZE ${STAGE}/${file} size)
  math(EXPR bytes "${bytes} + ${size}")
endforeach()
string(REPLACE "SetOutPath \"$INSTDIR\\\"" "SetOutPath \"$INSTDIR\"" install "${install}")
# Deepest folders first, each removed only when empty.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${STAGE}/${folder})
    string(REPLACE "/" "\\" windows_folder "${folder}")
    string(APPEND uninstall_folders "  RMDir \"$INSTDIR\\${windows_folder}\"\n")
  endif()
endforeach()
math(EXPR ZOZEZ_SIZE_KB "(${bytes} + 1023) / 1024")
set(ZOZEZ_INSTALL_FILES "${install}")
set(ZOZEZ_UNINSTALL_FILES "${uninstall}")
set(ZOZEZ_UNINSTALL_FOLDERS "${uninstall_folders}")
set(ZOZEZ_GAME_PROGRAM_CHECKS "${game_program_checks}")
configure_file(${NSI_IN} ${NSI_OUT} @ONLY)
# makensis reads its arguments (the script's path, in any letters) in the
# locale's charset, and NSIS 3.10 stops on them in the C locale.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
    makensis -V2 -NOCD -INPUTCHARSET UTF8 ${NSI_OUT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "makensis could not make ${ZOZEZ_SETUP}")
endif()
