# Layers include each other's headers as "<folder>/<Header>.h". Instead of the
# whole source tree, each target's include path holds a folder with a link to its
# own sources only; a target that links another gets that one's folder with it.
# So a layer sees exactly the layers it links, the ones below it, and an include
# of a layer above fails to compile.
#
# zmc_expose_headers(<target> <PUBLIC|PRIVATE> <folder>)
#   makes <folder> (relative to the source root, e.g. "widgets/testing") visible to
#   <target>, and with PUBLIC to whatever links <target>.
function(zmc_expose_headers target scope folder)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${target}/${scope})
  set(link ${root}/${folder})
  if(NOT IS_SYMLINK ${link})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${link} SYMBOLIC RESULT failed)
    if(failed)
      # Windows without the right to make links: fall back to the whole tree;
      # the include check among the tests still guards the layering.
      message(STATUS "No link for ${folder} (${failed}); ${target} sees the whole source tree")
      set(root ${PROJECT_SOURCE_DIR})
    endif()
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# zmc_expose_header_files(<target> <PUBLIC|PRIVATE|INTERFACE> <folder> <header>...)
#   makes only the named headers of <folder> visible, each as "<folder>/<header>":
#   the rest of the folder, its subfolders too, stays out of sight.
function(zmc_expose_header_files target scope folder)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${target}/${scope})
  # Made anew each time, so that a header taken off the list, or a link to the
  # whole folder left by an earlier build, shows nothing more. The removal takes
  # the links themselves, never what they lead to.
  file(REMOVE_RECURSE ${root}/${folder})
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(header IN LISTS ARGN)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${header} ${root}/${folder}/${header} SYMBOLIC RESULT failed)
    if(failed)
      message(STATUS "No link for ${folder}/${header} (${failed}); ${target} sees the whole source tree")
      set(root ${PROJECT_SOURCE_DIR})
      break()
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
