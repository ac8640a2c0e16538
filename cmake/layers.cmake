# The layers in the build: every folder is a library of its own whose headers
# are reachable only through an include root that it hands to the targets
# linking it. A file that includes from a folder its library does not link
# (a layer above it, or the platform's internal headers) fails to compile.
#
# An include root is a folder in the build tree holding a symbolic link named
# like the source folder (or per-file links), so includes keep their
# repository paths: "graphics/sprite.h" resolves in the graphics root only.

set(ZOZEZ_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-roots)

# zozez_include_root(<root> <path>...): links each repository path (a folder
# or a file) into the root of that name.
function(zozez_include_root root)
  foreach(path IN LISTS ARGN)
    set(link ${ZOZEZ_INCLUDE_ROOTS}/${root}/${path})
    get_filename_component(parent ${link} DIRECTORY)
    if(IS_SYMLINK ${parent})
      # Never write through a folder link into the sources.
      message(FATAL_ERROR "${parent} is a link; remove ${ZOZEZ_INCLUDE_ROOTS} and configure again")
    endif()
    file(MAKE_DIRECTORY ${parent})
    if(IS_SYMLINK ${link})
      file(REMOVE ${link})
    endif()
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${link} SYMBOLIC)
  endforeach()
endfunction()

# zozez_folder_library(<target> <folder>): a static library of the folder's
# sources with the folder's include root as its public face.
function(zozez_folder_library target folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${target} STATIC ${sources})
  zozez_include_root(${folder} ${folder})
  target_include_directories(${target} PUBLIC ${ZOZEZ_INCLUDE_ROOTS}/${folder})
  target_compile_options(${target} PRIVATE ${ZOZEZ_WARNINGS})
endfunction()
